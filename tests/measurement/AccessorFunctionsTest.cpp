// The local-column bulk's accessor functions, stored-flag count and characteristics, on real
// RWF stores.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "measurement/BulkFixture.hpp"
#include "measurement/BulkLocalColumn.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::test {
namespace {

// Checks the plain functions that a local column's bulk hands out for reading and writing single
// elements, together with its stored-flag count and its characteristics. The fixture writes a
// column's values through a bulk and its flags straight into the data cache, so a test can store
// fewer flags than values. A test then asks the bulk's IBulkFct face for a function and a context
// pointer, and passes that context back with each call. Positions given to these functions start
// at 1. The bulk has to stay alive while its functions are in use, either through its own pointer
// or through the face queried from it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class AccessorFunctionsTest : public BulkTest {
 protected:
  // Takes the store's lock itself, for the wrapping as well as the creation, and releases it on
  // return. The caller then writes through the bulk without holding the lock.
  static tInterfacePtr<IBulk> ColumnBulk(const OpenStore& store, ToInstDa* column) {
    const std::scoped_lock lock(store.Store().GetLock());
    const tInterfacePtr<IInstance> face = store.Wrap(column);
    return tInterfacePtr<IBulk>::Adopt(
        CreateExplicitBulkLocalColumn(store.Store(), *CInstance::From(face.Get())));
  }

  /// A local column holding `values` and, in the data cache's "flags", `flags` (may be shorter).
  static ToInstDa* Column(const OpenStore& store, const std::vector<double>& values,
                          const std::vector<int16_t>& flags, std::u16string_view name = u"lc") {
    ToInstDa* column = store.NewInstDa(u"local_column", name);
    ColumnBulk(store, column)->SetValues(Float64s(values).Get());
    const std::scoped_lock lock(store.Store().GetLock());
    const uint32_t index = column->GetChannelIndex(u"flags");
    // Drops whatever flags the write of the values left behind, so that the column ends up with
    // exactly the flags passed in.
    EXPECT_EQ(column->SetChannelLength(index, 0), DataCache::Err::Ok);
    // Without flags the channel stays at length 0, which is the "no stored flags" case the tests
    // need.
    if (!flags.empty()) {
      EXPECT_EQ(column->SetVal(index, 1, static_cast<int32_t>(flags.size()), flags.data(),
                               DataCache::cValTypDa::Int16),
                DataCache::Err::Ok);
    }
    return column;
  }

  // The context comes back by reference and belongs to the returned function. A second call with
  // the same variable overwrites the context of the first function.
  static BulkGetFloat64Function Reader(IBulk& bulk, void*& context) {
    BulkGetFloat64Function read = nullptr;
    Query<IBulkFct>(&bulk)->GetGetFloat64Function(context, read);
    return read;
  }
};

// Four values meet three flags. Only 15 lets a value through: 14 is not zero and still hides 3.5,
// while position 4 has no flag at all and counts as valid.
TEST_F(AccessorFunctionsTest, FallbackReaderHidesInvalidValuesAndCountsStoredFlags) {
  const OpenStore& store = Main();
  auto bulk = ColumnBulk(store, Column(store, {1.5, 2.5, 3.5, 4.5}, {15, 0, 14}));
  void* context = nullptr;
  const BulkGetFloat64Function read = Reader(*bulk, context);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read(1, context), 1.5);
  EXPECT_TRUE(std::isnan(read(2, context))) << "flag 0";
  EXPECT_TRUE(std::isnan(read(3, context))) << "flag 14";
  EXPECT_EQ(read(4, context), 4.5) << "beyond the stored flags";
  EXPECT_TRUE(std::isnan(read(5, context))) << "past the end";
  EXPECT_EQ(Query<IBulkFct>(bulk.Get())->GetNumberOfValues(), 3U) << "stored flags, not values";

  // With no flags stored every value is readable, yet the count is 0 although there are two
  // values.
  auto unflagged = ColumnBulk(store, Column(store, {7.0, 8.0}, {}, u"plain"));
  const BulkGetFloat64Function plain = Reader(*unflagged, context);
  EXPECT_EQ(plain(2, context), 8.0);
  EXPECT_EQ(Query<IBulkFct>(unflagged.Get())->GetNumberOfValues(), 0U);
}

