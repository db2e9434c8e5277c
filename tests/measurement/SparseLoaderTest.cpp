// The loaders of measurements whose channels lie in submatrices: a channel's own local column in
// stored order, and the merge of several submatrices on their independent values, read straight
// through the loader as the bulks read it.
#include "measurement/SparseLoader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "measurement/SparseFixture.hpp"
#include "measurement/SparseLoaderSorted.hpp"
#include "orv/Status.hpp"

namespace hv::orv::test {
namespace {

using Rows = std::map<uint32_t, double>;

// NaN compares unequal even to itself, so a map of expected rows can never hold it; the tests
// expect kNone there or ask std::isnan instead.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
/// A Float64 no-value that is a number, as a store may be set up to use.
constexpr double kMarker = 9.9e34;

// Each test starts with an empty measurement, fills it with channels and submatrices, and then
// creates a loader from it. What a loader is depends on the columns present when it is created, so
// a test that changes the structure asks for a new one.
class SparseLoaderTest : public SparseTest {
 protected:
  void SetUp() override { measurement_ = NewMeasurement(); }

  /// A channel in a submatrix of its own, without independent column.
  ToInstDa* Alone(std::u16string_view name, const std::vector<double>& values,
                  std::u16string_view representation = u"explicit",
                  const std::vector<double>& parameters = {}) {
    // The submatrix gets as many rows as there are values, so the stored sequence and the row
    // count agree. A submatrix for each channel lets channels of different lengths stand side by
    // side in one measurement.
    ToInstDa* quantity = NewQuantity(measurement_, name);
    // Each call overwrites column_, so flags meant for this channel have to be set before the next
    // call of Alone.
    column_ = NewColumn(quantity, NewSubmatrix(measurement_, static_cast<int64_t>(values.size())),
                        values, false, representation, parameters);
    return quantity;
  }

  // A fresh sink for each read keeps rows of an earlier read out of the result. A row that the
  // loader does not write is missing from the map, so comparing maps also checks which rows were
  // skipped.
  Rows ReadRows(sparsematrix::ILoader& loader, ToInstDa* quantity) {
    RecordingSink sink;
    Read(loader, quantity, sink);
    return sink.doubles;
  }

  /// The code of the failure of describing and reading the quantity's column.
  int32_t ReadFailure(sparsematrix::ILoader& loader, ToInstDa* quantity) {
    // The sink is discarded, as the failure code is all that counts; describing and reading share
    // one call, so either step may raise it.
    RecordingSink sink;
    return FailureOf([&] { Read(loader, quantity, sink); }).code;
  }

  // Replaces the no-values that the data cache tests against: kMarker now means no value, and NaN
  // becomes an ordinary stored number. The tests call it before they store anything or create a
  // loader.
  void UseNumericMarkers() {
    Converter().noValueDouble = kMarker;
    Converter().noValueFloat = 1e30F;
  }

