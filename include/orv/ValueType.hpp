#pragma once

#include <cstdint>

namespace hv::orv {

/// The type of the values of a container, an attribute or a channel. A caller can pass any number
/// as one, so code that takes it from outside must expect codes that are not listed.
enum class ValueType : uint32_t {
  None = 0,
  Int8 = 1,
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  UInt8 = 5,
  UInt16 = 6,
  UInt32 = 7,
  UInt64 = 8,
  Float32 = 9,
  Float64 = 10,
  String = 23,
  Enum = 24,  ///< Its elements are texts, like those of `String`.
  Time = 30,
  Instance = 40,
  Store = 41,
};

/// The flag of a valid value: all four ASAM ODS flag bits. A value without a flag has this one.
inline constexpr uint16_t kFlagValid = 15;

/// The flag bit without which there is no value at all.
inline constexpr uint16_t kFlagHasValue = 1;

}  // namespace hv::orv
