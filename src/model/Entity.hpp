#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IEntity.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace DataCache {
class IAttributeDa;
class ToEntityDa;
}  // namespace DataCache

namespace hv::orv {

class CStore;

/// The library's object of one data-cache entity of a store.
///
/// A store has at most one per entity: `CStore::WrapEntityDa` keeps it in the entity's user
/// parameter (`RecordedIn`, `Record`) and hands it out with a reference added, both under the
/// store lock. The last `Release` clears the user parameter under the same lock, so a lookup
/// under the lock never finds a wrapper on its way out; the store reference goes only after the
/// lock is left, since the lock belongs to the store.
///
/// Questions about the model take no lock (the finished model never changes); the operations
/// that hand out other entities take the store lock around the wrapper cache.
class CEntity final : public tObject<IEntity> {
 public:
  /// A new wrapper, not yet recorded in the entity; `Status::OutOfMemory` when it cannot be made.
  static tInterfacePtr<CEntity> Create(CStore& store, DataCache::ToEntityDa* entity);
  /// The library's entity behind an interface pointer; null for null or another implementation.
  static CEntity* From(IEntity* entity) noexcept;
  /// The wrapper recorded in the entity's user parameter, or null. Under the store lock.
  static CEntity* RecordedIn(const DataCache::ToEntityDa& entity) noexcept;
  /// Records this wrapper in its entity's user parameter. Under the store lock.
  void Record() noexcept;

  DataCache::ToEntityDa* GetEntityDa() const noexcept { return entity_; }
  CStore& GetStore() const noexcept { return *store_; }

  uint32_t Release() override;

  void GetName(std::u16string& name) override;
  IContainer* ListAttributes() override;
  IEntity* GetBasetype() override;
  IEntity* GetSupertype() override;
  IEntityList* GetSubtypes() override;
  void GetBaseAttribute(std::u16string_view attribute, std::u16string& baseName) override;
  uint32_t GetAttributeType(std::u16string_view attribute) override;
  IEntity* GetReferencedEntity(std::u16string_view attribute) override;
  IContainer* GetEnumStrings(std::u16string_view attribute) override;
  bool IsDerivedFrom(IEntity* other) override;
  IAttribute* GetAttribute(std::u16string_view attribute) override;
  bool DoesAttributeExist(std::u16string_view attribute) override;
  IAttribute* FindAttribute(std::u16string_view attribute) override;
  IEntity* FindBasetype() override;
  void GetNamespaceUri(std::u16string& uri) override;
  IEntity* FindSupertype() override;

 private:
  CEntity(CStore& store, DataCache::ToEntityDa* entity);
  ~CEntity() override;

  /// The descriptor of an attribute by name; `Status::UnknownEntityAttribute` when none.
  const DataCache::IAttributeDa& Attribute(std::u16string_view attribute) const;
  /// The wrapper of another entity of this store, or null for null. Takes the store lock.
  tInterfacePtr<IEntity> Wrap(DataCache::ToEntityDa* entity) const;

  tInterfacePtr<CStore> store_;
  DataCache::ToEntityDa* const entity_;  // not owned: the store's model outlives the wrapper
};

}  // namespace hv::orv
