#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/BaseType.hpp"
#include "datacache/CErrCodeDa.hpp"
#include "datacache/NameIndex.hpp"

namespace DataCache {

class ToInstDa;
class ToStructureDa;

/// Which instances `ToEntityDa::DeleteAllInstances` takes, as bits.
enum class InstanceSelection : int32_t {
  New = 1,        ///< made in memory
  FromFiles = 2,  ///< read from a file
  All = 3,
};

/// The namespace of the model an entity belongs to.
struct ModelNamespace {
  String uri;
};

/// An entity as an attribute descriptor or a plug-in hands it on. Every one is a `ToEntityDa`.
class IEntityDa {
 protected:
  IEntityDa() = default;
  ~IEntityDa() = default;
};

/// An entity of a structure's model. Everything but the user parameter is fixed once the model is
/// finished, so it is read without the store's lock.
class ToEntityDa : public IEntityDa {
 public:
  ToEntityDa(const ToEntityDa&) = delete;
  ToEntityDa& operator=(const ToEntityDa&) = delete;

  /// The application name, which is also the name the structure knows the entity by.
  const String& GetName() const noexcept { return name_; }
  /// The name of the base entity; empty when there is none.
  const String& GetBaseName() const noexcept;
  BaseType GetBaseType() const noexcept { return base_ ? base_->baseType_ : BaseType::None; }
  /// The `ao…` entity this one derives from (itself for a base entity), or null.
  ToEntityDa* GetBaseEntity() const noexcept { return base_; }
  /// The entity this one is derived from, or null.
  ToEntityDa* GetSupertype() const noexcept { return supertype_; }
  uint32_t CountSubtypes() const noexcept { return static_cast<uint32_t>(subtypes_.size()); }
  /// The direct subtype at 1-based `position`, in the order they were made; null out of range.
  ToEntityDa* GetSubtype(uint32_t position) const noexcept;
  /// Null when the entity belongs to no namespace.
  const ModelNamespace* GetNamespace() const noexcept { return namespace_; }
  ToStructureDa* GetDastru() const noexcept { return structure_; }
  /// 1-based position in the structure.
  uint32_t GetIndex() const noexcept { return index_; }

  uint32_t CountAttributes() const noexcept { return static_cast<uint32_t>(attributes_.size()); }
  /// The descriptor at 0-based `position` (attribute index - 1); null out of range.
  IAttributeDa* GetAttributeAt(uint32_t position) const noexcept;
  /// The 1-based index of the attribute with this application name, 0 when none; case as the
  /// structure matches names.
  uint32_t GetAttributeIndex(std::u16string_view name) const;
  /// The 1-based index of the attribute with this base name, 0 when none.
  uint32_t GetAttributeIndexByBaseName(std::u16string_view baseName) const;
  int32_t DoesAttributeExist(std::u16string_view name) const {
    return GetAttributeIndex(name) != 0;
  }
  /// Non-zero when `target` may stand at the far end of the relation of that name.
  int32_t IsReferenceValid(std::u16string_view relation, const ToEntityDa* target) const;
  /// Non-zero when this entity is `other` or derived from it.
  int32_t IsKindOf(const ToEntityDa* other) const noexcept;

  // The library's wrapper; the one part of the model that changes. Wrappers of a store's
  // entities are made and read without the store's lock, hence atomic.
  void* GetUserPar() const noexcept { return userPar_.load(std::memory_order_acquire); }
  void SetUserPar(void* p) noexcept { userPar_.store(p, std::memory_order_release); }

  /// Deletes the instance, what it owns, and every reference to them. Under the store's lock.
  cErrCodeDa DeleteInstance(ToInstDa* instance);
  /// Deletes the instances of this entity (not of its subtypes, which are entities of their
  /// own) that `selection` (`InstanceSelection` bits) takes, as `DeleteInstance` does: reported,
  /// undoable, one change. BadMode for unknown bits.
  cErrCodeDa DeleteAllInstances(int32_t selection);
  /// Deletes every instance of this entity.
  cErrCodeDa RemoveAllInstances();

 private:
  friend class ModelBuilder;
  ToEntityDa(ToStructureDa& structure, uint32_t index) : structure_(&structure), index_(index) {}

  bool CaseSensitive() const noexcept;

  ToStructureDa* structure_;
  uint32_t index_;
  String name_;
  BaseType baseType_ = BaseType::None;  ///< of a base entity
  ToEntityDa* base_ = nullptr;
  ToEntityDa* supertype_ = nullptr;
  std::vector<ToEntityDa*> subtypes_;
  const ModelNamespace* namespace_ = nullptr;
  std::vector<std::unique_ptr<IAttributeDa>> attributes_;
  NameIndex attributeNames_;
  NameIndex attributeBaseNames_;
  std::atomic<void*> userPar_{nullptr};
};

/// The entity behind an interface pointer: the data cache has no other kind.
inline ToEntityDa* AsEntity(IEntityDa* entity) noexcept { return static_cast<ToEntityDa*>(entity); }

}  // namespace DataCache

using DataCache::ToEntityDa;
