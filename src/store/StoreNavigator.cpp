// The store's navigator configuration and display names.
#include <mutex>

#include "model/DisplayNames.hpp"
#include "store/Environment.hpp"
#include "store/NavigatorConfig.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

IStore* CStore::GetNavigatorConfig(std::u16string_view name) {
  // The configuration store is made through the environment, under its lock; that lock comes
  // before any store's. So it is taken here before the store lock, and the import inside only
  // takes it again: a connect on another thread, which holds the environment's lock while it
  // looks at this store, and this call then wait for each other in one order only.
  tfx::CriticalSection& environmentLock = environment_->GetLock();
  std::unique_lock environment(environmentLock, std::defer_lock);
  if (StoreLock::IsAnyHeldByCurrentThread() && !environmentLock.IsOwnedByCurrentThread()) {
    // Inside another store operation: waiting for the environment could close a cycle.
    if (!environment.try_lock()) {
      ThrowError(u"the navigator configuration cannot be opened inside another store operation",
                 Status::OperationFailed);
    }
  } else {
    environment.lock();
  }
  const std::scoped_lock lock(lock_);
  return OpenNavigatorConfig(*this, tfx::String(name)).Detach();
}

IDisplayNames* CStore::GetDisplayNames(std::u16string_view languageKey) {
  const std::scoped_lock lock(lock_);
  return GetOrCreateDisplayNames(displayNames_, languageKey);
}

}  // namespace hv::orv
