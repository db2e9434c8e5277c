#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace hv::platform {

/// A lock that its owner may take again, and must release as often. It knows its owner exactly,
/// so that code can assert that it runs under the lock.
class RecursiveMutex {
 public:
  RecursiveMutex() = default;
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  void Lock();
  bool TryLock();
  void Unlock();
  bool IsOwnedByCurrentThread() const noexcept;

 private:
  void Entered() noexcept;

  std::recursive_mutex mutex_;
  // Only the owner writes its own id here and clears it before it lets go, so a thread finds its
  // own id exactly while it holds the lock.
  std::atomic<std::thread::id> owner_{};
  uint32_t depth_ = 0;  // guarded by mutex_
};

}  // namespace hv::platform
