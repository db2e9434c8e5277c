// Copying, serialising and emptying a store's instances.
#include <mutex>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "model/Instance.hpp"
#include "store/Environment.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/StatusCodes.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

IInstance* CStore::DuplicateInstanceTree(IInstance* root) {
  const std::scoped_lock environmentLock(environment_->GetLock());
  const std::scoped_lock storeLock(lock_);
  if (store_->IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  CInstance* const original = CInstance::From(root);
  if (original == nullptr) {
    ThrowError(u"parameter rootOfTree is missing", Status::InvalidInstance);
  }
  CStore& source = original->GetStoreRaw();
  // Compared before the source's lock is taken: a store of another environment is not guarded
  // by the environment lock held here, so locking it could deadlock with a copy the other way.
  if (source.GetEnvironmentId() != GetEnvironmentId()) {
    ThrowError(u"cannot duplicate instance tree from store that belongs to a different environment",
               Status::ModeNotSupported);
  }
  const std::scoped_lock sourceLock(source.GetLock());
  DataCache::ToInstDa* copy = nullptr;
  if (original->CheckInstanceAlive()->CopyRecursive(GetDataCache(), copy) != DataCache::Err::Ok ||
      copy == nullptr) {
    ThrowError(u"DuplicateInstanceTree failed, reason unknown", Status::OperationFailed);
  }
  return WrapInstDa(copy);
}

void CStore::Serialize(std::u16string_view path) {
  const std::scoped_lock lock(lock_);
  if (!store_->IsCached()) {
    ThrowError(u"Serialize is only supported by cached stores", Status::NotImplemented);
  }
  store_->Serialize(tfx::String(path));
}

void CStore::DeleteAllInstances() {
  const std::scoped_lock lock(lock_);
  if (!store_->IsCached()) {
    ThrowError(u"DeleteAllInstances is only supported by cached stores", Status::NotImplemented);
  }
  ToStructureDa* const structure = GetDataCache();
  for (uint32_t index = 1; index <= structure->CountEntities(); ++index) {
    DataCache::ToEntityDa* const entity = structure->GetEntity(index);
    // The environment instance describes the store itself and stays.
    if (entity->GetBaseType() == DataCache::BaseType::Environment) continue;
    DataCache::cErrCodeDa status =
        entity->DeleteAllInstances(static_cast<int32_t>(DataCache::InstanceSelection::All));
    if (status == DataCache::Err::Ok) status = entity->RemoveAllInstances();
    // A store that refuses (a read-only one) is not reported as emptied.
    if (status != DataCache::Err::Ok) {
      ThrowError(u"DeleteAllInstances failed", vrk::ClientStatus(status));
    }
  }
  structure->ResetModified();
}

}  // namespace hv::orv
