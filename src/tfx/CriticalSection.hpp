#pragma once

#include "platform/RecursiveMutex.hpp"

namespace hv::tfx {

/// The lock of a shared object: recursive, without timeout. The lower-case names make it a
/// standard lockable, so that `std::scoped_lock` holds it.
class CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Lock() { mutex_.Lock(); }
  /// True when the lock was taken; the owner takes it again and must unlock as often.
  bool TryLock() { return mutex_.TryLock(); }
  void Unlock() { mutex_.Unlock(); }
  bool IsOwnedByCurrentThread() const noexcept { return mutex_.IsOwnedByCurrentThread(); }

  void lock() { Lock(); }
  bool try_lock() { return TryLock(); }
  void unlock() { Unlock(); }

 private:
  platform::RecursiveMutex mutex_;
};

}  // namespace hv::tfx