TEST_F(AccessorFunctionsTest, ReaderLoadsWholeBlocksUntilTheNextWrite) {
  const OpenStore& store = Main();
  std::vector<double> values(1100);
  // Position p holds p - 1, so a wrong offset inside a block or between blocks shows up as a wrong
  // number.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
  ToInstDa* column = Column(store, values, {});
  auto bulk = ColumnBulk(store, column);
  void* context = nullptr;
  const BulkGetFloat64Function read = Reader(*bulk, context);
  // Loads the block around position 701. The checks below rely on 801 lying in that same block and
  // on 1 lying in another.
  EXPECT_EQ(read(701, context), 700.0);

  // Changed behind the bulk's back: a position of the loaded block still reads the loaded value,
  // one of another block reads the change.
  {
    const std::scoped_lock lock(store.Store().GetLock());
    // The values are kept in a separate sequence instance, not in the column, so the change has to
    // be made there.
    ToInstDa* sequence = store.Store().GetPluginStore()->GetValueInstance(column, 0);
    const double changed[] = {-1.0};
    ASSERT_EQ(sequence->SetVal(u"values", 801, 1, changed, DataCache::cValTypDa::Float64),
              DataCache::Err::Ok);
    ASSERT_EQ(sequence->SetVal(u"values", 1, 1, changed, DataCache::cValTypDa::Float64),
              DataCache::Err::Ok);
  }
  EXPECT_EQ(read(801, context), 800.0);
  EXPECT_EQ(read(1, context), -1.0);
  EXPECT_EQ(read(1100, context), 1099.0) << "the last, short block";

  // The write goes to index 5, far from position 801, so the fresh value read there shows that the
  // drop is not limited to the place written.
  Query<IBulkScalar>(bulk.Get())->SetScalarFloat64(5, 5.5);
  EXPECT_EQ(read(801, context), -1.0) << "a write drops the blocks";
}

