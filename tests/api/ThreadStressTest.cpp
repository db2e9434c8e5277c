// Several threads at once connect, release, read, write, delete, roll back and evaluate keys:
// on a store they share, found again by every connect, and on stores of their own. Run under
// ThreadSanitizer it finds races and inverted lock orders; run anywhere it finds deadlocks (the
// work is bounded, so a hang is one) and lost changes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 25;

class ThreadStressTest : public LibraryTest {
 protected:
  /// Connects the file for writing; an open one is found again.
  Held<orvStore> Connect(const std::string& file, int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath(file)),
                                                    Text(u"RWF"), 2, Text(u""), nullptr, &status));
  }

  /// One thread's rounds; a failure is counted, never thrown.
  void Work(int thread, std::atomic<int>& failures) {
    const std::string own = "own" + std::to_string(thread) + ".rwf";
    for (int round = 0; round < kRounds; ++round) {
      int32_t status = 0;
      const bool shared = round % 2 == 0;
      const Held<orvStore> store = Connect(shared ? "shared.rwf" : own, status);
      const uint32_t step = orvStoreBeginTransaction(store, &status);
      const Held<orvInstance> test(
          orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
      const std::u16string name = u"t" + std::u16string(1, char16_t(u'a' + thread));
      orvNodeSetScalarString(test, Text(u"name"), Text(name), &status);
      const Held<orvInstance> measurement(orvInstanceCreateChild(test, Text(u"children"), &status));
      const Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
      const Held<orvInstance> channel(
          orvMatrixCreateChannel(matrix, Text(u"c"), ORV_TYPE_FLOAT64, &status));
      const Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status));
      const std::vector<double> values(100, thread + 0.5);
      const Held<orvContainer> container(orvCreateContainer(&status));
      orvContainerSetArrayFloat64(container, values.data(), 100, &status);
      orvBulkSetValues(bulk, container, &status);
      const Held<orvContainer> read(orvBulkGetValues(bulk, &status));
      if (status == 0 && orvContainerGetArrayFloat64(read, &status)[99] != thread + 0.5) {
        ++failures;
      }
      // The key names the instance in this store, and the environment finds it again.
      const Text key = Text::Adopt(orvNodeGetPersistentKey(test, &status));
      const Held<orvContainer> found(orvEnvironmentEvalPersistentKey(Environment(), key, &status));
      if (status == 0 && orvContainerSize(found, &status) != 1) ++failures;
      // Undo is the store's, over every thread's changes: only a thread's own store is rolled
      // back. A shared store loses only the thread's own test.
      if (shared && round % 4 == 0) {
        orvInstanceDeleteInstance(test, &status);
      } else if (shared || round % 3 == 2) {
        orvStoreCommitTransaction(store, &status);
      } else if (round % 3 == 0) {
        orvStoreRollbackTransaction(store, step, &status);
      } else {
        orvInstanceDeleteInstance(test, &status);
      }
      if (status != 0) {
        ++failures;
        std::fprintf(stderr, "thread %d round %d status %d\n", thread, round, status);
      }
    }
  }
};

TEST_F(ThreadStressTest, SharedAndOwnStoresStayWholeUnderManyThreads) {
  std::atomic<int> failures = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] { Work(thread, failures); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);

  // Every thread committed some rounds in its own file.
  for (int thread = 0; thread < kThreads; ++thread) {
    int32_t status = 0;
    const Held<orvStore> store = Connect("own" + std::to_string(thread) + ".rwf", status);
    const Held<orvInstList> tests(orvNodeGetInstList(store, Text(u"/#test"), &status));
    ASSERT_EQ(status, 0);
    EXPECT_GT(orvInstListSize(tests, &status), 0U) << "thread " << thread;
  }
}

}  // namespace
}  // namespace hv::orv::test
