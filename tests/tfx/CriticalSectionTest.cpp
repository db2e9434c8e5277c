/*
 * Checks that the lock can be taken again by its owner, counts those takes, and is free for others
 * only after as many releases. Questions that a non-owner must ask are put from a second thread,
 * with promises or futures fixing the order.
 */
#include "tfx/CriticalSection.hpp"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

namespace hv::tfx {
namespace {

TEST(CriticalSection, IsTakenAgainByItsOwnerAndHeldUntilReleasedAsOften) {
  CriticalSection lock;
  EXPECT_FALSE(lock.IsOwnedByCurrentThread());
  lock.Lock();
  ASSERT_TRUE(lock.TryLock());
  EXPECT_TRUE(lock.IsOwnedByCurrentThread());
  lock.Unlock();
  EXPECT_TRUE(lock.IsOwnedByCurrentThread());
  lock.Unlock();
  EXPECT_FALSE(lock.IsOwnedByCurrentThread());
}

TEST(CriticalSection, BelongsToOneThreadAtATime) {
  CriticalSection lock;
  std::promise<void> locked;
  std::promise<void> release;
  bool ownedThere = false;
  std::thread other([&] {
    // With a single lock, scoped_lock calls lowercase lock and unlock, so the class has to offer
    // these too.
    const std::scoped_lock held(lock);
    locked.set_value();
    // Keeps the lock held until the main thread has made both of its checks.
    release.get_future().wait();
    ownedThere = lock.IsOwnedByCurrentThread();
  });

  locked.get_future().wait();
  EXPECT_FALSE(lock.IsOwnedByCurrentThread());
  EXPECT_FALSE(lock.TryLock());
  release.set_value();
  other.join();

  EXPECT_TRUE(ownedThere);
  ASSERT_TRUE(lock.TryLock());
  EXPECT_TRUE(lock.IsOwnedByCurrentThread());
  lock.Unlock();
}

TEST(CriticalSection, StaysHeldWhileTheOwnerHasNotReleasedEveryTake) {
  CriticalSection lock;
  lock.Lock();
  lock.Lock();
  lock.Unlock();
  auto tryElsewhere = [&] {
    // The owner's own TryLock would succeed, so the attempt has to run on another thread. get
    // waits for its answer.
    return std::async(std::launch::async,
                      [&] {
                        if (!lock.TryLock()) return false;
                        lock.Unlock();
                        return true;
                      })
        .get();
  };
  EXPECT_FALSE(tryElsewhere());
  lock.Unlock();
  EXPECT_TRUE(tryElsewhere());
}

}  // namespace
}  // namespace hv::tfx
