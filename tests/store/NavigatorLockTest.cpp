#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "NavigatorFixture.hpp"

namespace hv::orv::test {
namespace {

using namespace std::chrono_literals;

/// Ends the program when `work` has not finished in time: threads stuck in a deadlock can be
/// neither joined nor stopped.
template <class T>
void FinishesInTime(std::future<T>& work, const char* what) {
  if (work.wait_for(120s) == std::future_status::ready) return;
  std::fprintf(stderr, "%s has not finished: the threads are deadlocked\n", what);
  std::_Exit(EXIT_FAILURE);
}

// A connect holds the environment's lock and then takes the lock of each open store it looks
// at; a navigator configuration holds the store's lock and makes a store through the
// environment. Both at once must not wait for each other for ever.
TEST_F(NavigatorTest, AConfigurationAndAConnectOnAnotherThreadNeverDeadlock) {
  const std::u16string path = hv::test::HomePath("store.rwf");
  const tInterfacePtr<IStore> store = NewStore();
  store->CommitTransaction();
  constexpr int kRounds = 100;
  std::atomic<bool> go{false};

  std::future<void> configurations = std::async(std::launch::async, [&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
      EXPECT_EQ(All(ConfigOf(store.Get(), u"CREATE_SHOWALL").Get(), u"localuser").size(), 1U);
    }
  });
  std::future<void> connects = std::async(std::launch::async, [&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
      // The open store of that file is found again: its type and parameter are read under its
      // lock.
      EXPECT_EQ(ConnectFile(path, 1), store);
    }
  });
  go = true;
  FinishesInTime(configurations, "the configurations");
  FinishesInTime(connects, "the connects");
  configurations.get();
  connects.get();
}

// Inside another store's operation a thread must not wait for the environment: the
// configuration is refused while another thread holds the environment's lock, and made when none
// does.
TEST_F(NavigatorTest, InsideAnotherStoreOperationTheEnvironmentIsNeverWaitedFor) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IStore> other = NewStore("other.rwf");
  const auto insideOther = [&] {
    return std::async(std::launch::async, [&] {
      const std::scoped_lock inside(Store(other.Get()).GetLock());
      return CodeOf([&] {
        EXPECT_EQ(All(ConfigOf(store.Get(), u"CREATE_SHOWALL").Get(), u"localuser").size(), 1U);
      });
    });
  };

  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  bool done = false;
  std::future<void> holder = std::async(std::launch::async, [&] {
    const std::scoped_lock environment(environment_->GetLock());
    std::unique_lock lock(mutex);
    held = true;
    changed.notify_all();
    changed.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return held; });
  }
  std::future<int32_t> refused = insideOther();
  FinishesInTime(refused, "the configuration inside another store's lock");
  EXPECT_EQ(refused.get(), Code(Status::OperationFailed));
  {
    const std::scoped_lock lock(mutex);
    done = true;
  }
  changed.notify_all();
  FinishesInTime(holder, "the environment's holder");
  holder.get();

  std::future<int32_t> made = insideOther();
  FinishesInTime(made, "the configuration inside another store's lock");
  EXPECT_EQ(made.get(), 0);
}

}  // namespace
}  // namespace hv::orv::test
