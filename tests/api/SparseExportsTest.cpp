// Measurements whose channels were sampled at different instants, built and read as a C client
// does: each submatrix has its own time column, and the channels read as one table over the
// merged instants, with no value (flag 0) where a channel has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/IContainer.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A row with this flag on a channel's column writes nothing to the merged channel: its position
// keeps the value of an earlier row at the same instant, or has none.
constexpr int16_t kInvalidRow = 14;

// Cuts each UTF-16 unit down to one char, so only ASCII text comes through whole. Used for failure
// messages only.
std::string Narrow(std::u16string_view text) { return {text.begin(), text.end()}; }

/// What a bulk read delivered.
struct Column {
  std::vector<double> values;
  // As long as `values`: ColumnOf sizes both to the container, so one index serves the two.
  std::vector<uint16_t> flags;
};

// Builds a measurement step by step in a fresh store and reads it back through a matrix. The
// helpers share `status_` and do not reset it, so the tests give a call that is expected to fail a
// status variable of its own; otherwise the next helper's check would fail too.
class SparseExportsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    store_ = NewRwfStore("sparse.rwf", status_);
    ASSERT_EQ(status_, 0);
    model_ = Held<orvModel>(orvStoreGetModel(store_, &status_));
    measurement_ = Held<orvInstance>(
        orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
    ASSERT_EQ(status_, 0);
    // Comes last, since NewChannel adds the channel to `measurement_`.
    time_ = NewChannel(u"time");
  }

  // The channel belongs to whatever `measurement_` holds at the time. A test that replaces the
  // measurement therefore has to make a new `time_` as well, or its time columns would go to the
  // former one.
  Held<orvInstance> NewChannel(std::u16string_view name) {
    Held<orvInstance> channel(
        orvInstanceCreateChild(measurement_, Text(u"measurement_quantities"), &status_));
    orvNodeSetScalarString(channel, Text(u"name"), Text(name), &status_);
    EXPECT_EQ(status_, 0);
    return channel;
  }

  // The row count is stored as given and not compared with the columns, which lets
  // BadInputGetsAStatus ask for -1 rows or for more rows than there are values.
  Held<orvInstance> NewSubmatrix(int64_t rows) {
    Held<orvInstance> submatrix(
        orvInstanceCreateChild(measurement_, Text(u"submatrices"), &status_));
    orvNodeSetScalarInt64(submatrix, Text(u"number_of_rows"), rows, &status_);
    EXPECT_EQ(status_, 0);
    return submatrix;
  }

  /// A new local column of the channel in the submatrix; stored values go into a new value
  /// sequence of `sequenceEntity` unless there are none.
  Held<orvInstance> NewColumn(orvInstance channel, orvInstance submatrix,
                              const std::vector<double>& values, bool independent = false,
                              std::u16string_view representation = u"explicit",
                              std::u16string_view sequenceEntity = u"double_sequence") {
    // A column ties one channel to one submatrix: it is a child of the channel and refers to the
    // submatrix. A channel without a column in some submatrix has no values at the instants that
    // only this submatrix has.
    Held<orvInstance> column(orvInstanceCreateChild(channel, Text(u"local_columns"), &status_));
    orvNodeSetInstance(column, Text(u"submatrix"), submatrix, &status_);
    orvNodeSetScalarInt16(column, Text(u"independent"), independent ? 1 : 0, &status_);
    orvNodeSetScalarString(column, Text(u"sequence_representation"), Text(representation),
                           &status_);
    EXPECT_EQ(status_, 0);
    // With no values the column gets no sequence at all, not an empty one. Generated instants need
    // none, and a test can then attach a time or text sequence, or keep the handle of the sequence
    // to change it later.
    if (!values.empty()) SetValues(NewSequence(column, sequenceEntity), values);
    return column;
  }

  // The entity is named because the same relation `values` takes double, time and string sequences
  // in these tests.
  Held<orvInstance> NewSequence(orvInstance column, std::u16string_view entityName) {
    Held<orvEntity> entity(orvModelGetEntity(model_, Text(entityName), &status_));
    Held<orvInstance> sequence(
        orvInstanceCreateConcreteChild(column, Text(u"values"), entity, &status_));
    EXPECT_EQ(status_, 0);
    return sequence;
  }

  void SetValues(orvInstance sequence, const std::vector<double>& values) {
    SetAttribute(sequence, u"values", values);
  }

  // Returns nothing because ASSERT_EQ can only be used in a void function; a failure there leaves
  // this helper, not the calling test.
  void SetAttribute(orvInstance instance, std::u16string_view name,
                    const std::vector<double>& values) {
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayFloat64(container, values.data(), static_cast<uint32_t>(values.size()),
                                &status_);
    orvNodeSetValue(instance, Text(name), container, &status_);
    ASSERT_EQ(status_, 0);
  }

  // One flag per row. They are set on the column itself, while the values sit in its sequence.
  void SetFlags(orvInstance column, const std::vector<int16_t>& flags) {
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayInt16(container, flags.data(), static_cast<uint32_t>(flags.size()),
                              &status_);
    orvNodeSetValue(column, Text(u"flags"), container, &status_);
    ASSERT_EQ(status_, 0);
  }

  // Call this once the columns are in place. The merged axis is built here, which is why bad
  // instants already fail this call, and instants changed later do not join it.
  Held<orvMatrix> Matrix() {
    Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement_, &status_));
    // The message is fetched with a status of its own, so that `status_` still holds the result of
    // the call being checked.
    int32_t status = 0;
    EXPECT_EQ(status_, 0) << Narrow(Text::Adopt(orvGetUserMessage(&status)).Value());
    EXPECT_EQ(orvMatrixGetMatrixType(matrix, &status_), 1);
    return matrix;
  }

  Held<orvBulk> BulkOf(orvMatrix matrix, std::u16string_view channel) {
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(channel), &status_));
    int32_t status = 0;
    EXPECT_EQ(status_, 0) << Narrow(Text::Adopt(orvGetUserMessage(&status)).Value());
    return bulk;
  }

  /// The values and flags of a container handle.
  static Column ColumnOf(orvContainer handle) {
    int32_t status = 0;
    Column read;
    const uint32_t n = orvContainerSize(handle, &status);
    read.values.resize(n);
    // Skipped for an empty container, since `data()` of an empty vector may be null.
    if (n > 0) orvContainerCopyToArrayFloat64(handle, read.values.data(), &status);
    EXPECT_EQ(status, 0);
    // The C interface has no flag reads: the flags are the container's own.
    auto* container = reinterpret_cast<IContainer*>(handle);
    // The handle is the IContainer pointer itself, hence the cast. A null array is read as "each
    // row is valid", so the flags start out valid and are replaced only when there is an array.
    const uint16_t* flags = container->GetArrayFlag();
    read.flags.assign(n, ORV_FLAG_VALID);
    if (flags != nullptr) read.flags.assign(flags, flags + n);
    return read;
  }

  // A failed read gives an empty column, so that ExpectColumn then stops at the size check instead
  // of comparing leftovers.
  Column Read(orvBulk bulk) {
    Held<orvContainer> values(orvBulkGetValues(bulk, &status_));
    EXPECT_EQ(status_, 0);
    return status_ == 0 ? ColumnOf(values) : Column{};
  }

  /// The status of reading the whole bulk.
  int32_t ReadStatus(orvBulk bulk) {
    // Kept apart from `status_`, so that a read meant to fail does not upset later checks.
    int32_t status = 0;
    Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    return status;
  }

  int32_t status_ = 0;
  // Declared before the handles taken from it: members are destroyed in reverse order, so the
  // fixture lets go of the store after the model, the measurement and the time channel.
  Held<orvStore> store_;
  Held<orvModel> model_;
  Held<orvInstance> measurement_;
  Held<orvInstance> time_;
};

