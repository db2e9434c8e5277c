#include "store/StoreLock.hpp"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "store/Store.hpp"

namespace hv::orv {
namespace {

struct ThreadStoreLocks {
  /// Store locks the thread holds, each recursion counted.
  uint32_t depth = 0;
  /// Stores whose release waits for `depth` to reach 0, each holding the reference to drop.
  std::vector<CStore*> waitingReleases;
};

thread_local ThreadStoreLocks threadLocks;

void RunWaitingReleases() noexcept {
  while (threadLocks.depth == 0 && !threadLocks.waitingReleases.empty()) {
    std::vector<CStore*> stores = std::exchange(threadLocks.waitingReleases, {});
    for (CStore* store : stores) store->Release();
  }
}

}  // namespace

void StoreLock::lock() {
  section_.lock();
  ++threadLocks.depth;
}

bool StoreLock::try_lock() {
  if (!section_.try_lock()) return false;
  ++threadLocks.depth;
  return true;
}

void StoreLock::unlock() {
  section_.unlock();
  if (--threadLocks.depth == 0) RunWaitingReleases();
}

bool StoreLock::IsAnyHeldByCurrentThread() noexcept { return threadLocks.depth != 0; }

bool StoreLock::ReleaseAfterLastUnlock(CStore& store) noexcept {
  try {
    threadLocks.waitingReleases.push_back(&store);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace hv::orv
