#include "store/StoreLock.hpp"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "store/Store.hpp"

namespace hv::orv {
namespace {

// Every store lock and unlock touches these, so the two words sit in the thread's static block
// (initial-exec): no initialisation guard, and no lookup of the library's thread storage by call.
/// Store locks the thread holds, each recursion counted.
constinit thread_local uint32_t depth [[gnu::tls_model("initial-exec")]] = 0;
/// Stores whose release waits for `depth` to reach 0, each holding the reference to drop.
thread_local std::vector<CStore*> waitingReleases;
/// Whether `waitingReleases` may hold any, so that the common unlock never touches it.
constinit thread_local bool anyWaiting [[gnu::tls_model("initial-exec")]] = false;

void RunWaitingReleases() noexcept {
  while (depth == 0 && anyWaiting) {
    std::vector<CStore*> stores = std::exchange(waitingReleases, {});
    anyWaiting = false;
    for (CStore* store : stores) store->Release();
  }
}

}  // namespace

void StoreLock::lock() {
  section_.lock();
  ++depth;
}

bool StoreLock::try_lock() {
  if (!section_.try_lock()) return false;
  ++depth;
  return true;
}

void StoreLock::unlock() {
  section_.unlock();
  if (--depth == 0 && anyWaiting) RunWaitingReleases();
}

bool StoreLock::IsAnyHeldByCurrentThread() noexcept { return depth != 0; }

bool StoreLock::ReleaseAfterLastUnlock(CStore& store) noexcept {
  try {
    waitingReleases.push_back(&store);
    anyWaiting = true;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace hv::orv
