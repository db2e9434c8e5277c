#pragma once

#include <cstdint>

#include "datacache/CErrCodeDa.hpp"

namespace DataCache {

/// Where the values of an external column are: a store's file, read through its plug-in. The
/// data cache knows the column's length and which values are unset; the values stay in the file
/// until a write loads them, and a read of the stored type goes straight into the caller's buffer.
///
/// Called under the store's lock, one call at a time.
class IValueSource {
 public:
  virtual ~IValueSource() = default;

  /// Reads `count` values from 0-based position `first` into `destination`, as elements of the
  /// column's stored type (texts already constructed, to be assigned). Any status but Ok reaches
  /// the caller of the read unchanged (PluginTimeout, PluginPermissionDenied, ...), and the
  /// destination is then the caller's to discard.
  virtual cErrCodeDa ReadValues(uint64_t first, uint64_t count, void* destination,
                                cValTypDa storedType) = 0;
};

}  // namespace DataCache
