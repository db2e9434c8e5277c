#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datacache/ValueColumn.hpp"

namespace DataCache {

/// A named value that one instance keeps beside its entity's attributes, in its own exact type:
/// a column of one position, unset until a value is written.
struct InstanceAttribute {
  InstanceAttribute(const String& n, cValTypDa type) : name(n), value(type, false) {}

  String name;
  ValueColumn value;
};

/// An instance's instance attributes in the order they were made.
class InstanceAttributes {
 public:
  /// Its position, or -1.
  int64_t Find(std::u16string_view name, bool caseSensitive) const;
  InstanceAttribute& At(std::size_t position) noexcept { return *items_[position]; }
  std::size_t Count() const noexcept { return items_.size(); }

  void Insert(std::size_t position, std::unique_ptr<InstanceAttribute> item) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  }
  std::unique_ptr<InstanceAttribute> Remove(std::size_t position) noexcept {
    auto item = std::move(items_[position]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    return item;
  }

 private:
  std::vector<std::unique_ptr<InstanceAttribute>> items_;
};

}  // namespace DataCache
