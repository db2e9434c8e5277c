#include "store/StoreLock.hpp"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "store/Store.hpp"

namespace hv::orv {
namespace {

// Every store lock and unlock touches these, so they are plain words without an initialisation
// guard. They keep the default thread-storage model: the static one would save a lookup but keep
// a client from loading the library at run time once the process's static block is used up.
/// Store locks the thread holds, each recursion counted.
constinit thread_local uint32_t depth = 0;
/// Stores whose release waits for `depth` to reach 0, each holding the reference to drop.
thread_local std::vector<CStore*> waitingReleases;
/// Whether `waitingReleases` may hold any, so that the common unlock never touches it.
constinit thread_local bool anyWaiting = false;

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
