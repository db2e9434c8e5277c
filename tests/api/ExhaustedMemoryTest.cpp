// The road from connect over write and commit to read, with the n-th allocation of task memory
// failing, for every n until the road needs fewer: each run ends in a status or in success,
// crashes nothing, leaks nothing (under the sanitizers) and leaves the file whole. The write and
// the read are swept apart, so that only the runs whose commit returned write the file again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "platform/TaskMemory.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

constexpr uint32_t kValues = 1000;

class ExhaustedMemoryTest : public LibraryTest {
 protected:
  Held<orvStore> Connect(uint32_t mode, int32_t& status) {
    return Held<orvStore>(
        orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath("road.rwf")), Text(u"RWF"),
                                  mode, Text(u""), nullptr, &status));
  }

  /// The old version: one test "old" and nothing else.
  void WriteOldVersion() {
    int32_t status = 0;
    const Held<orvStore> store = Connect(3, status);
    const Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvNodeSetScalarString(test, Text(u"name"), Text(u"old"), &status);
    orvStoreCommitTransaction(store, &status);
    ASSERT_EQ(status, 0);
  }

  /// Adds a measurement with a channel of kValues values to the test and commits; stops at the
  /// first failed step. Tells whether the commit returned.
  bool WriteRoad() {
    int32_t status = 0;
    {
      const Held<orvStore> store = Connect(1, status);
      const Held<orvInstance> test(orvNodeGetInstance(store, Text(u"/#test[0]"), &status));
      orvNodeSetScalarString(test, Text(u"name"), Text(u"new"), &status);
      const Held<orvInstance> measurement(orvInstanceCreateChild(test, Text(u"children"), &status));
      const Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
      const Held<orvInstance> channel(
          orvMatrixCreateChannel(matrix, Text(u"c"), ORV_TYPE_FLOAT64, &status));
      const Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status));
      const std::vector<double> values(kValues, 2.5);
      const Held<orvContainer> container(orvCreateContainer(&status));
      orvContainerSetArrayFloat64(container, values.data(), kValues, &status);
      orvBulkSetValues(bulk, container, &status);
      orvStoreCommitTransaction(store, &status);
    }
    return status == 0;
  }

  /// "old" or "new" for a whole version of the file, anything else for a damaged one.
  std::u16string Version(int32_t& status) {
    const Held<orvStore> store = Connect(0, status);
    const Held<orvInstance> test(orvNodeGetInstance(store, Text(u"/#test[0]"), &status));
    const Text name = Text::Adopt(orvNodeGetScalarString(test, Text(u"name"), &status));
    const Held<orvInstList> measurements(orvNodeGetInstList(test, Text(u"children"), &status));
    const uint32_t count = orvInstListSize(measurements, &status);
    if (status != 0) return u"unreadable";
    if (name.Value() == u"old") return count == 0 ? u"old" : u"old with children";
    if (name.Value() != u"new" || count != 1) return u"damaged";
    const Held<orvInstance> measurement(orvInstListGetAt(measurements, 0, &status));
    const Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
    const Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"c"), &status));
    const Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    if (status != 0 || orvContainerSize(values, &status) != kValues) return u"damaged";
    const double* data = orvContainerGetArrayFloat64(values, &status);
    for (uint32_t i = 0; i < kValues; ++i) {
      if (data[i] != 2.5) return u"damaged";
    }
    return u"new";
  }
};

TEST_F(ExhaustedMemoryTest, AFailedWriteEndsInAStatusAndLeavesTheFileWhole) {
  ASSERT_NO_FATAL_FAILURE(WriteOldVersion());
  uint64_t failedRuns = 0;
  for (uint64_t n = 1;; ++n) {
    platform::FailAllocation(n);
    const bool committed = WriteRoad();
    const bool noneFailed = platform::AllocationFailurePending();
    platform::FailAllocation(0);
    if (noneFailed) {
      EXPECT_TRUE(committed) << "the write failed with no allocation failing";
      break;
    }
    ++failedRuns;
    // Once the commit returned the file holds the new version, else still the old one.
    int32_t status = 0;
    EXPECT_EQ(Version(status), committed ? u"new" : u"old") << "allocation " << n;
    if (committed) {
      ASSERT_NO_FATAL_FAILURE(WriteOldVersion());
    }
    ASSERT_LT(n, 100000U) << "the write does not end";
  }
  EXPECT_GT(failedRuns, 100U);
  RecordProperty("failedRuns", std::to_string(failedRuns));
}

TEST_F(ExhaustedMemoryTest, AFailedReadEndsInAStatus) {
  ASSERT_NO_FATAL_FAILURE(WriteOldVersion());
  ASSERT_TRUE(WriteRoad());
  uint64_t failedRuns = 0;
  for (uint64_t n = 1;; ++n) {
    platform::FailAllocation(n);
    int32_t status = 0;
    const std::u16string read = Version(status);
    const bool noneFailed = platform::AllocationFailurePending();
    platform::FailAllocation(0);
    if (noneFailed) {
      EXPECT_EQ(read, u"new");
      break;
    }
    ++failedRuns;
    // Short of memory, a read fails or still reads what is there: never something else.
    EXPECT_TRUE(status != 0 || read == u"new") << "allocation " << n;
    ASSERT_LT(n, 100000U) << "the read does not end";
  }
  EXPECT_GT(failedRuns, 100U);
  RecordProperty("failedRuns", std::to_string(failedRuns));
}

}  // namespace
}  // namespace hv::orv::test
