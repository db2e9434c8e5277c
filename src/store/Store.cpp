#include "store/Store.hpp"

#include <atomic>
#include <mutex>
#include <new>
#include <utility>

#include "datacache/Structure.hpp"
#include "model/InstanceChangeObserver.hpp"
#include "orv/Exception.hpp"
#include "store/Environment.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

CStore* CStore::Create(CEnvironment& environment, uint32_t storeId, vrk::iVrk* storeObject) {
  auto object = tInterfacePtr<vrk::iVrk>::Adopt(storeObject);
  // Not in a list yet: should the registration fail, the holder's release, which comes after
  // the store lock below is left, only lets go of the store object and the environment.
  auto store = tInterfacePtr<CStore>::Adopt(new (std::nothrow)
                                                CStore(environment, storeId, std::move(object)));
  if (!store) ThrowError(u"Out of memory", Status::OutOfMemory);

  // From here on the store manager tells the observer of every instance it removes, so that
  // wrappers of removed instances refuse their operations. The registry takes over the
  // observer's creation reference (a null observer registers nothing).
  {
    const std::scoped_lock lock(store->lock_);
    if (auto* registry = vrk::ServiceOf<vrk::iObserverRegistry>(*store->store_)) {
      registry->Register(CInstanceChangeObserver::Create().Detach());
    }
  }
  return store.Detach();
}

CStore::CStore(CEnvironment& environment, uint32_t storeId, tInterfacePtr<vrk::iVrk> storeObject)
    : storeId_(storeId), store_(std::move(storeObject)), environment_(&environment) {
  environment_->AddRef();
}

CStore::~CStore() = default;

uint32_t CStore::Release() {
  std::atomic<uint32_t>& count = Count();
  // Any release but the one of the last reference needs no lock.
  uint32_t current = count.load(std::memory_order_acquire);
  while (current > 1) {
    if (count.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel)) {
      return current - 1;
    }
  }
  // Possibly the last reference, whose release takes the environment's lock: never inside a
  // store lock (lock order), so it waits until this thread has left its store locks.
  if (StoreLock::IsAnyHeldByCurrentThread() && StoreLock::ReleaseAfterLastUnlock(*this)) {
    return current;
  }
  // The count reaches 0 only under the environment's lock, where a connect that re-uses the
  // store adds its reference; so either that connect came first and the store lives on, or this
  // release takes the store out of the lists before any search can see it again. Exactly one
  // release destroys the store.
  CEnvironment* const environment = environment_;
  DisplayNamesCache displayNames;
  {
    const std::scoped_lock environmentLock(environment->GetLock());
    const uint32_t left = count.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left != 0) return left;
    Destroy();
    displayNames.swap(displayNames_);
  }
  // The display names may hold stores of another environment: they go outside this one's lock.
  displayNames.clear();
  delete this;
  // Last, so that the environment and its lock outlive every use of that lock by this store.
  environment->Release();
  return 0;
}

void CStore::Destroy() noexcept {
  try {
    environment_->RemoveOpenStore(this);
  } catch (const Exception&) {
    // A store in neither list was never handed out; there is nothing to unlink.
  }
  const std::scoped_lock lock(lock_);
  if (auto* registry = vrk::ServiceOf<vrk::iObserverRegistry>(*store_)) registry->Register(nullptr);
  store_.Reset();
}

DataCache::ToStructureDa* CStore::GetDataCache() { return store_->GetDataCache(); }

uint32_t CStore::GetEnvironmentId() const { return environment_->GetEnvironmentId(); }

uint32_t CStore::GetClientOrvVersion() const { return environment_->GetClientOrvVersion(); }

bool CStore::GetEnableInstKeyCrypt() const { return environment_->GetEnableInstKeyCrypt(); }

uint32_t CStore::GetFilterLanguage() const { return environment_->GetFilterLanguage(); }

void CStore::SetChannelSwapEnabled(int32_t value) {
  SetGlobal(*GetDataCache(), DataCache::GlobalSetting::ChannelSwapEnabled, value);
}

IModel* CStore::GetModel() {
  AddRef();
  return this;
}

IEnvironment* CStore::GetEnvironment() {
  environment_->AddRef();
  return environment_;
}

}  // namespace hv::orv
