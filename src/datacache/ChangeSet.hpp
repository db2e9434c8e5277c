#pragma once

#include <cstdint>
#include <vector>

#include "datacache/ValueTypes.hpp"

namespace DataCache {

/// Where an instance comes from, as `ToInstDa::WhichInstance` reports it.
enum class InstanceKind : int32_t {
  New = 0,       ///< made in memory and never committed
  Loaded = 1,    ///< read whole from a file that is never read again (an import)
  FromFile = 2,  ///< kept in a store's file; its values may stay there until they are needed
};

/// What changed on one instance since the structure's last `ResetModified`: what a commit must
/// write. An instance made and deleted again in that time is both created and deleted.
struct InstanceChanges {
  bool created = false;
  bool deleted = false;
  /// The store manager asked for the instance to be written as a whole.
  bool whole = false;
  /// By attribute index - 1; shorter than the entity's attributes when the later ones are
  /// unchanged.
  std::vector<bool> columns;
  /// Names of the instance attributes made, changed or deleted, once each.
  std::vector<String> instanceAttributes;

  bool ColumnChanged(uint32_t index) const noexcept {
    return index >= 1 && index <= columns.size() && columns[index - 1];
  }
};

}  // namespace DataCache
