// Implicit and raw-linear channels as a C client makes them: the representation and its
// parameters written by node path, values read in several retrieval types, units, commit and
// reading back from a read-only store; and converting a channel's representation through the
// bulk's configuration face, as a C++ client does with the same handle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// The time channel gets this many rows through its row count and the voltage channel through five
// written values, so the value lists in the tests must change along with it. kRows + 1 serves as a
// start beyond the last row.
constexpr uint64_t kRows = 5;

// The tests share one store, one measurement and its matrix. SetUp makes them writable and empty
// of channels, a test adds channels through Channel, and CommitAndReopenReadOnly puts the handles
// of a second connection in their place. Bulks are therefore fetched again by name after
// reopening.
class ChannelExportsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    int32_t status = 0;
    store_ = NewRwfStore("channels.rwf", status);
    ASSERT_EQ(status, 0);
    measurement_ = Held<orvInstance>(
        orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status));
    // CommitAndReopenReadOnly finds the measurement again by this name, so the two strings have to
    // agree.
    orvNodeSetScalarString(measurement_, Text(u"name"), Text(u"run"), &status);
    matrix_ = Held<orvMatrix>(orvInstanceGetMatrix(measurement_, &status));
    ASSERT_EQ(status, 0);
  }

  // Makes a channel in the current matrix and sets its unit through the bulk, not through the
  // channel's node. One status runs through both calls and is checked once at the end.
  Held<orvInstance> Channel(std::u16string_view name, uint32_t type, std::u16string_view unit) {
    int32_t status = 0;
    Held<orvInstance> channel(orvMatrixCreateChannel(matrix_, Text(name), type, &status));
    const Held<orvBulk> bulk = Bulk(channel);
    orvBulkSetUnitString(bulk, Text(unit), &status);
    EXPECT_EQ(status, 0);
    return channel;
  }

  // Asks the matrix for the bulk anew at every call, which lets a test compare what a second
  // handle sees with what was changed through the first.
  Held<orvBulk> Bulk(orvInstance channel) {
    int32_t status = 0;
    Held<orvBulk> bulk(orvMatrixGetBulk(matrix_, channel, &status));
    EXPECT_EQ(status, 0);
    return bulk;
  }

  // Writes the two attributes by node path on the channel's first local column. For the linear
  // forms the parameters are offset and factor: {12.0, 0.5} turns a raw 200 into 12 + 0.5 * 200 =
  // 112. An empty list writes an array of length 0, as the external_component case does.
  static void SetRepresentation(orvInstance channel, std::u16string_view representation,
                                const std::vector<double>& parameters) {
    int32_t status = 0;
    const Held<orvContainer> values(orvCreateContainer(&status));
    orvContainerSetArrayFloat64(values, parameters.data(), static_cast<uint32_t>(parameters.size()),
                                &status);
    orvNodeSetValue(channel, Text(u"local_columns[0].generation_parameters"), values, &status);
    orvNodeSetScalarString(channel, Text(u"local_columns[0].sequence_representation"),
                           Text(representation), &status);
    EXPECT_EQ(status, 0);
  }

  // Stores raw Int16 numbers. The tests call it before SetRepresentation, so what is written here
  // is the unscaled number and the scaling shows only on reading.
  static void Write(orvBulk bulk, const std::vector<int16_t>& values) {
    int32_t status = 0;
    const Held<orvContainer> container(orvCreateContainer(&status));
    orvContainerSetArrayInt16(container, values.data(), static_cast<uint32_t>(values.size()),
                              &status);
    orvBulkSetValues(bulk, container, &status);
    EXPECT_EQ(status, 0);
  }

  // With the defaults the whole channel is read: a count of 0 means up to the end. The retrieval
  // type is set before each read, so a narrower type left on the same handle by an earlier step
  // does not matter.
  static std::vector<double> ReadFloat64(orvBulk bulk, uint64_t first = 0, uint64_t count = 0) {
    int32_t status = 0;
    orvBulkSetRetrievalType(bulk, ORV_TYPE_FLOAT64, &status);
    const Held<orvContainer> values(orvBulkGetValuesSubset(bulk, first, count, &status));
    EXPECT_EQ(status, 0);
    const double* data = orvContainerGetArrayFloat64(values, &status);
    // The numbers are copied into the vector while the container is still held. A container of
    // size 0 gives an empty vector, which the conversion test relies on.
    return {data, data + orvContainerSize(values, &status)};
  }

  static std::u16string Unit(orvBulk bulk) {
    int32_t status = 0;
    // Adopt takes over the string that the call returns; the value is then copied out before the
    // Text goes out of scope.
    Text unit = Text::Adopt(orvBulkGetUnitString(bulk, &status));
    EXPECT_EQ(status, 0);
    return unit.Value();
  }

  // Shows that values come from the file and not from the state of the writing store: it commits,
  // drops the fixture's handles and connects to the same path with mode 0.
  void CommitAndReopenReadOnly() {
    int32_t status = 0;
    orvStoreCommitTransaction(store_, &status);
    ASSERT_EQ(status, 0);
    // The handles go in the order matrix, measurement, store, so the fixture has let go of the
    // writing store before it connects again. Channel handles that a test still holds are not
    // affected.
    matrix_ = {};
    measurement_ = {};
    store_ = {};
    store_ = Held<orvStore>(
        orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath("channels.rwf")),
                                  Text(u"RWF"), 0, Text(u""), nullptr, &status));
    ASSERT_EQ(status, 0);
    measurement_ =
        Held<orvInstance>(orvNodeGetInstance(store_, Text(u"/#measurement(name='run')"), &status));
    matrix_ = Held<orvMatrix>(orvInstanceGetMatrix(measurement_, &status));
    ASSERT_EQ(status, 0);
  }

  // Needs only the channel's name, so it works on the reopened store, where handles from the first
  // connection are of no use for the new matrix_.
  Held<orvBulk> BulkByName(std::u16string_view name) {
    int32_t status = 0;
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix_, Text(name), &status));
    EXPECT_EQ(status, 0);
    return bulk;
  }

  // Members are destroyed in reverse order of declaration, so the matrix and the measurement are
  // given back before the store they came from.
  Held<orvStore> store_;
  Held<orvInstance> measurement_;
  Held<orvMatrix> matrix_;
};

