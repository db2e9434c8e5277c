#pragma once

#include "tfx/CriticalSection.hpp"

namespace hv::orv {

class CStore;

/// The lock of one store (recursive). It also counts the store locks that each thread holds, so
/// that the last release of a store, which takes the environment's lock, never runs inside a
/// store lock: that would take the environment's lock after a store's, against the lock order,
/// and could destroy a lock that its thread still holds. Such a release waits until its thread
/// has left its outermost store lock.
///
/// Held through `std::scoped_lock` (the lower-case names). It holds its critical section rather
/// than deriving from it, so that no way of taking the lock goes uncounted.
class StoreLock {
 public:
  StoreLock() = default;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  void lock();
  bool try_lock();
  /// May run releases that waited for this thread's last store lock; touches nothing of this
  /// lock afterwards, since such a release may destroy it.
  void unlock();
  void Lock() { lock(); }
  bool TryLock() { return try_lock(); }
  void Unlock() { unlock(); }
  bool IsOwnedByCurrentThread() const noexcept { return section_.IsOwnedByCurrentThread(); }

  /// Whether the calling thread holds the lock of any store.
  static bool IsAnyHeldByCurrentThread() noexcept;
  /// Has `store->Release()` called again once the calling thread holds no store lock; false when
  /// it cannot be recorded (no memory), and the caller must release now.
  static bool ReleaseAfterLastUnlock(CStore& store) noexcept;

 private:
  tfx::CriticalSection section_;
};

}  // namespace hv::orv
