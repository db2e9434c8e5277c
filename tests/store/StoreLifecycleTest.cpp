#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.hpp"
#include "orv/IStoreList.hpp"

namespace hv::orv::test {
namespace {

using std::chrono_literals::operator""ms;

class StoreLifecycleTest : public StoreTest {
 protected:
  std::u16string path_ = MakeRwfFile("shared.rwf");

  bool IsListed(const CStore* store) const {
    const std::scoped_lock lock(environment_->GetLock());
    return IsListedUnlocked(store);
  }
  // For a test that holds a store lock and runs no other thread: there, taking the environment's
  // lock would be the very inversion that the library avoids.
  bool IsListedUnlocked(const CStore* store) const {
    for (const CStore* open : environment_->OpenStores()) {
      if (open == store) return true;
    }
    return false;
  }
  size_t OpenCount() const {
    const std::scoped_lock lock(environment_->GetLock());
    return environment_->OpenStores().size();
  }
};

TEST_F(StoreLifecycleTest, LastReleaseLeavesTheEnvironment) {
  tInterfacePtr<IStore> store = ConnectFile(path_, 1);
  const uint32_t firstId = StoreIdOf(store.Get());
  tInterfacePtr<IStore> again = ConnectFile(path_, 1);
  EXPECT_EQ(again, store);
  again.Reset();
  EXPECT_EQ(OpenCount(), 1U);

  store.Reset();
  EXPECT_EQ(OpenCount(), 0U);
  EXPECT_EQ(tInterfacePtr<IStoreList>::Adopt(environment_->ListStores())->Size(), 0U);
  // A later connect opens a new store object.
  EXPECT_EQ(StoreIdOf(ConnectFile(path_, 1).Get()), firstId + 1);
}

// A last release waits for the environment's lock while a connect re-uses the store and its
// new holder lets go again: the two releases must not both destroy it.
TEST_F(StoreLifecycleTest, ReuseDuringALastReleaseDestroysTheStoreOnce) {
  tInterfacePtr<IStore> store = ConnectFile(path_, 1);
  const CStore* const object = &Store(store.Get());
  std::thread first;
  std::thread second;
  {
    const std::scoped_lock lock(environment_->GetLock());
    std::atomic<bool> releasing = false;
    first = std::thread([&] {
      releasing = true;
      store.Reset();
    });
    while (!releasing) std::this_thread::yield();
    std::this_thread::sleep_for(20ms);

    tInterfacePtr<IStore> reused = ConnectFile(path_, 1);
    EXPECT_EQ(&Store(reused.Get()), object);
    second = std::thread([held = std::move(reused)]() mutable { held.Reset(); });
    std::this_thread::sleep_for(20ms);
  }
  first.join();
  second.join();
  EXPECT_EQ(OpenCount(), 0U);
  EXPECT_EQ(ConnectFile(path_, 1)->GetType(), u"RWF");
}

TEST_F(StoreLifecycleTest, ConnectsAndReleasesFromTwoThreadsLeaveNoStore) {
  constexpr int kRounds = 500;
  auto churn = [&] {
    for (int i = 0; i < kRounds; ++i) {
      const tInterfacePtr<IStore> store = ConnectFile(path_, 1);
      EXPECT_EQ(store->GetType(), u"RWF");
    }
  };
  std::thread other(churn);
  churn();
  other.join();
  EXPECT_EQ(OpenCount(), 0U);
}

// The last release takes the environment's lock, which must never come after a store lock; so
// inside a store lock it waits until the thread has left its last store lock.
TEST_F(StoreLifecycleTest, ReleaseInsideAStoreLockWaitsForItsEnd) {
  const tInterfacePtr<IStore> other = NewStore();
  for (const bool ownLock : {true, false}) {
    SCOPED_TRACE(ownLock ? "inside its own lock" : "inside another store's lock");
    tInterfacePtr<IStore> store = ConnectFile(path_, 1);
    const CStore* const object = &Store(store.Get());
    StoreLock& lock = ownLock ? Store(store.Get()).GetLock() : Store(other.Get()).GetLock();
    {
      const std::scoped_lock outer(lock);
      {
        const std::scoped_lock inner(lock);
        store.Reset();
      }
      EXPECT_TRUE(IsListedUnlocked(object));
    }
    EXPECT_FALSE(IsListed(object));
  }
  EXPECT_TRUE(IsListed(&Store(other.Get())));
}

// With the store lock held, another thread's connect must not wait for a last release that
// waits for the environment's lock behind it.
TEST_F(StoreLifecycleTest, ReleaseInsideAStoreLockDoesNotBlockAConnect) {
  tInterfacePtr<IStore> store = ConnectFile(path_, 1);
  StoreLock& lock = Store(store.Get()).GetLock();
  std::atomic<bool> connected = false;
  std::thread connecting;
  {
    const std::scoped_lock held(lock);
    // The connect takes the environment's lock, then this store's (its re-use search).
    connecting = std::thread([&] {
      const tInterfacePtr<IStore> reused = ConnectFile(path_, 1);
      connected = true;
    });
    std::this_thread::sleep_for(20ms);
    store.Reset();
  }
  connecting.join();
  EXPECT_TRUE(connected);
  EXPECT_EQ(OpenCount(), 0U);
}

}  // namespace
}  // namespace hv::orv::test
