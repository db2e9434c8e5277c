/*
 * Checks the counter's arithmetic, exchanges, ordering and use by several threads. The value reads
 * back as an unsigned 32-bit number but is ordered as a signed one, and the tests pin down both
 * views.
 */
#include "tfx/AtomicCounter.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace hv::tfx {
namespace {

TEST(AtomicCounter, CountsUpAndDownAndWrapsBelowZero) {
  AtomicCounter counter(1);
  EXPECT_EQ(counter.Increment(), 2u);
  EXPECT_EQ(counter.Decrement(), 1u);
  EXPECT_EQ(counter.Decrement(), 0u);
  EXPECT_EQ(counter.Decrement(), 0xFFFFFFFFu);
  EXPECT_EQ(counter.Get(), 0xFFFFFFFFu);
  EXPECT_EQ(counter.Increment(), 0u);
}

TEST(AtomicCounter, ExchangesAndComparesBeforeExchanging) {
  AtomicCounter counter(2);
  // The expected value comes first, the new one second. The result is the value held before: 2 is
  // not the expected 1, so 5 is not stored.
  EXPECT_EQ(counter.CompareExchange(1, 5), 2u);
  EXPECT_EQ(counter.Get(), 2u);
  EXPECT_EQ(counter.Exchange(1), 2u);
  EXPECT_EQ(counter.CompareExchange(1, 5), 1u);
  EXPECT_EQ(counter.Get(), 5u);
  counter.Set(7);
  EXPECT_TRUE(counter == 7u);
  EXPECT_TRUE(counter != 5u);
}

TEST(AtomicCounter, OrdersAsSigned) {
  AtomicCounter counter(0xFFFFFFFF);
  // Taken as signed, 0xFFFFFFFF is -1: not above 0, yet at least -1.
  EXPECT_FALSE(counter > 0);
  EXPECT_TRUE(counter >= -1);
  EXPECT_FALSE(counter > -1);
  counter.Set(1);
  EXPECT_TRUE(counter > 0);
  EXPECT_TRUE(counter >= 1);
}

TEST(AtomicCounter, LosesNoChangeOfConcurrentThreads) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 100000;
  AtomicCounter counter(1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&counter, t] {
      // Two threads add and two subtract 100000 each, so a lost update would most likely leave
      // something other than 1.
      for (int i = 0; i < kRounds; ++i) t % 2 == 0 ? counter.Increment() : counter.Decrement();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter.Get(), 1u);
}

}  // namespace
}  // namespace hv::tfx
