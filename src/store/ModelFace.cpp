// The store's model face: its entities, the entity of an instance, display names.
#include <mutex>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/NameMap.hpp"
#include "datacache/Structure.hpp"
#include "model/ClientVersion.hpp"
#include "model/EntityList.hpp"
#include "model/Instance.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/IEntity.hpp"
#include "store/ModelTypeTables.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv {

DataCache::ToEntityDa* CStore::LookUpEntity(std::u16string_view name) {
  DataCache::ToStructureDa* const cache = GetDataCache();
  const tfx::String internalName = cache->GetNameMap()->ConvertEntityNameEx(name);
  if (internalName.empty()) return nullptr;
  return cache->GetEntity(std::u16string_view(internalName));
}

IEntityList* CStore::ListEntities() {
  // The wrappers are made under the store lock, as every use of the wrapper cache is.
  const std::scoped_lock lock(lock_);
  DataCache::ToStructureDa* const cache = GetDataCache();
  const uint32_t count = cache->CountEntities();
  std::vector<DataCache::ToEntityDa*> entities;
  entities.reserve(count);
  for (uint32_t index = 1; index <= count; ++index) {
    if (DataCache::ToEntityDa* entity = cache->GetEntity(index)) entities.push_back(entity);
  }
  tInterfacePtr<CEntityList> list = CEntityList::Create();
  auto& items = list->GetItems();
  for (DataCache::ToEntityDa* entity : entities) {
    items.push_back(tInterfacePtr<IEntity>::Adopt(WrapEntityDa(entity)));
  }
  return list.Detach();
}

IEntity* CStore::GetEntity(std::u16string_view name) {
  const std::scoped_lock lock(lock_);
  DataCache::ToEntityDa* const entity = LookUpEntity(name);
  if (entity == nullptr) ThrowError(u"entity not found", Status::EntityNotFound);
  return WrapEntityDa(entity);
}

IEntity* CStore::FindEntity(std::u16string_view name) {
  const std::scoped_lock lock(lock_);
  DataCache::ToEntityDa* const entity = LookUpEntity(name);
  return entity == nullptr ? nullptr : WrapEntityDa(entity);
}

IEntity* CStore::GetEntityOfInstance(IInstance* instance) {
  const std::scoped_lock lock(lock_);
  // Only this store's instances and pseudo-instances: a wrapper made here for another store's
  // entity would be recorded in that store's model and outlive its data cache. Nor does this
  // lock guard another store's data cache.
  if (CInstance* wrapper = CInstance::From(instance);
      wrapper != nullptr && &wrapper->GetStoreRaw() == this) {
    return WrapEntityDa(wrapper->CheckInstanceAlive()->GetMyEntity());
  }
  CInstanceInstAttrib* const attribute = CInstanceInstAttrib::From(instance);
  if (attribute == nullptr || !TreatsInstAttrsAsInstances(GetEnvironmentId()) ||
      &attribute->GetOwningInstance().GetStoreRaw() != this) {
    ThrowError(u"Invalid instance", Status::InvalidInstance);
  }
  const DataCache::cValTypDa type =
      attribute->GetOwningInstance().CheckInstanceAlive()->GetInstanceAttributeType(
          attribute->GetAttributeName());
  // Names of the store's own model, not of an application: no name-map conversion.
  DataCache::ToEntityDa* const entity =
      GetDataCache()->GetEntity(InstAttrEntityName(AttributeTypeToContainerType(type)));
  if (entity == nullptr) {
    ThrowError(u"No Entity available for this instance attribute", Status::InvalidInstance);
  }
  return WrapEntityDa(entity);
}

bool CStore::ContainsDatamodel(std::u16string_view model) {
  const std::scoped_lock lock(lock_);
  return GetDataCache()->FindDatamodel(model) != nullptr;
}

}  // namespace hv::orv