TEST_F(ChannelExportsTest, ImplicitAndRawLinearChannelsReadBackFromTheFile) {
  int32_t status = 0;
  const Held<orvInstance> time = Channel(u"time", ORV_TYPE_FLOAT64, u"s");
  // Row i reads as 2.0 + 0.25 * i, so row 3 is 2.75 and the last of the five rows is 3.0.
  SetRepresentation(time, u"implicit_linear", {2.0, 0.25});
  // Nothing is written to this channel, so its length has to come from the row count.
  orvNodeSetScalarInt64(time, Text(u"local_columns[0].submatrix.number_of_rows"), kRows, &status);
  ASSERT_EQ(status, 0);

  const Held<orvInstance> voltage = Channel(u"voltage", ORV_TYPE_INT16, u"V");
  Write(Bulk(voltage), {-100, 0, 1, 200, 32767});
  SetRepresentation(voltage, u"raw_linear", {12.0, 0.5});

  CommitAndReopenReadOnly();
  // All of these are multiples of 0.25 and exact in binary, so they can be compared without a
  // tolerance.
  const std::vector<double> times = {2.0, 2.25, 2.5, 2.75, 3.0};
  const Held<orvBulk> timeBulk = BulkByName(u"time");
  EXPECT_EQ(ReadFloat64(timeBulk), times);
  EXPECT_EQ(orvBulkSize64(timeBulk, &status), kRows);
  EXPECT_EQ(Unit(timeBulk), u"s");
  EXPECT_EQ(orvBulkScalarGetScalarFloat64(timeBulk, 3, &status), 2.75);
  // Start 1 and count 2 give rows 1 and 2; rows count from 0.
  EXPECT_EQ(ReadFloat64(timeBulk, 1, 2), (std::vector<double>{2.25, 2.5}));

  const Held<orvBulk> voltageBulk = BulkByName(u"voltage");
  // Each value is 12 + 0.5 * raw: -100 gives -38 and 200 gives 112. The largest Int16 gives
  // 16395.5, so the result is not squeezed back into the stored type.
  EXPECT_EQ(ReadFloat64(voltageBulk),
            (std::vector<double>{-38.0, 12.0, 12.5, 112.0, 12.0 + 0.5 * 32767}));
  EXPECT_EQ(Unit(voltageBulk), u"V");
  EXPECT_EQ(orvBulkScalarGetScalarFloat64(voltageBulk, 0, &status), -38.0);
  EXPECT_EQ(status, 0);
}

