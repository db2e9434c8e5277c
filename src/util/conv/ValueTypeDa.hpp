#pragma once

#include <cstdint>

namespace DataCache {

/// The data cache's value types: the element type of an array that the converter reads or writes.
/// Codes come from callers as plain numbers, so a code may name none of these.
enum class cValTypDa : int32_t {
  UInt8 = 1,
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  Float32 = 5,
  Float64 = 6,
  Time = 7,  ///< `hv::util::Timestamp`
  Text = 8,  ///< `hv::tfx::String`
  Instance = 9,
  Other = 10,  ///< a type of the data cache's own that no conversion knows
  UInt64 = 11,
  UInt32 = 12,  ///< a source only, as are the two below
  UInt16 = 13,
  Int8 = 14,
};

/// What a conversion reports.
enum class cErrCodeDa : int32_t {
  Ok = 0,
  /// The pair of types has no conversion; nothing was written.
  PairNotSupported = 1,
  /// An element was out of the destination's range or not a number; it was left as it was.
  OutOfRange = 20,
};

}  // namespace DataCache
