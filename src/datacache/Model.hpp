#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/NameIndex.hpp"

namespace DataCache {

/// A structure's entities, made by the `ModelBuilder` and fixed from `Finish` on. Read without the
/// store's lock once finished.
class Model {
 public:
  uint32_t CountEntities() const noexcept { return static_cast<uint32_t>(entities_.size()); }
  /// The entity at 1-based `index`, or null.
  ToEntityDa* GetEntity(uint32_t index) const noexcept {
    return index >= 1 && index <= entities_.size() ? entities_[index - 1].get() : nullptr;
  }
  /// The entity of that application name, or null.
  ToEntityDa* FindEntity(std::u16string_view name, bool caseSensitive) const {
    return GetEntity(names_.Find(name, caseSensitive));
  }
  /// The first entity made whose base entity has that name, or null.
  ToEntityDa* FindEntityByBaseName(std::u16string_view baseName, bool caseSensitive) const {
    return GetEntity(baseNames_.Find(baseName, caseSensitive));
  }
  /// The namespace of that URI, matched ignoring case, or null.
  const ModelNamespace* FindNamespace(std::u16string_view uri) const;
  bool IsFinished() const noexcept { return finished_; }
  bool IsEmpty() const noexcept { return entities_.empty(); }

 private:
  friend class ModelBuilder;

  std::vector<std::unique_ptr<ToEntityDa>> entities_;
  std::vector<std::unique_ptr<ModelNamespace>> namespaces_;
  NameIndex names_;
  NameIndex baseNames_;
  bool finished_ = false;
};

}  // namespace DataCache