TEST_F(ChannelExportsTest, ReadsThatDoNotFitOrRunPastTheEndGiveTheirStatus) {
  int32_t status = 0;
  const Held<orvInstance> time = Channel(u"time", ORV_TYPE_FLOAT64, u"s");
  SetRepresentation(time, u"implicit_linear", {0.0, 100.0});
  orvNodeSetScalarInt64(time, Text(u"local_columns[0].submatrix.number_of_rows"), kRows, &status);
  const Held<orvInstance> voltage = Channel(u"voltage", ORV_TYPE_INT16, u"V");
  Write(Bulk(voltage), {1, 2, 3, 4, 5});
  // The raw numbers 1 to 5 would fit an Int8; only the scaled 100 to 500 do not. The failing read
  // below thus shows that the range is checked after scaling.
  SetRepresentation(voltage, u"raw_linear", {0.0, 100.0});
  ASSERT_EQ(status, 0);

  struct Case {
    // The same name twice: UTF-16 for the library, narrow characters for the trace message.
    const char16_t* name;
    const char* label;
    double last;
  };
  for (const Case& c : {Case{u"time", "time", 400.0}, Case{u"voltage", "voltage", 500.0}}) {
    SCOPED_TRACE(c.label);
    const Held<orvBulk> bulk = BulkByName(c.name);
    // 400 and 500 do not fit an Int8.
    orvBulkSetRetrievalType(bulk, ORV_TYPE_INT8, &status);
    const Held<orvContainer> narrow(orvBulkGetValues(bulk, &status));
    EXPECT_EQ(status, ORV_STATUS_BULK_READ_FAILED);
    // Cleared so that the next check sees the result of its own call and not the failure before
    // it.
    status = 0;
    // Starts at row 6 of a channel with five rows.
    const Held<orvContainer> pastTheEnd(orvBulkGetValuesSubset(bulk, kRows + 1, 1, &status));
    EXPECT_EQ(status, ORV_STATUS_BULK_READ_FAILED);
    status = 0;
    // Nothing the refusals did changed the values.
    EXPECT_EQ(ReadFloat64(bulk).back(), c.last);
  }

  // An implicit channel has no stored values to replace.
  const Held<orvBulk> timeBulk = BulkByName(u"time");
  const Held<orvContainer> values(orvCreateContainer(&status));
  const std::vector<double> other = {9, 9};
  orvContainerSetArrayFloat64(values, other.data(), 2, &status);
  orvBulkSetValues(timeBulk, values, &status);
  // Any failure code will do here; what matters is that the values read next are still the
  // computed ones.
  EXPECT_LT(status, 0);
  EXPECT_EQ(ReadFloat64(timeBulk), (std::vector<double>{0, 100, 200, 300, 400}));
}

// Values kept in an external component read as stored ones do here, since the file keeps them.
TEST_F(ChannelExportsTest, ExternalComponentsReadLikeTheirStoredForms) {
  struct Case {
    const char16_t* representation;
    std::vector<double> parameters;
    std::vector<double> expected;
  };
  // The first form has no parameters and returns the numbers as written. The second gives 1 + 2 *
  // 3 = 7 and 1 + 2 * -4 = -7.
  const std::vector<Case> cases = {
      {u"external_component", {}, {3.0, -4.0}},
      {u"raw_linear_external", {1.0, 2.0}, {7.0, -7.0}},
  };
  for (const Case& c : cases) {
    // The representation's name is also the channel's name, so the loop after reopening can find
    // each channel by it.
    const Held<orvInstance> channel = Channel(c.representation, ORV_TYPE_INT16, u"V");
    Write(Bulk(channel), {3, -4});
    SetRepresentation(channel, c.representation, c.parameters);
  }
  CommitAndReopenReadOnly();
  for (const Case& c : cases) {
    EXPECT_EQ(ReadFloat64(BulkByName(c.representation)), c.expected);
  }
}

