// The store's model face: its entities, the entity of an instance, display names.
#include <mutex>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/NameMap.hpp"
#include "datacache/Structure.hpp"
#include "model/EntityList.hpp"
#include "model/Instance.hpp"
#include "orv/IEntity.hpp"
#include "store/Store.hpp"
#include "tfx/NotBuiltYet.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

/// The environment in which instance attributes are instances with entities of their own.
constexpr uint32_t kInstanceAttributeEntityEnvironment = 104;

/// The entity of that application name, or null.
DataCache::ToEntityDa* LookUpEntity(DataCache::ToStructureDa& cache, std::u16string_view name) {
  const tfx::String internalName = cache.GetNameMap()->ConvertEntityNameEx(name);
  if (internalName.empty()) return nullptr;
  return cache.GetEntity(std::u16string_view(internalName));
}

}  // namespace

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
  DataCache::ToEntityDa* const entity = LookUpEntity(*GetDataCache(), name);
  if (entity == nullptr) ThrowError(u"entity not found", Status::EntityNotFound);
  return WrapEntityDa(entity);
}

IEntity* CStore::FindEntity(std::u16string_view name) {
  const std::scoped_lock lock(lock_);
  DataCache::ToEntityDa* const entity = LookUpEntity(*GetDataCache(), name);
  return entity == nullptr ? nullptr : WrapEntityDa(entity);
}

IEntity* CStore::GetEntityOfInstance(IInstance* instance) {
  const std::scoped_lock lock(lock_);
  if (CInstance* wrapper = CInstance::From(instance)) {
    return WrapEntityDa(wrapper->CheckInstanceAlive()->GetMyEntity());
  }
  // Only environment 104 sees instance attributes as instances with entities of their own.
  if (GetEnvironmentId() == kInstanceAttributeEntityEnvironment) NotBuiltYet();
  ThrowError(u"Invalid instance", Status::InvalidInstance);
}

bool CStore::ContainsDatamodel(std::u16string_view model) {
  const std::scoped_lock lock(lock_);
  return GetDataCache()->FindDatamodel(model) != nullptr;
}

IDisplayNames* CStore::GetDisplayNames(std::u16string_view /*languageKey*/) { NotBuiltYet(); }

}  // namespace hv::orv