/// Equal as bits where a value is expected, NaN where none is.
void ExpectColumn(const Column& read, const std::vector<std::optional<double>>& expected) {
  // Has to stop here on a mismatch, because the loop indexes `read` by the expected size.
  ASSERT_EQ(read.values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i].has_value()) {
      EXPECT_EQ(read.values[i], expected[i].value_or(kNaN)) << "row " << i;
      EXPECT_EQ(read.flags[i], ORV_FLAG_VALID) << "row " << i;
    } else {
      // NaN compares unequal even to itself, so EXPECT_EQ could not find it. The flag is checked
      // as well, since that is what marks the position as having no value.
      EXPECT_TRUE(std::isnan(read.values[i])) << "row " << i << ": " << read.values[i];
      EXPECT_EQ(read.flags[i], 0) << "row " << i;
    }
  }
}

TEST_F(SparseExportsTest, TwoSubmatricesMergeOnTheirInstants) {
  Held<orvInstance> both = NewChannel(u"both");
  Held<orvInstance> first = NewChannel(u"first");
  Held<orvInstance> a = NewSubmatrix(3);
  Held<orvInstance> b = NewSubmatrix(3);
  NewColumn(time_, a, {0, 1, 2}, true);
  NewColumn(both, a, {10, 11, 12});
  NewColumn(first, a, {20, 21, 22});
  NewColumn(time_, b, {1.5, 2, 3}, true);
  NewColumn(both, b, {30, 31, 32});

  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> time = BulkOf(matrix, u"time");
  EXPECT_EQ(orvBulkGetType(time, &status_), static_cast<uint32_t>(ORV_TYPE_FLOAT64));
  // Six stored instants give five positions, because 2 is in both submatrices.
  EXPECT_EQ(orvBulkSize64(time, &status_), 5U);
  ExpectColumn(Read(time), {0.0, 1.0, 1.5, 2.0, 3.0});
  // Position 3 (instant 2) is in both: the later submatrix wins.
  ExpectColumn(Read(BulkOf(matrix, u"both")), {10.0, 11.0, 30.0, 31.0, 32.0});
  // Only the first submatrix has a column for this channel. Its rows at 0, 1 and 2 land on
  // positions 0, 1 and 3; positions 2 and 4 are the instants 1.5 and 3, which only the other
  // submatrix has.
  ExpectColumn(Read(BulkOf(matrix, u"first")), {20.0, 21.0, std::nullopt, 22.0, std::nullopt});

  Held<orvBulk> partial = BulkOf(matrix, u"first");
  // Single reads count in merged positions, not in stored rows: the value 22 is row 2 of its
  // column but position 3 here.
  EXPECT_EQ(orvBulkScalarGetScalarFlag(partial, 2, &status_), 0);
  EXPECT_EQ(orvBulkScalarGetScalarFlag(partial, 3, &status_), ORV_FLAG_VALID);
  EXPECT_EQ(orvBulkScalarGetScalarFloat64(partial, 3, &status_), 22.0);
  EXPECT_EQ(status_, 0);
}

