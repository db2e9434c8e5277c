// An instance's life in its store: deletion, commit, refresh, the kind test, and the store
// itself.
#include <mutex>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"
#include "datacache/InstanceTree.hpp"
#include "measurement/InstanceLookup.hpp"
#include "model/ClientVersion.hpp"
#include "model/Entity.hpp"
#include "model/Instance.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

vrk::iVrk& CInstance::PluginStore() const { return *store_->GetPluginStore(); }

void CInstance::DeleteInstance() {
  const std::scoped_lock lock(store_->GetLock());
  const uint32_t client = store_->GetClientOrvVersion();
  const bool ownedAndReferences = DeletesOwnedAndReferences(client);
  const bool notify = NotifiesDeletion(store_->GetEnvironmentId(), client);
  // This wrapper goes when the store manager tells the change observer, not here.
  PluginStore().DeleteInstance(CheckInstanceAlive(), ownedAndReferences, ownedAndReferences,
                               notify);
}

void CInstance::CommitInstance() {
  const std::scoped_lock lock(store_->GetLock());
  PluginStore().CommitInstance(CheckInstanceAlive());
}

// No lock: the store never changes, and its count is atomic.
IStore* CInstance::GetStore() {
  CheckInstanceAlive();
  return tInterfacePtr<IStore>(store_).Detach();
}

// No lock: an instance's entity and the model never change.
int32_t CInstance::IsKindOf(IEntity* entity) {
  const CEntity* const wrapper = CEntity::From(entity);
  // An entity of another store is never one of this instance's kinds, even of the same model.
  if (wrapper == nullptr || &wrapper->GetStore() != store_.Get()) {
    ThrowError(u"IsKindOf: Invalid entity", Status::InvalidEntity);
  }
  return CheckInstanceAlive()->IsKindOf(wrapper->GetEntityDa());
}

void CInstance::Refresh() {
  const std::scoped_lock lock(store_->GetLock());
  MakeExternIfUnmodified(CheckInstanceAlive());
}

void CInstance::ReplaceInInstanceTreeFloat64(double oldValue, double newValue) {
  const std::scoped_lock lock(store_->GetLock());
  const DataCache::cErrCodeDa status =
      DataCache::ModifyRealInTree(CheckInstanceAlive(), oldValue, newValue);
  // A replacement that did not happen is not reported as done; the tree is then as it was.
  if (status == DataCache::Err::Ok) return;
  if (status == DataCache::Err::ReadOnly) ThrowError(u"store is readonly", Status::StoreReadOnly);
  if (status == DataCache::Err::OutOfMemory) ThrowError(u"Out of memory", Status::OutOfMemory);
  ThrowError(u"cannot replace values in instance tree", Status::InternalError);
}

}  // namespace hv::orv