// The first store must be closed before the same file is opened again as read-only, hence the
// inner scope.
TEST_F(AccessorFunctionsTest, RequestsFailWithoutDataOrOnAReadOnlyStore) {
  {
    const OpenStore store = OpenFile("ro.rwf", true);
    auto empty = ColumnBulk(store, store.NewInstDa(u"local_column", u"empty"));
    void* context = nullptr;
    BulkGetFloat64Function read = nullptr;
    // A column without values fails at the request itself; no function is handed out that would
    // answer NaN.
    EXPECT_EQ(
        FailureOf([&] { Query<IBulkFct>(empty.Get())->GetGetFloat64Function(context, read); }).code,
        Code(Status::BulkNoData));
    double minimum = 0;
    double maximum = 0;
    uint32_t monotony = 0;
    uint32_t invalid = 9;
    // The characteristics of the same empty column do not fail. They report NaN limits, monotony 3
    // and no invalid values; the odd start values prove that the results were written.
    Query<IBulkFct>(empty.Get())
        ->GetChannelCharacteristics(0, 0, kNaN, minimum, maximum, monotony, invalid);
    EXPECT_TRUE(std::isnan(minimum));
    EXPECT_EQ(monotony, 3U);
    EXPECT_EQ(invalid, 0U);
    Column(store, {1.0, 2.0}, {15, 15});
    // Without the commit the reopened file would not contain the column that is looked up below.
    store.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("ro.rwf", false, true);
  auto fct = Query<IBulkFct>(ColumnBulk(store, Find(store, u"local_column", u"lc")).Get());
  void* context = nullptr;
  BulkPutFloat64Function putValue = nullptr;
  BulkPutInt16Function putFlag = nullptr;
  BulkGetInt16Function getFlag = nullptr;
  // Writers are refused when they are requested, not when they are first called, while the flag
  // reader further down still works.
  EXPECT_EQ(FailureOf([&] { fct->GetPutFloat64Function(context, putValue); }).code,
            Code(Status::StoreReadOnly));
  EXPECT_EQ(FailureOf([&] { fct->GetPutInt16Function(context, putFlag); }).code,
            Code(Status::StoreReadOnly));
  fct->GetGetInt16Function(context, getFlag);
  EXPECT_EQ(getFlag(2, context), 15);
}

TEST_F(AccessorFunctionsTest, CharacteristicsComeFromTheDataCache) {
  const OpenStore& store = Main();
  ToInstDa* column = Column(store, {4.0, 9.0, kNaN, 1.0, -1.0}, {15, 0, 15, 15, 15});
  auto fct = Query<IBulkFct>(ColumnBulk(store, column).Get());

  double minimum = 0;
  double maximum = 0;
  uint32_t monotony = 9;
  uint32_t invalid = 9;
  // Here -1.0 is passed as the no-value. From 4, 9, NaN, 1, -1 only 4 and 1 remain. The invalid
  // count is 1 because it covers the flagged 9 but neither the NaN nor the no-value.
  fct->GetChannelCharacteristics(0, 0, -1.0, minimum, maximum, monotony, invalid);
  EXPECT_EQ(minimum, 1.0);
  EXPECT_EQ(maximum, 4.0);
  EXPECT_EQ(monotony, 2U) << "4, then 1: the flagged 9, NaN and the no-value are skipped";
  EXPECT_EQ(invalid, 1U);

  // The no-value is NaN in these scans, so -1 counts. Mode 1 leaves 4, 9, 1, -1 with mean 13/4;
  // mode 3 also drops the flagged 9, leaving 4, 1, -1 with mean 4/3. Mode 2 lacks the filter bit,
  // so its flag bit has no effect and the stored NaN spoils the mean but not the limits.
  struct Case {
    uint32_t mode;
    double minimum;
    double maximum;
    double mean;
  };
  // bit 1 filters, bit 2 adds the flags to a filtered scan; a plain scan counts every value.
  const Case cases[] = {{1, -1.0, 9.0, 13.0 / 4}, {3, -1.0, 4.0, 4.0 / 3}, {2, -1.0, 9.0, kNaN}};
  for (const Case& c : cases) {
    double mean = 0;
    fct->GetPartChannelCharacteristics(0, 5, c.mode, kNaN, minimum, maximum, mean);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(minimum, c.minimum);
    EXPECT_EQ(maximum, c.maximum);
    // NaN is unequal to itself, so an equality check could not confirm it.
    if (std::isnan(c.mean)) {
      EXPECT_TRUE(std::isnan(mean));
    } else {
      EXPECT_DOUBLE_EQ(mean, c.mean);
    }
  }
  double mean = 0;
  // Nine values from index 3 do not fit into five; the range is refused instead of being
  // shortened.
  EXPECT_EQ(FailureOf([&] {
              fct->GetPartChannelCharacteristics(3, 9, 1, kNaN, minimum, maximum, mean);
            }).code,
            Code(Status::BulkReadFailed))
      << "a range beyond the values";

  void* context = nullptr;
  const BulkGetFloat64Function read =
      Reader(*Query<IBulk>(fct.Get()), context);  // fct keeps the bulk
  EXPECT_EQ(read(1, context), 4.0);
  Delete(store, column);
  // Position 4 held 1.0 with a valid flag, so the NaN can only come from the deletion. The
  // function has just its return value to answer with, whereas the method below reports the
  // deleted instance as a failure.
  EXPECT_TRUE(std::isnan(read(4, context))) << "the column went: no value, no failure";
  EXPECT_EQ(FailureOf([&] {
              fct->GetPartChannelCharacteristics(0, 2, 1, kNaN, minimum, maximum, mean);
            }).code,
            Code(Status::InstanceDeleted));
}

}  // namespace
}  // namespace hv::orv::test