TEST_F(SparseExportsTest, GeneratedInstantsAndFlaggedRows) {
  Held<orvInstance> signal = NewChannel(u"signal");
  Held<orvInstance> a = NewSubmatrix(4);
  Held<orvInstance> b = NewSubmatrix(2);
  // Implicit: 0, 0.5, 1, 1.5.
  Held<orvInstance> implicit = NewColumn(time_, a, {}, true, u"implicit_linear");
  // Start and step. No instants are stored, so the number to generate, 4, can only come from the
  // submatrix's row count.
  SetAttribute(implicit, u"generation_parameters", {0.0, 0.5});
  Held<orvInstance> values = NewColumn(signal, a, {1, 2, 3, 4});
  // The flag is on the signal's column and not on the time column, so the instant 0.5 stays on the
  // axis and only the signal lacks a value there.
  SetFlags(values, {15, kInvalidRow, 15, 15});
  // Raw linear: 10 + 2 * {0, 1}.
  Held<orvInstance> raw = NewColumn(time_, b, {0, 1}, true, u"raw_linear");
  SetAttribute(raw, u"generation_parameters", {10.0, 2.0});
  NewColumn(signal, b, {5, 6});

  Held<orvMatrix> matrix = Matrix();
  ExpectColumn(Read(BulkOf(matrix, u"time")), {0.0, 0.5, 1.0, 1.5, 10.0, 12.0});
  // The invalid row writes nothing and shifts nothing.
  ExpectColumn(Read(BulkOf(matrix, u"signal")), {1.0, std::nullopt, 3.0, 4.0, 5.0, 6.0});
}