  ToInstDa* measurement_ = nullptr;
  ToInstDa* column_ = nullptr;  // the last one made by `Alone`
};

// Traces single columns without an independent channel. The whole number 1234567890.0 and NaN read
// as kNone, while 1234567890.5 survives, so the comparison must not drop the fraction first.
TEST_F(SparseLoaderTest, OwnColumnKeepsStoredOrderFlagsAndNoValues) {
  // Only the markers themselves are no values; nothing outside Int32 is narrowed to test it.
  ToInstDa* markers = Alone(u"markers", {1234567890.5, 1234567890.0, 1e300, -1e300, 3e38, kNaN, 7});
  // In bits, 15 and 1 have bit 0 set and keep the values 1 and 2, while 14 and 0 have it clear, so
  // rows 2 and 3 become kNone. The last row keeps its 5.
  ToInstDa* flagged = Alone(u"flagged", {1, 2, 3, 4, 5});
  // Bit 0 clear marks a row invalid; the Int16 no-value counts as no flag.
  SetFlags(column_, {15, 1, 14, 0, -32767});
  // The parameters are offset and factor: stored 0 gives 10 + 2 * 0 = 10 and stored 1 gives 10 + 2
  // * 1 = 12.
  ToInstDa* raw = Alone(u"raw", {0, 1, kNaN}, u"raw_linear", {10, 2});
  ToInstDa* texts = NewQuantity(measurement_, u"texts");
  SetFlags(NewTextColumn(texts, NewSubmatrix(measurement_, 3), {u"a", u"b", u"c"}), {15, 14, 15});

  const auto loader = Loader(measurement_);
  // No channel has an independent column, so there is nothing to merge on, however many
  // submatrices exist.
  EXPECT_TRUE(loader->IsUnsorted());
  EXPECT_EQ(
      ReadRows(*loader, markers),
      (Rows{
          {0, 1234567890.5}, {1, kNone}, {2, 1e300}, {3, -1e300}, {4, 3e38}, {5, kNone}, {6, 7}}));
  EXPECT_EQ(ReadRows(*loader, flagged), (Rows{{0, 1}, {1, 2}, {2, kNone}, {3, kNone}, {4, 5}}));
  // A no-value is not scaled.
  EXPECT_EQ(ReadRows(*loader, raw), (Rows{{0, 10}, {1, 12}, {2, kNone}}));
  RecordingSink sink;
  Read(*loader, texts, sink);
  // The invalid text row is written as an empty string, not left out; a skipped row would be
  // missing from the map.
  EXPECT_EQ(sink.texts, (std::map<uint32_t, std::u16string>{{0, u"a"}, {1, u""}, {2, u"c"}}));
  EXPECT_TRUE(sink.doubles.empty());
}

// An implicit column stores no values, so its length has to come from the submatrix. With start 1
// and step 0.5, row 3 gives 1 + 3 * 0.5 = 2.5.
TEST_F(SparseLoaderTest, ImplicitRowsComeFromTheSubmatrixRowCount) {
  ToInstDa* generated = NewQuantity(measurement_, u"generated");
  ToInstDa* column =
      NewColumn(generated, NewSubmatrix(measurement_, 4), {}, false, u"implicit_linear", {1, 0.5});
  // Bit 0 is clear in 14, so these flags would turn all four rows into kNone if they were applied.
  SetFlags(column, {14, 14, 14, 14});
  // A negative row count is no length, and the column below without a submatrix has no row count
  // at all.
  ToInstDa* negative = NewQuantity(measurement_, u"negative");
  NewColumn(negative, NewSubmatrix(measurement_, -3), {}, false, u"implicit_constant", {1, 0});
  ToInstDa* loose = NewQuantity(measurement_, u"loose");
  NewColumn(loose, nullptr, {}, false, u"implicit_linear", {1, 0});

  // Creating the loader succeeds despite the two unusable columns; the failure comes when one of
  // them is described or read, so the other channels stay readable.
  const auto loader = Loader(measurement_);
  EXPECT_EQ(ReadRows(*loader, generated), (Rows{{0, 1}, {1, 1.5}, {2, 2}, {3, 2.5}}))
      << "flags do not apply to generated rows";
  EXPECT_EQ(ReadFailure(*loader, negative), Code(Status::DataAccessFailed));
  EXPECT_EQ(ReadFailure(*loader, loose), Code(Status::DataAccessFailed));
}

// The merging loader needs an independent channel with columns in more than one submatrix. Loader
// is called anew after each change, since the choice is made at creation.
TEST_F(SparseLoaderTest, TheFactoryChoosesByIndependentChannelAndSubmatrices) {
  ToInstDa* time = NewQuantity(measurement_, u"time");
  ToInstDa* first = NewSubmatrix(measurement_, 2);
  NewColumn(time, first, {0, 1}, true);
  EXPECT_TRUE(Loader(measurement_)->IsUnsorted()) << "one submatrix";
  NewColumn(time, NewSubmatrix(measurement_, 1), {5}, true);
  EXPECT_FALSE(Loader(measurement_)->IsUnsorted());

  // A second independent channel.
  ToInstDa* other = NewQuantity(measurement_, u"other");
  NewColumn(other, NewSubmatrix(measurement_, 1), {7}, true);
  // Two independent channels leave no single axis to merge on, so creating the loader fails before
  // anything is read.
  EXPECT_EQ(FailureOf([&] { Loader(measurement_); }).code,
            Code(Status::MultipleIndependentChannels));

  // The instance passed here is a channel, which the factory refuses.
  EXPECT_EQ(FailureOf([&] { Loader(time); }).code, Code(Status::NotAMeasurement));
}

// Submatrix a holds the instants 2, NaN, 1 and a marker, b holds 0.5, NaN and 3. Sorted, that
// gives 0.5, 1, 2, 3, NaN, NaN, and each signal value follows its instant: 30 from b, 10 and 20
// from a, 32 from b.
TEST_F(SparseLoaderTest, NaNInstantsGoLastAndTheSearchFindsTheOthers) {
  // With no-values that are numbers, NaN is a stored instant like any other.
  UseNumericMarkers();
  ToInstDa* time = NewQuantity(measurement_, u"time");
  ToInstDa* signal = NewQuantity(measurement_, u"signal");
  ToInstDa* a = NewSubmatrix(measurement_, 4);
  NewColumn(time, a, {2, kNaN, 1, kMarker}, true);
  NewColumn(signal, a, {20, 21, 10, 23});
  ToInstDa* b = NewSubmatrix(measurement_, 3);
  NewColumn(time, b, {0.5, kNaN, 3}, true);
  NewColumn(signal, b, {30, 31, 32});

  const auto loader = Loader(measurement_);
  // The cast to a reference throws if the factory chose another loader, so the test cannot go on
  // with the wrong type.
  const std::vector<double>& axis = dynamic_cast<sparsematrix::CLoaderSorted&>(*loader).GetAxis();
  // Four and three stored instants less the marker make six; the check stops the test before the
  // indices below could run past the end.
  ASSERT_EQ(axis.size(), 6U) << "the marker is no instant";
  // The NaN tail is tested apart, because comparing whole vectors would fail on NaN.
  EXPECT_EQ(std::vector<double>(axis.begin(), axis.begin() + 4),
            (std::vector<double>{0.5, 1, 2, 3}));
  EXPECT_TRUE(std::isnan(axis[4]) && std::isnan(axis[5]));
  // Rows at NaN or at no instant write nothing.
  EXPECT_EQ(ReadRows(*loader, signal), (Rows{{0, 30}, {1, 10}, {2, 20}, {3, 32}}));
  // The independent channel itself yields six rows, two more than the signal. The size is compared
  // because NaN would not equal itself.
  EXPECT_EQ(ReadRows(*loader, time).size(), 6U);
}

// Scaling the marker would give 1 + 2 * 9.9e34, which no longer equals the marker and would pass
// as a value. The stored 4 becomes 1 + 2 * 4 = 9.
TEST_F(SparseLoaderTest, AMergedNoValueIsNeitherScaledNorConverted) {
  UseNumericMarkers();
  ToInstDa* time = NewQuantity(measurement_, u"time");
  ToInstDa* raw = NewQuantity(measurement_, u"raw");
  ToInstDa* generated = NewQuantity(measurement_, u"generated");
  ToInstDa* a = NewSubmatrix(measurement_, 2);
  NewColumn(time, a, {0, 1}, true);
  NewColumn(raw, a, {kMarker, 4}, false, u"raw_linear", {1, 2});
  ToInstDa* b = NewSubmatrix(measurement_, 2);
  NewColumn(time, b, {0, 1}, true, u"raw_linear", {2, 1});  // instants 2 and 3
  // Generated rows are counted within their submatrix and then placed at its instants: 100 and 110
  // land in rows 2 and 3 of the merged axis, and rows 0 and 1 stay unwritten.
  NewColumn(generated, b, {}, false, u"implicit_linear", {100, 10});

  const auto loader = Loader(measurement_);
  EXPECT_EQ(ReadRows(*loader, time), (Rows{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(ReadRows(*loader, raw), (Rows{{0, kNone}, {1, 9}}));
  EXPECT_EQ(ReadRows(*loader, generated), (Rows{{2, 100}, {3, 110}}));
}

// One loader is kept through all the steps while the store changes beneath it. A failed read must
// not spoil it: once the values are back, the same loader reads again.
TEST_F(SparseLoaderTest, ReadsAfterTheAxisReportWhatTheyCannotRead) {
  ToInstDa* time = NewQuantity(measurement_, u"time");
  ToInstDa* signal = NewQuantity(measurement_, u"signal");
  ToInstDa* a = NewSubmatrix(measurement_, 2);
  ToInstDa* instants = NewColumn(time, a, {0, 1}, true);
  NewColumn(signal, a, {5, 6});
  ToInstDa* b = NewSubmatrix(measurement_, 1);
  NewColumn(time, b, {2}, true);
  const auto loader = Loader(measurement_);
  // The signal has no column in b, so the instant 2 gives it no row.
  EXPECT_EQ(ReadRows(*loader, signal), (Rows{{0, 5}, {1, 6}}));

  // The instants lose a value: the read fails rather than using what is not there.
  ToInstDa* sequence = nullptr;
  {
    const std::scoped_lock lock(Store().Store().GetLock());
    // NewColumn returns the column, not the value sequence it makes, so the sequence is fetched
    // through the relation.
    ASSERT_EQ(instants->GetVal(u"values", 1, 1, &sequence, cValTypDa::Instance),
              DataCache::Err::Ok);
    // One value remains where the submatrix still states two rows.
    ASSERT_EQ(sequence->SetChannelLength(u"values", 1), DataCache::Err::Ok);
  }
  EXPECT_EQ(ReadFailure(*loader, signal), Code(Status::DataAccessFailed));
  PutDoubles(Store(), sequence, u"values", {0, 1});
  EXPECT_EQ(ReadRows(*loader, signal), (Rows{{0, 5}, {1, 6}}));

  // A deleted submatrix is reported, not read.
  Delete(Store(), b);
  // The signal has no column in b, yet its read fails, as the merged axis also rests on the
  // instants of b.
  EXPECT_EQ(ReadFailure(*loader, signal), Code(Status::InstanceDeleted));
}

// Both units lie in the dimension length, so 1500 mm becomes 1500 * 0.001 / 1 = 1.5 m.
TEST_F(SparseLoaderTest, ConvertedReadsTellTheUnitAndScaleTheValues) {
  ToInstDa* length = Store().NewInstDa(u"physical_dimension", u"length");
  ToInstDa* millimetre = NewUnit(u"mm", 0.001, 0, length);
  ToInstDa* metre = NewUnit(u"m", 1, 0, length);
  ToInstDa* second = NewUnit(u"s", 1, 0, Store().NewInstDa(u"physical_dimension", u"time"));
  ToInstDa* time = NewQuantity(measurement_, u"time");
  ToInstDa* distance = NewQuantity(measurement_, u"distance");
  Refer(Store(), distance, u"unit", millimetre);
  ToInstDa* a = NewSubmatrix(measurement_, 2);
  NewColumn(time, a, {0, 1}, true);
  NewColumn(distance, a, {1500, kNaN});
  // A second submatrix with an instant makes the factory choose the merging loader and lengthens
  // the axis to three rows.
  NewColumn(time, NewSubmatrix(measurement_, 1), {2}, true);
  const auto loader = Loader(measurement_);

  const auto readConverted = [&](ToInstDa* target, RecordingSink& sink) {
    // ReadConverted is called directly, not through the fixture's Read, so the lock has to be
    // taken here.
    const std::scoped_lock lock(Store().Store().GetLock());
    loader->ReadConverted(Wrapper(distance), target ? &Wrapper(target) : nullptr, sink);
  };
  RecordingSink inMetres;
  readConverted(metre, inMetres);
  ASSERT_EQ(inMetres.doubles.size(), 2U);
  EXPECT_DOUBLE_EQ(inMetres.doubles[0], 1.5);
  EXPECT_EQ(inMetres.doubles[1], kNone) << "a no-value is not converted";
  EXPECT_EQ(inMetres.unitName, u"m");
  // The sink is told the length of the whole axis, though the quantity has values in just two of
  // the three rows.
  EXPECT_EQ(inMetres.rows, 3U);
  EXPECT_EQ(inMetres.begun, 1);
  EXPECT_EQ(inMetres.ended, 1);

  RecordingSink own;
  // Without a target the values keep their own unit, and that unit's name is still reported.
  readConverted(nullptr, own);
  EXPECT_EQ(own.doubles, (Rows{{0, 1500}, {1, kNone}}));
  EXPECT_EQ(own.unitName, u"mm");

  RecordingSink refused;
  EXPECT_EQ(FailureOf([&] { readConverted(second, refused); }).code,
            Code(Status::UnitsNotConvertible));
  // The units are checked before the column begins, so a refused read leaves the sink untouched.
  EXPECT_EQ(refused.begun, 0);
  EXPECT_TRUE(refused.doubles.empty());
}

}  // namespace
}  // namespace hv::orv::test
