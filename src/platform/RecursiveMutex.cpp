/*
 * Pairs a recursive lock with a depth count, so that the owner's id is stored on the first entry
 * and cleared on the last exit.
 */
#include "platform/RecursiveMutex.hpp"

namespace hv::platform {

void RecursiveMutex::Lock() {
  mutex_.lock();
  Entered();
}

bool RecursiveMutex::TryLock() {
  if (!mutex_.try_lock()) return false;
  Entered();
  return true;
}

void RecursiveMutex::Unlock() {
  // Cleared before the unlock: done afterwards, it could wipe the id of the next owner.
  if (--depth_ == 0) owner_.store(std::thread::id(), std::memory_order_relaxed);
  mutex_.unlock();
}

bool RecursiveMutex::IsOwnedByCurrentThread() const noexcept {
  return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void RecursiveMutex::Entered() noexcept {
  if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

}  // namespace hv::platform
