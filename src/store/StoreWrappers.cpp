// The wrapper cache: each data-cache instance and entity keeps its one library wrapper in its
// user parameter, without a reference of its own. Read and written only under the store lock,
// here and in the wrappers' last release, so a lookup never finds a wrapper on its way out.
#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "model/Entity.hpp"
#include "model/Instance.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

IInstance* CStore::WrapInstDa(DataCache::ToInstDa* instance) {
  if (instance == nullptr) ThrowError(u"Cannot create Orv instance", Status::InstanceNotFound);
  if (CInstance* existing = CInstance::RecordedIn(*instance)) {
    existing->AddRef();
    return existing;
  }
  tInterfacePtr<CInstance> created = CInstance::Create(*this, instance);
  created->Record();
  return created.Detach();
}

IEntity* CStore::WrapEntityDa(DataCache::ToEntityDa* entity) {
  if (entity == nullptr) ThrowError(u"Cannot create Orv entity", Status::EntityNotFound);
  if (CEntity* existing = CEntity::RecordedIn(*entity)) {
    existing->AddRef();
    return existing;
  }
  tInterfacePtr<CEntity> created = CEntity::Create(*this, entity);
  created->Record();
  return created.Detach();
}

IEntity* CStore::WrapIEntityDa(DataCache::IEntityDa* entity) {
  // Every entity interface of the data cache is an entity.
  return WrapEntityDa(static_cast<DataCache::ToEntityDa*>(entity));
}

}  // namespace hv::orv