// Random submatrices against a plain merge: instants repeat within and across submatrices, come
// in any order, and some are missing; values and flags are random too.
TEST_F(SparseExportsTest, RandomSubmatricesMatchAPlainMerge) {
  struct Shape {
    int submatrices;
    int maxRows;
    int instants;  // instants are drawn from 0 .. instants-1, in quarters
  };
  // Each shape has at least two submatrices, as a single one is not merged. Few instants for many
  // rows force repeats: up to 30 rows over 8 instants in the last shape, against up to 40 over 200
  // in the third, where most positions are reached by few rows.
  const Shape shapes[] = {{2, 5, 4}, {3, 20, 12}, {5, 40, 200}, {4, 1, 3}, {6, 30, 8}};
  // The fixed seed repeats the same data from run to run, so a failing shape can be looked at
  // again.
  std::mt19937 random(20240611);
  int shapeNumber = 0;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE("shape " + std::to_string(shapeNumber));
    // A new measurement keeps the submatrices of earlier shapes out of this matrix, and the time
    // channel has to be made anew with it.
    measurement_ = Held<orvInstance>(
        orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
    time_ = NewChannel(u"time");
    const std::vector<std::u16string> names = {u"a", u"b", u"c"};
    std::vector<Held<orvInstance>> channels;
    channels.reserve(names.size());
    for (const std::u16string& name : names) channels.push_back(NewChannel(name));

    std::vector<double> axis;
    // For each channel, what a plain merge leaves at an instant. A missing key means that no row
    // wrote there, an empty optional that the last row to write had NaN; both must read as no
    // value.
    std::vector<std::map<double, std::optional<double>>> expected(names.size());
    for (int s = 0; s < shape.submatrices; ++s) {
      // At least one row, because NewColumn leaves out the sequence when the list is empty.
      const int rows = std::uniform_int_distribution<>(1, shape.maxRows)(random);
      Held<orvInstance> submatrix = NewSubmatrix(rows);
      std::vector<double> instants(static_cast<std::size_t>(rows));
      for (double& t : instants) {
        // Quarters are exact in binary, so equal draws, such as 3 * 0.25 = 0.75, are the same
        // double and meet as one map key and one axis position.
        t = std::uniform_int_distribution<>(0, shape.instants - 1)(random) * 0.25;
        if (std::uniform_int_distribution<>(0, 15)(random) == 0) t = kNaN;  // no instant
      }
      NewColumn(time_, submatrix, instants, true);
      // NaN must stay off the axis: it has no place in the order that std::sort relies on, and the
      // merged axis is expected to leave it out too.
      for (double t : instants) {
        if (!std::isnan(t)) axis.push_back(t);
      }
      for (std::size_t c = 0; c < names.size(); ++c) {
        // "a" is in every submatrix, the others in the first and then now and then.
        if (c > 0 && s > 0 && std::uniform_int_distribution<>(0, 1)(random) == 0) continue;
        std::vector<double> values(static_cast<std::size_t>(rows));
        std::vector<int16_t> flags(static_cast<std::size_t>(rows), ORV_FLAG_VALID);
        for (std::size_t r = 0; r < values.size(); ++r) {
          values[r] = std::uniform_real_distribution<>(-1e6, 1e6)(random);
          if (std::uniform_int_distribution<>(0, 9)(random) == 0) values[r] = kNaN;
          if (std::uniform_int_distribution<>(0, 7)(random) == 0) flags[r] = kInvalidRow;
        }
        Held<orvInstance> column = NewColumn(channels[c], submatrix, values);
        SetFlags(column, flags);
        // Replays the rows in stored order, submatrix after submatrix, so that the last one at an
        // instant wins, within a submatrix as well as across them. A skipped row leaves what an
        // earlier one wrote.
        for (std::size_t r = 0; r < values.size(); ++r) {
          if (std::isnan(instants[r]) || flags[r] == kInvalidRow) continue;
          // A NaN value under a valid flag still writes: 3.5 at instant 0.5 followed by NaN at 0.5
          // ends as no value, whereas a row with the invalid flag would leave the 3.5.
          expected[c][instants[r]] =
              std::isnan(values[r]) ? std::nullopt : std::optional<double>(values[r]);
        }
      }
    }
    std::sort(axis.begin(), axis.end());
    // Removes equal neighbours only, so it depends on the sort before it: 0.5, 0.25, 0.5 becomes
    // 0.25, 0.5.
    axis.erase(std::unique(axis.begin(), axis.end()), axis.end());

    Held<orvMatrix> matrix = Matrix();
    std::vector<std::optional<double>> expectedAxis(axis.begin(), axis.end());
    ExpectColumn(Read(BulkOf(matrix, u"time")), expectedAxis);
    for (std::size_t c = 0; c < names.size(); ++c) {
      std::vector<std::optional<double>> column;
      for (double t : axis) {
        const auto found = expected[c].find(t);
        column.push_back(found == expected[c].end() ? std::nullopt : found->second);
      }
      ExpectColumn(Read(BulkOf(matrix, names[c])), column);
    }
    ++shapeNumber;
  }
}

