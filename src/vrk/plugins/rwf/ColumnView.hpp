#pragma once

#include <cstdint>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/SetMask.hpp"
#include "datacache/ValueColumn.hpp"
#include "datacache/ValueTypes.hpp"
#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// A list attribute of an instance as a commit writes it: its values a range at a time, in the
/// stored type, and which of them are unset. Values in the store's file are read through it as
/// any others.
class ColumnView {
 public:
  ColumnView(ToInstDa& instance, uint32_t index);

  uint64_t Length() const noexcept { return length_; }
  cValTypDa Type() const noexcept { return type_; }
  /// The values [first, first + count) as elements of the stored type, valid until the next
  /// call; an unset value is zero (the empty text), whatever it was before. Throws `Damaged`
  /// when they cannot be read.
  const void* Read(uint64_t first, uint64_t count);
  /// Which values are unset.
  const DataCache::SetMask& UnsetMask() const noexcept { return unset_; }

 private:
  ToInstDa& instance_;
  uint32_t index_;
  cValTypDa type_;
  const DataCache::ValueColumn* column_;
  uint64_t length_ = 0;
  DataCache::SetMask unset_;
  DataCache::Values scratch_;
};

}  // namespace vrk::rwf
