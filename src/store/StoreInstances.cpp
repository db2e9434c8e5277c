// Making and finding the store's instances.
#include <mutex>

#include "model/Entity.hpp"
#include "store/Store.hpp"
#include "store/StoreKeyScrambler.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

IInstance* CStore::CreateInstance(IEntity* entity) {
  const std::scoped_lock lock(lock_);
  // Whether the entity is one of this store's is the store object's to decide.
  CEntity* const wrapper = CEntity::From(entity);
  if (wrapper == nullptr) ThrowError(u"InstanceCreate failed", Status::InvalidEntity);
  return WrapInstDa(store_->CreateInstance(wrapper->GetEntityDa()));
}

IInstance* CStore::CreateInstanceByEntityName(std::u16string_view entityName) {
  const std::scoped_lock lock(lock_);
  DataCache::ToEntityDa* const entity = LookUpEntity(entityName);
  if (entity == nullptr) ThrowError(u"entity not found", Status::EntityNotFound);
  return WrapInstDa(store_->CreateInstance(entity));
}

IInstance* CStore::EvalInstKey(std::u16string_view key) {
  const std::scoped_lock lock(lock_);
  return EvalKey(key, true);
}

IInstance* CStore::FindInstanceByKey(std::u16string_view key) {
  // The wrapper cache is read and written under the store lock only.
  const std::scoped_lock lock(lock_);
  return EvalKey(key, false);
}

IInstance* CStore::EvalKey(std::u16string_view key, bool lock) {
  // Keys come back plain or scrambled, whatever the option says now.
  const tfx::String plainKey = DecodeInstKey(tfx::String(key));
  DataCache::ToInstDa* const instance = store_->EvalInstKey(plainKey, lock, true);
  if (instance == nullptr) ThrowError(u"Instance not found", Status::InstanceNotFound);
  return WrapInstDa(instance);
}

}  // namespace hv::orv
