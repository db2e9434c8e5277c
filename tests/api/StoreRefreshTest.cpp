// A client that meets another's commit takes up the new version with orvStoreRefresh, keeping its
// handles, once its own store has no changes: none made, or every one taken back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

constexpr uint32_t kRows = 1000;
constexpr uint32_t kNotWritable = 2;

void Rename(orvInstance measurement, std::u16string_view name, int32_t& status) {
  orvNodeSetScalarString(measurement, Text(u"name"), Text(name), &status);
}

std::u16string NameOf(orvInstance measurement) {
  int32_t status = 0;
  return Text::Adopt(orvNodeGetScalarString(measurement, Text(u"name"), &status)).Value();
}

/// Writes every value of the channel "c".
void Fill(orvInstance measurement, double value, int32_t& status) {
  Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"c"), &status));
  const std::vector<double> values(kRows, value);
  Held<orvContainer> container(orvCreateContainer(&status));
  orvContainerSetArrayFloat64(container, values.data(), kRows, &status);
  orvBulkSetValues(bulk, container, &status);
}

/// The channel's first value, or -1 when it cannot be read.
double FirstOf(orvInstance measurement) {
  int32_t status = 0;
  Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
  Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"c"), &status));
  Held<orvContainer> values(orvBulkGetValues(bulk, &status));
  const double* data = orvContainerGetArrayFloat64(values, &status);
  return status == 0 && orvContainerSize(values, &status) == kRows ? data[0] : -1;
}

struct Case {
  const char* name;
  /// What this client does to its store after the other's commit.
  std::function<void(orvStore mine, orvInstance measurement)> act;
  bool takesUp;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

/// One file with a measurement "v1" and its channel "c" of ones, opened for writing by this
/// client and by another one (a second environment).
class StoreRefreshTest : public LibraryTest, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    int32_t status = 0;
    {
      Held<orvStore> store = NewRwfStore("shared.rwf", status);
      Held<orvInstance> measurement(
          orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
      Rename(measurement, u"v1", status);
      Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
      Held<orvInstance> channel(
          orvMatrixCreateChannel(matrix, Text(u"c"), ORV_TYPE_FLOAT64, &status));
      Fill(measurement, 1.0, status);
      orvStoreCommitTransaction(store, &status);
      ASSERT_EQ(status, 0);
    }
    other_ = Held<orvEnvironment>(orvGetEnvironment(2, Text(u""), kClientVersion, &status));
    mine_ = Connect(Environment(), status);
    theirs_ = Connect(other_, status);
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    mine_ = {};
    theirs_ = {};
    other_ = {};
    LibraryTest::TearDown();
  }

  static Held<orvStore> Connect(orvEnvironment environment, int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(environment,
                                                    Text(hv::test::HomePath("shared.rwf")),
                                                    Text(u"RWF"), 1, Text(u""), nullptr, &status));
  }
  static Held<orvInstance> MeasurementOf(orvStore store) {
    int32_t status = 0;
    Held<orvInstance> measurement(orvNodeGetInstance(store, Text(u"/#measurement[0]"), &status));
    EXPECT_EQ(status, 0);
    return measurement;
  }

  Held<orvEnvironment> other_;
  Held<orvStore> mine_;
  Held<orvStore> theirs_;
};

TEST_P(StoreRefreshTest, TakesUpTheOthersVersionOnlyWithoutChanges) {
  int32_t status = 0;
  Held<orvInstance> measurement = MeasurementOf(mine_);
  {
    Held<orvInstance> theirs = MeasurementOf(theirs_);
    Rename(theirs, u"by them", status);
    Fill(theirs, 2.0, status);
    orvStoreCommitTransaction(theirs_, &status);
    ASSERT_EQ(status, 0);
  }
  GetParam().act(mine_, measurement);

  status = 0;
  orvStoreRefresh(mine_, &status);
  if (!GetParam().takesUp) {
    EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
    EXPECT_EQ(NameOf(measurement), u"by me");
    return;
  }
  ASSERT_EQ(status, 0);
  // The handle from before the refresh reads the new version.
  EXPECT_EQ(NameOf(measurement), u"by them");
  EXPECT_EQ(FirstOf(measurement), 2.0);
  // Which is now this store's own: its next commit goes through.
  Rename(measurement, u"by me", status);
  Fill(measurement, 3.0, status);
  orvStoreCommitTransaction(mine_, &status);
  EXPECT_EQ(status, 0);
}

const Case kCases[] = {
    {"ACommitRefusedAndItsStepRolledBack",
     [](orvStore mine, orvInstance measurement) {
       int32_t status = 0;
       const uint32_t step = orvStoreBeginTransaction(mine, &status);
       Rename(measurement, u"by me", status);
       orvStoreCommitTransaction(mine, &status);
       ASSERT_EQ(status, ORV_STATUS_FILE_ERROR);
       // A conflict wrote nothing: the file can still be written.
       status = 0;
       EXPECT_EQ(orvStoreGetProperty(mine, kNotWritable, &status), 0U);
       orvStoreRollbackTransaction(mine, step, &status);
       ASSERT_EQ(status, 0);
     },
     true},
    {"EveryStepRolledBack",
     [](orvStore mine, orvInstance measurement) {
       int32_t status = 0;
       orvStoreBeginTransaction(mine, &status);
       Rename(measurement, u"by me", status);
       orvStoreBeginTransaction(mine, &status);
       orvRelease(orvStoreCreateInstanceByEntityName(mine, Text(u"test"), &status));
       orvUndoRollback(mine, &status);
       ASSERT_EQ(status, 0);
     },
     true},
    // The channel still reads this store's own version, so a write of it is a change like any
    // other.
    {"AWriteOnAChannelTheOtherRewrote",
     [](orvStore, orvInstance measurement) {
       int32_t status = 0;
       Fill(measurement, 4.0, status);
       Rename(measurement, u"by me", status);
       ASSERT_EQ(status, 0);
     },
     false},
    {"AChangeOutsideAnyStep",
     [](orvStore, orvInstance measurement) {
       int32_t status = 0;
       Rename(measurement, u"by me", status);
       ASSERT_EQ(status, 0);
     },
     false},
    {"AChangeWhileTheStepWasPaused",
     [](orvStore mine, orvInstance measurement) {
       int32_t status = 0;
       const uint32_t step = orvStoreBeginTransaction(mine, &status);
       orvUndoPause(mine, &status);
       Rename(measurement, u"by me", status);
       orvUndoContinue(mine, &status);
       orvStoreRollbackTransaction(mine, step, &status);
       ASSERT_EQ(status, 0);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreRefreshTest, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hv::orv::test