// The value type a bulk reports: the channel's "datatype" until values are stored, none for
// DT_RESERVED, and times for a channel whose "displaytype" says Time.
TEST_F(ChannelExportsTest, TheReportedTypeFollowsTheChannel) {
  int32_t status = 0;
  const Held<orvInstance> empty = Channel(u"empty", ORV_TYPE_FLOAT32, u"m");
  EXPECT_EQ(orvBulkGetType(Bulk(empty), &status), uint32_t{ORV_TYPE_FLOAT32});
  // The channel still has no values, so the changed attribute alone decides the reported type.
  orvNodeSetScalarString(empty, Text(u"datatype"), Text(u"DT_RESERVED"), &status);
  EXPECT_EQ(orvBulkGetType(Bulk(empty), &status), uint32_t{ORV_TYPE_NONE});

  const Held<orvInstance> clock = Channel(u"clock", ORV_TYPE_FLOAT64, u"s");
  const Held<orvContainer> values(orvCreateContainer(&status));
  const std::vector<double> seconds = {0.0, 1.0};
  orvContainerSetArrayFloat64(values, seconds.data(), 2, &status);
  orvBulkSetValues(Bulk(clock), values, &status);
  // The attribute is first created on this one channel without a value, then filled in below, so
  // that both states can be checked.
  orvInstanceCreateInstAttr(clock, Text(u"displaytype"), ORV_TYPE_STRING, &status);
  ASSERT_EQ(status, 0);
  // A display type without a value sets no rule.
  EXPECT_EQ(orvBulkGetType(Bulk(clock), &status), uint32_t{ORV_TYPE_FLOAT64});
  orvNodeSetScalarString(clock, Text(u"displaytype"), Text(u"time"), &status);
  EXPECT_EQ(orvBulkGetType(Bulk(clock), &status), uint32_t{ORV_TYPE_TIME});
  // No retrieval type is set, so the container comes in the reported type: the two Float64 seconds
  // arrive as two times.
  const Held<orvContainer> times(orvBulkGetValues(Bulk(clock), &status));
  EXPECT_EQ(orvContainerGetType(times, &status), uint32_t{ORV_TYPE_TIME});
  EXPECT_EQ(orvContainerSize(times, &status), 2U);
  EXPECT_EQ(status, 0);
}

TEST_F(ChannelExportsTest, ConvertingARepresentationKeepsTheValuesAcrossCommit) {
  int32_t status = 0;
  const Held<orvInstance> counter = Channel(u"counter", ORV_TYPE_INT16, u"1");
  Write(Bulk(counter), {0, 1, 2, 3, 4});
  {
    // The inner block gives back the bulk, its configuration face and the containers before the
    // store is committed and reopened.
    const Held<orvBulk> bulk = Bulk(counter);
    auto config = Query<IBulkConfig>(reinterpret_cast<IUnknown*>(bulk.Get()));
    ASSERT_NE(config.Get(), nullptr);
    // Made implicit with an increment that an Int16 could not hold: the channel takes it as given.
    const Held<orvContainer> parameters(orvCreateContainer(&status));
    // Row i becomes 0.01 * i. Cut down to the channel's Int16, the increment would be 0 and every
    // row would read 0.
    const std::vector<double> startAndIncrement = {0.0, 0.01};
    orvContainerSetArrayFloat64(parameters, startAndIncrement.data(), 2, &status);
    config->SetSequenceRepresentation(reinterpret_cast<IContainer*>(parameters.Get()), 2);
    // Stored values no longer give the length: the row count that the conversion cleared does.
    EXPECT_TRUE(ReadFloat64(bulk).empty());
    config->SetNumberOfRows(5);
    uint32_t representation = 0;
    // Only the representation number is compared; the returned container is adopted so that its
    // reference is given back.
    const auto stored =
        tInterfacePtr<IContainer>::Adopt(config->GetSequenceRepresentation(representation));
    EXPECT_EQ(representation, 2U);
    EXPECT_EQ(ReadFloat64(bulk), (std::vector<double>{0.0, 0.01, 0.02, 0.03, 0.04}));
    // A second bulk handle reads the same values, so the conversion belongs to the channel and not
    // to the handle it was made through.
    EXPECT_EQ(ReadFloat64(Bulk(counter)), (std::vector<double>{0.0, 0.01, 0.02, 0.03, 0.04}));
  }
  CommitAndReopenReadOnly();
  const Held<orvBulk> bulk = BulkByName(u"counter");
  EXPECT_EQ(ReadFloat64(bulk), (std::vector<double>{0.0, 0.01, 0.02, 0.03, 0.04}));
  EXPECT_EQ(Unit(bulk), u"1");
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace hv::orv::test
