// Ranges that a bulk cannot deliver, read as a C client reads them: each is refused with the
// status of its kind before anything is allocated for it, and no refusal claims that memory ran
// out. The channel bulks of both matrix kinds, a raw-linear channel and an attribute bulk hold
// ten values each.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

constexpr uint64_t kLength = 10;
constexpr uint64_t kMaxCount = std::numeric_limits<int32_t>::max();
constexpr uint64_t kLastStart = std::numeric_limits<uint64_t>::max();

class BulkRangeExportsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    store_ = NewRwfStore("ranges.rwf", status_);
    ASSERT_EQ(status_, 0);
    for (const uint16_t kind : {uint16_t{3}, uint16_t{2}}) {
      Held<orvInstance> measurement(
          orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
      Held<orvMatrix> matrix(orvInstanceGetTypedMatrix(measurement, kind, &status_));
      Held<orvInstance> channel(
          orvMatrixCreateChannel(matrix, Text(u"double"), ORV_TYPE_FLOAT64, &status_));
      Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status_));
      ASSERT_EQ(status_, 0);
      Write(bulk);
      if (kind == 2) {
        Held<orvInstance> raw(
            orvMatrixCreateChannel(matrix, Text(u"raw"), ORV_TYPE_INT16, &status_));
        Held<orvBulk> rawBulk(orvMatrixGetBulk(matrix, raw, &status_));
        WriteRaw(rawBulk);
        SetRepresentation(raw, u"raw_linear", {1.0, 2.0});
        bulks_.push_back({"raw linear", Held<orvBulk>(orvMatrixGetBulk(matrix, raw, &status_))});
        column_ =
            Held<orvInstance>(orvNodeGetInstance(channel, Text(u"local_columns[0]"), &status_));
        orvNodeSetValue(column_, Text(u"generation_parameters"), Values(), &status_);
      }
      bulks_.push_back({kind == 3 ? "vectors" : "compressible vectors", std::move(bulk)});
      measurements_.push_back(std::move(measurement));
    }
    ASSERT_EQ(status_, 0);
  }

  Held<orvContainer> Values() {
    std::vector<double> values(kLength);
    for (uint64_t i = 0; i < kLength; ++i) values[i] = static_cast<double>(i);
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayFloat64(container, values.data(), kLength, &status_);
    return container;
  }

  void Write(orvBulk bulk) {
    orvBulkSetValues(bulk, Values(), &status_);
    ASSERT_EQ(status_, 0);
  }

  void WriteRaw(orvBulk bulk) {
    std::vector<int16_t> values(kLength);
    for (uint64_t i = 0; i < kLength; ++i) values[i] = static_cast<int16_t>(i);
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayInt16(container, values.data(), kLength, &status_);
    orvBulkSetValues(bulk, container, &status_);
    ASSERT_EQ(status_, 0);
  }

  void SetRepresentation(orvInstance channel, std::u16string_view representation,
                         const std::vector<double>& parameters) {
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayFloat64(container, parameters.data(),
                                static_cast<uint32_t>(parameters.size()), &status_);
    orvNodeSetValue(channel, Text(u"local_columns[0].generation_parameters"), container, &status_);
    orvNodeSetScalarString(channel, Text(u"local_columns[0].sequence_representation"),
                           Text(representation), &status_);
    ASSERT_EQ(status_, 0);
  }

  struct NamedBulk {
    const char* name;
    Held<orvBulk> bulk;
  };

  int32_t status_ = 0;
  Held<orvStore> store_;
  std::vector<Held<orvInstance>> measurements_;
  std::vector<NamedBulk> bulks_;
  // The local column of the compressible-vector channel, whose generation parameters (which its
  // representation does not use) stand for a sequence attribute.
  Held<orvInstance> column_;
};

struct Range {
  uint64_t start;
  uint64_t count;
  int32_t status;
  uint64_t size;  // of the container delivered, when status is 0
};

// The channel bulks and the attribute bulk agree on every range, except a count of 0 from a start
// past the end.
const Range kRanges[] = {
    {0, 0, 0, kLength},
    {4, 6, 0, 6},
    {kLength, 0, 0, 0},
    {0, kMaxCount, ORV_STATUS_BULK_READ_FAILED, 0},
    {9, 2, ORV_STATUS_BULK_READ_FAILED, 0},
    {kLength, 1, ORV_STATUS_BULK_READ_FAILED, 0},
    {kLastStart, 1, ORV_STATUS_BULK_READ_FAILED, 0},
    {kMaxCount, kMaxCount, ORV_STATUS_BULK_READ_FAILED, 0},
    {0, kMaxCount + 1, ORV_STATUS_BULK_TOO_LARGE, 0},
    {kLastStart, ~uint64_t{0}, ORV_STATUS_BULK_TOO_LARGE, 0},
};