TEST_F(SparseExportsTest, RowsWithoutOrOffTheAxisWriteNothing) {
  Held<orvInstance> signal = NewChannel(u"signal");
  Held<orvInstance> a = NewSubmatrix(2);
  Held<orvInstance> b = NewSubmatrix(2);
  NewColumn(time_, a, {0, 1}, true);
  NewColumn(signal, a, {7, 8});
  // Made without values so that the test holds the sequence itself and can change the instants
  // after the matrix exists.
  Held<orvInstance> laterTime = NewColumn(time_, b, {}, true);
  Held<orvInstance> instants = NewSequence(laterTime, u"double_sequence");
  SetValues(instants, {kNaN, 1});
  // 99 is on the row without an instant and 9 on instant 1, where it replaces the 8 of the first
  // submatrix.
  NewColumn(signal, b, {99, 9});

  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> bulk = BulkOf(matrix, u"signal");
  // The row without instant must not land on position 0.
  ExpectColumn(Read(bulk), {7.0, 9.0});

  // Instants changed after the axis was built: the row at 5 has no place on it.
  SetValues(instants, {5, 1});
  // 99 now belongs to instant 5, which the axis of 0 and 1 lacks, while 9 is still at 1, so the
  // result stays the same.
  ExpectColumn(Read(bulk), {7.0, 9.0});
}

TEST_F(SparseExportsTest, RangesAndRetrievalTypes) {
  Held<orvInstance> signal = NewChannel(u"signal");
  Held<orvInstance> a = NewSubmatrix(3);
  Held<orvInstance> b = NewSubmatrix(2);
  NewColumn(time_, a, {0, 1, 2}, true);
  NewColumn(signal, a, {12.9, -12.9, 1e6});
  // The second submatrix adds instants but no signal, so the bulk has five positions with values
  // on the first three only.
  NewColumn(time_, b, {3, 4}, true);

  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> bulk = BulkOf(matrix, u"signal");
  {
    // A count of 0 means up to the end: from position 1 of 5 that is four rows.
    Held<orvContainer> tail(orvBulkGetValuesSubset(bulk, 1, 0, &status_));
    ExpectColumn(ColumnOf(tail), {-12.9, 1e6, std::nullopt, std::nullopt});
    // Rows 3 to 6 are asked for and only 3 and 4 exist. The full count comes back, and the two
    // rows beyond the end have no value, like the two before them.
    Held<orvContainer> beyond(orvBulkGetValuesSubset(bulk, 3, 4, &status_));
    ExpectColumn(ColumnOf(beyond), {std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // A start equal to the size is still accepted and gives an empty container; one further, at 6,
    // is refused below.
    Held<orvContainer> atEnd(orvBulkGetValuesSubset(bulk, 5, 0, &status_));
    EXPECT_EQ(orvContainerSize(atEnd, &status_), 0U);
    ASSERT_EQ(status_, 0);
  }
  struct Refused {
    uint64_t start;
    uint64_t count;
    int32_t status;
  };
  // Start 6 is past the five positions and refused even with count 0. The last case also covers
  // wrap-around: 1 plus the largest 64-bit count is 0, so a check of the sum alone would let it
  // through.
  for (const Refused& refused :
       {Refused{6, 0, ORV_STATUS_BULK_READ_FAILED}, Refused{6, 1, ORV_STATUS_BULK_READ_FAILED},
        // Rows past the end have no value, but no container holds this many.
        Refused{0, std::numeric_limits<int32_t>::max(), ORV_STATUS_BULK_READ_FAILED},
        Refused{0, uint64_t{1} << 40, ORV_STATUS_BULK_TOO_LARGE},
        Refused{1, ~uint64_t{0}, ORV_STATUS_BULK_TOO_LARGE}}) {
    int32_t status = 0;
    Held<orvContainer> none(orvBulkGetValuesSubset(bulk, refused.start, refused.count, &status));
    EXPECT_EQ(status, refused.status) << refused.start << " " << refused.count;
    EXPECT_EQ(none.Get(), nullptr);
  }

  // Integers: truncated toward zero, and refused where the value does not fit.
  EXPECT_EQ(orvBulkScalarGetScalarInt16(bulk, 0, &status_), 12);
  // Truncation gives -12, where rounding down would give -13.
  EXPECT_EQ(orvBulkScalarGetScalarInt16(bulk, 1, &status_), -12);
  EXPECT_EQ(status_, 0);
  int32_t status = 0;
  // 1e6 is above the 16-bit limit of 32767. The same position reads well as a 32-bit integer just
  // below.
  orvBulkScalarGetScalarInt16(bulk, 2, &status);
  EXPECT_EQ(status, ORV_STATUS_BULK_READ_FAILED);
  status = 0;
  EXPECT_EQ(orvBulkScalarGetScalarInt32(bulk, 2, &status), 1000000);
  // A position without a value is no error: the status stays 0 and the number returned is a
  // filler, so only the flag tells it from data.
  EXPECT_EQ(orvBulkScalarGetScalarInt16(bulk, 3, &status), -32767) << "no value";
  EXPECT_EQ(status, 0);
  orvBulkScalarGetScalarFloat64(bulk, 5, &status);
  EXPECT_EQ(status, ORV_STATUS_BULK_READ_FAILED) << "an index beyond the end";

  // Applies to the reads of this bulk that follow, so the container arrives as 32-bit integers and
  // not as the stored doubles.
  orvBulkSetRetrievalType(bulk, ORV_TYPE_INT32, &status_);
  Held<orvContainer> whole(orvBulkGetValues(bulk, &status_));
  ASSERT_EQ(status_, 0);
  // Has to hold before the raw array is read as int32_t.
  ASSERT_EQ(orvContainerGetType(whole, &status_), static_cast<uint32_t>(ORV_TYPE_INT32));
  const int32_t* numbers = orvContainerGetArrayInt32(whole, &status_);
  // The last two entries are the 32-bit filler for positions without a value; the flag check below
  // shows that the fourth is not data.
  EXPECT_EQ(std::vector<int32_t>(numbers, numbers + 5),
            (std::vector<int32_t>{12, -12, 1000000, 1234567890, 1234567890}));
  EXPECT_EQ(reinterpret_cast<IContainer*>(whole.Get())->GetArrayFlag()[3], 0);
  orvBulkSetRetrievalType(bulk, ORV_TYPE_INT16, &status_);
  // One value that does not fit fails the whole read, although the others would fit.
  EXPECT_EQ(ReadStatus(bulk), ORV_STATUS_BULK_READ_FAILED) << "1e6 does not fit";
  status = 0;
  orvBulkSetRetrievalType(bulk, ORV_TYPE_ENUM, &status);
  EXPECT_EQ(status, ORV_STATUS_TYPE_NOT_ALLOWED);
}

TEST_F(SparseExportsTest, TimeAndTextChannelsKeepTheirType) {
  Held<orvInstance> when = NewChannel(u"when");
  Held<orvInstance> label = NewChannel(u"label");
  Held<orvInstance> a = NewSubmatrix(2);
  Held<orvInstance> b = NewSubmatrix(1);
  NewColumn(time_, a, {0, 1}, true);
  NewColumn(time_, b, {0.5}, true);
  const std::vector<orvTime> times = {{0, 3600}, {1U << 31, -7200}};
  // Created without values, because NewColumn can only fill a sequence from doubles; the time and
  // text sequences are attached by hand.
  Held<orvInstance> whenColumn = NewColumn(when, a, {});
  Held<orvContainer> timeValues(orvCreateContainer(&status_));
  orvContainerSetArrayTime(timeValues, times.data(), 2, &status_);
  orvNodeSetValue(NewSequence(whenColumn, u"time_sequence"), Text(u"values"), timeValues, &status_);
  Held<orvInstance> labelColumn = NewColumn(label, b, {});
  orvNodeSetScalarString(NewSequence(labelColumn, u"string_sequence"), Text(u"values"),
                         Text(u"middle"), &status_);
  ASSERT_EQ(status_, 0);

  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> whenBulk = BulkOf(matrix, u"when");
  EXPECT_EQ(orvBulkGetType(whenBulk, &status_), static_cast<uint32_t>(ORV_TYPE_TIME));
  Held<orvContainer> read(orvBulkGetValues(whenBulk, &status_));
  ASSERT_EQ(status_, 0);
  ASSERT_EQ(orvContainerGetType(read, &status_), static_cast<uint32_t>(ORV_TYPE_TIME));
  const orvTime* got = orvContainerGetArrayTime(read, &status_);
  EXPECT_EQ(got[0].seconds, times[0].seconds);
  // The merged instants are 0, 0.5 and 1. The second time was stored at instant 1, so it is at
  // position 2, and position 1 belongs to the label alone.
  EXPECT_EQ(got[2].seconds, times[1].seconds);
  EXPECT_EQ(reinterpret_cast<IContainer*>(read.Get())->GetArrayFlag()[1], 0);

  Held<orvBulk> labelBulk = BulkOf(matrix, u"label");
  EXPECT_EQ(orvBulkGetType(labelBulk, &status_), static_cast<uint32_t>(ORV_TYPE_STRING));
  EXPECT_EQ(Text::Adopt(orvBulkScalarGetScalarString(labelBulk, 1, &status_)).Value(), u"middle");
  EXPECT_EQ(orvBulkScalarGetScalarFlag(labelBulk, 0, &status_), 0);
  EXPECT_EQ(status_, 0);
}

TEST_F(SparseExportsTest, WritesAreRefusedAndChannelsCannotBeMade) {
  Held<orvInstance> a = NewSubmatrix(1);
  Held<orvInstance> b = NewSubmatrix(1);
  NewColumn(time_, a, {0}, true);
  NewColumn(NewChannel(u"signal"), a, {5});
  // The second submatrix is what makes this a merged matrix. With one, the bulk is the channel's
  // own column and takes writes, as OneSubmatrixGivesTheChannelsOwnColumn shows.
  NewColumn(time_, b, {1}, true);
  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> bulk = BulkOf(matrix, u"time");
  Held<orvContainer> values(orvCreateContainer(&status_));
  orvContainerSetScalarFloat64(values, 1.0, &status_);
  int32_t status = 0;
  orvBulkSetValues(bulk, values, &status);
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  // Reset because it still holds the refusal before it, which would otherwise pass for the result
  // of the next call.
  status = 0;
  orvBulkScalarSetScalarFloat64(bulk, 0, 2.0, &status);
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  status = 0;
  orvBulkSetUnitString(bulk, Text(u"s"), &status);
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  // The refused writes must have left the values as they were.
  ExpectColumn(Read(bulk), {0.0, 1.0});

  status = 0;
  Held<orvInstance> none(orvMatrixCreateChannel(matrix, Text(u"new"), ORV_TYPE_FLOAT64, &status));
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  status = 0;
  Held<orvInstance> found(
      orvMatrixGetOrCreateChannel(matrix, Text(u"TIME"), ORV_TYPE_FLOAT64, &status));
  // The name is matched without regard to case, and the channel that exists comes back as the same
  // handle, so nothing had to be created.
  EXPECT_EQ(found.Get(), time_.Get());
  Held<orvInstance> missing(
      orvMatrixGetOrCreateChannel(matrix, Text(u"new"), ORV_TYPE_FLOAT64, &status));
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  // The refused call must not leave a half-made channel behind.
  EXPECT_EQ(orvMatrixDoesChannelExist(matrix, Text(u"new"), &status), 0);
  status = 0;
  orvMatrixDeleteChannel(matrix, time_, &status);
  EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);

  // Only a measurement has such a matrix, and only quantities of this measurement have bulks.
  status = 0;
  Held<orvMatrix> ofChannel(orvInstanceGetTypedMatrix(time_, 1, &status));
  EXPECT_EQ(status, ORV_STATUS_NOT_A_MEASUREMENT);
  EXPECT_EQ(ofChannel.Get(), nullptr);
  status = 0;
  Held<orvBulk> ofMeasurement(orvMatrixGetBulk(matrix, measurement_, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_CHANNEL);
  Held<orvInstance> other(
      orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
  // A real quantity in the same store, but of another measurement, so the refusal has to come from
  // whose it is and not from its kind.
  Held<orvInstance> stranger(
      orvInstanceCreateChild(other, Text(u"measurement_quantities"), &status_));
  status = 0;
  Held<orvBulk> ofStranger(orvMatrixGetBulk(matrix, stranger, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_CHANNEL);
}

TEST_F(SparseExportsTest, OneSubmatrixGivesTheChannelsOwnColumn) {
  Held<orvInstance> signal = NewChannel(u"signal");
  Held<orvInstance> a = NewSubmatrix(3);
  NewColumn(time_, a, {2, 0, 1}, true);
  NewColumn(signal, a, {5, 6, 7});
  Held<orvMatrix> matrix = Matrix();
  // Stored order, not merged: the bulk is the channel's own and can be written.
  Held<orvBulk> bulk = BulkOf(matrix, u"time");
  // Merging would have sorted these to 0, 1, 2.
  ExpectColumn(Read(bulk), {2.0, 0.0, 1.0});
  orvBulkScalarSetScalarFloat64(bulk, 0, 3.0, &status_);
  EXPECT_EQ(status_, 0);
}

TEST_F(SparseExportsTest, DeletedOrRolledBackInstancesAreReportedNotRead) {
  Held<orvInstance> signal = NewChannel(u"signal");
  Held<orvInstance> a = NewSubmatrix(1);
  NewColumn(time_, a, {0}, true);
  NewColumn(signal, a, {1});
  // The first submatrix is made before this step and the other two after it, so the rollback takes
  // away only the later two.
  const uint32_t step = orvStoreBeginTransaction(store_, &status_);
  Held<orvInstance> b = NewSubmatrix(1);
  NewColumn(time_, b, {1}, true);
  NewColumn(signal, b, {2});
  Held<orvInstance> c = NewSubmatrix(1);
  NewColumn(time_, c, {2}, true);
  NewColumn(signal, c, {3});

  Held<orvMatrix> matrix = Matrix();
  Held<orvBulk> bulk = BulkOf(matrix, u"signal");
  Held<orvBulk> time = BulkOf(matrix, u"time");
  ExpectColumn(Read(bulk), {1.0, 2.0, 3.0});

  orvInstanceDeleteInstance(c, &status_);
  ASSERT_EQ(status_, 0);
  // One deleted submatrix is enough: the read reports it and does not deliver the values of the
  // two that remain.
  EXPECT_EQ(ReadStatus(bulk), ORV_STATUS_INSTANCE_DELETED);

  orvStoreRollbackTransaction(store_, step, &status_);
  ASSERT_EQ(status_, 0);
  // The rollback undoes the creation of the second and third submatrix. The bulk was built with
  // them and goes on reporting that, rather than shrinking to the first.
  EXPECT_EQ(ReadStatus(bulk), ORV_STATUS_INSTANCE_DELETED);
  EXPECT_EQ(ReadStatus(time), 0) << "the axis is the loader's own";
  int32_t status = 0;
  // Position 0 comes from the first submatrix, which is still there, yet a single read is refused
  // like a read of the whole bulk.
  orvBulkScalarGetScalarFloat64(bulk, 0, &status);
  EXPECT_EQ(status, ORV_STATUS_INSTANCE_DELETED);
}

TEST_F(SparseExportsTest, BadInputGetsAStatus) {
  // The three statuses belong to successive calls: get the matrix, get the bulk, read it. The loop
  // stops at the first that is not 0, so the zeros after it in a row are not checked.
  struct Case {
    const char* what;
    int64_t rows;  // of the second submatrix
    std::vector<double> instants;
    std::vector<double> values;  // empty: no value sequence
    bool quantityColumn;
    int32_t matrixStatus;
    int32_t bulkStatus;
    int32_t readStatus;
  };
  // Instants are needed to build the axis, so faults in them show when the matrix is made. A
  // missing column shows when the bulk is asked for, and missing or too few values only when it is
  // read.
  const std::vector<Case> cases = {
      {"negative row count", -1, {1}, {2}, true, ORV_STATUS_DATA_ACCESS_FAILED, 0, 0},
      {"more rows than instants", 3, {1, 2}, {2, 3, 4}, true, ORV_STATUS_DATA_ACCESS_FAILED, 0, 0},
      {"instants without sequence", 1, {}, {2}, true, ORV_STATUS_DATA_ACCESS_FAILED, 0, 0},
      {"more rows than values", 2, {1, 2}, {2}, true, 0, 0, ORV_STATUS_DATA_ACCESS_FAILED},
      {"values without sequence", 1, {1}, {}, true, 0, 0, ORV_STATUS_DATA_ACCESS_FAILED},
      {"channel without column", 1, {1}, {}, false, 0, ORV_STATUS_DATA_ACCESS_FAILED, 0},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.what);
    // Starts over for each case, so that the bad submatrix of one cannot fail the matrix of the
    // next.
    measurement_ = Held<orvInstance>(
        orvStoreCreateInstanceByEntityName(store_, Text(u"measurement"), &status_));
    time_ = NewChannel(u"time");
    Held<orvInstance> signal = NewChannel(u"signal");
    Held<orvInstance> a = NewSubmatrix(1);
    NewColumn(time_, a, {0}, true);
    // The signal gets no column in the first submatrix, so in the case without a quantity column
    // it has none anywhere.
    NewColumn(NewChannel(u"other"), a, {9});
    Held<orvInstance> b = NewSubmatrix(bad.rows);
    NewColumn(time_, b, bad.instants, true);
    if (bad.quantityColumn) NewColumn(signal, b, bad.values);

    int32_t status = 0;
    Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement_, &status));
    EXPECT_EQ(status, bad.matrixStatus);
    if (status != 0) continue;
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"signal"), &status));
    EXPECT_EQ(status, bad.bulkStatus);
    if (status != 0) continue;
    EXPECT_EQ(ReadStatus(bulk), bad.readStatus);
  }
}

}  // namespace
}  // namespace hv::orv::test