void ExpectRange(orvBulk bulk, const Range& range) {
  SCOPED_TRACE(std::to_string(range.start) + ", " + std::to_string(range.count));
  int32_t status = 0;
  const Held<orvContainer> values(orvBulkGetValuesSubset(bulk, range.start, range.count, &status));
  EXPECT_EQ(status, range.status);
  EXPECT_EQ(values.Get() != nullptr, range.status == 0);
  if (range.status == 0) {
    EXPECT_EQ(orvContainerSize(values, &status), range.size);
  }
}

TEST_F(BulkRangeExportsTest, RangesPastTheEndAreRefusedWithTheStatusOfTheirKind) {
  for (const NamedBulk& named : bulks_) {
    SCOPED_TRACE(named.name);
    for (const Range& range : kRanges) ExpectRange(named.bulk, range);
    ExpectRange(named.bulk, {kLength + 1, 0, ORV_STATUS_BULK_TOO_LARGE, 0});
    ExpectRange(named.bulk, {kLastStart, 0, ORV_STATUS_BULK_TOO_LARGE, 0});
  }

  Held<orvBulk> attribute(orvInstanceGetBulk(column_, Text(u"generation_parameters"), &status_));
  ASSERT_EQ(status_, 0);
  SCOPED_TRACE("attribute");
  for (const Range& range : kRanges) ExpectRange(attribute, range);
  ExpectRange(attribute, {kLength + 1, 0, ORV_STATUS_BULK_READ_FAILED, 0});
  ExpectRange(attribute, {kLastStart, 0, ORV_STATUS_BULK_READ_FAILED, 0});
}

// A computed channel has a value at every position, past its rows too; only a window that no
// container holds is refused, before anything is computed.
TEST_F(BulkRangeExportsTest, ComputedChannelsRefuseOnlyWindowsNoContainerHolds) {
  Held<orvInstance> measurement(
      orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
  Held<orvMatrix> matrix(orvInstanceGetTypedMatrix(measurement, 2, &status_));
  Held<orvInstance> channel(
      orvMatrixCreateChannel(matrix, Text(u"time"), ORV_TYPE_FLOAT64, &status_));
  SetRepresentation(channel, u"implicit_linear", {1.0, 2.0});
  orvNodeSetScalarInt64(channel, Text(u"local_columns[0].submatrix.number_of_rows"), kLength,
                        &status_);
  Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status_));
  ASSERT_EQ(status_, 0);

  const Held<orvContainer> beyond(orvBulkGetValuesSubset(bulk, kLength, 2, &status_));
  ASSERT_EQ(status_, 0);
  const double* values = orvContainerGetArrayFloat64(beyond, &status_);
  EXPECT_EQ(std::vector<double>(values, values + orvContainerSize(beyond, &status_)),
            (std::vector<double>{21.0, 23.0}));
  ExpectRange(bulk, {0, kMaxCount, ORV_STATUS_BULK_READ_FAILED, 0});
  ExpectRange(bulk, {0, kMaxCount + 1, ORV_STATUS_BULK_TOO_LARGE, 0});
  ExpectRange(bulk, {kLength + 1, 0, ORV_STATUS_BULK_READ_FAILED, 0});
}

// Type 0 has no elements to deliver: the container refuses it, as in the attribute bulk. An empty
// range still delivers an empty container.
TEST_F(BulkRangeExportsTest, TheElementlessRetrievalTypeIsAContainerError) {
  Held<orvBulk> attribute(orvInstanceGetBulk(column_, Text(u"generation_parameters"), &status_));
  ASSERT_EQ(status_, 0);
  bulks_.push_back({"attribute", std::move(attribute)});
  for (const NamedBulk& named : bulks_) {
    SCOPED_TRACE(named.name);
    int32_t status = 0;
    orvBulkSetRetrievalType(named.bulk, ORV_TYPE_NONE, &status);
    ASSERT_EQ(status, 0);
    const Held<orvContainer> all(orvBulkGetValues(named.bulk, &status));
    EXPECT_EQ(status, ORV_STATUS_CONTAINER_TYPE_MISMATCH);
    EXPECT_EQ(all.Get(), nullptr);
    status = 0;
    const Held<orvContainer> some(orvBulkGetValuesSubset(named.bulk, 2, 3, &status));
    EXPECT_EQ(status, ORV_STATUS_CONTAINER_TYPE_MISMATCH);
    status = 0;
    const Held<orvContainer> none(orvBulkGetValuesSubset(named.bulk, kLength, 0, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(orvContainerSize(none, &status), 0U);

    orvBulkSetRetrievalType(named.bulk, ORV_TYPE_FLOAT64, &status);
    const Held<orvContainer> again(orvBulkGetValuesSubset(named.bulk, 9, 1, &status));
    EXPECT_EQ(status, 0) << "the refusals left the bulk as it was";
    EXPECT_EQ(orvContainerSize(again, &status), 1U);
  }
}

}  // namespace
}  // namespace hv::orv::test
