// The generic accessor functions, characteristics and sequence representation that every channel
// bulk inherits, on a bulk whose values and flags lie in two plain lists.

#include "measurement/BulkFct.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measurement/Bulk.hpp"
#include "measurement/BulkConfig.hpp"
#include "measurement/BulkFixture.hpp"
#include "measurement/ChannelBulk.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::test {
namespace {

// Passed as the no-value marker x, NaN switches that test off, because NaN compares equal to
// nothing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// A channel bulk over two lists; a position past either list fails as a real bulk's would.
class CListBulk final : public tChannelBulk<CBulk, CBulkFct, CBulkConfig> {
 public:
  // The two lists may differ in length. CharacteristicsPassOnReadFailures relies on this to make a
  // flag read fail.
  CListBulk(CStore& store, std::vector<double> values, std::vector<uint16_t> flags)
      : tChannelBulk(store), values_(std::move(values)), flags_(std::move(flags)) {}

  uint32_t GetType() override { return TypeCode(ValueType::Float32); }
  // The members that refuse would throw if an inherited function called them, so the tests also
  // show that the generic code manages with the scalar reads and writes and the length.
  void SetRetrievalType(uint32_t /*type*/) override { Refuse(); }
  std::u16string GetUnitString() override { Refuse(); }
  void SetUnitString(std::u16string_view /*unit*/) override { Refuse(); }
  IContainer* GetValues() override { Refuse(); }
  void SetValues(IContainer* /*values*/) override { Refuse(); }
  IContainer* GetValuesSubset(uint64_t /*start*/, uint64_t /*count*/) override { Refuse(); }
  void SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) override { Refuse(); }
  void InitializeEx(uint64_t /*length*/, uint64_t /*begin*/, IContainer* /*value*/) override {
    Refuse();
  }

  double GetScalarFloat64(uint64_t index) override { return At(values_, index); }
  uint16_t GetScalarFlag(uint64_t index) override { return At(flags_, index); }
  void SetScalarFloat64(uint64_t index, double value) override { At(values_, index) = value; }
  void SetScalarFlag(uint64_t index, uint16_t flag) override { At(flags_, index) = flag; }

  const std::vector<double>& Values() const { return values_; }
  const std::vector<uint16_t>& Flags() const { return flags_; }

 protected:
  // The length follows the values alone, so a flag list that is too short passes a length check
  // and fails only in At.
  uint64_t GetLength() override { return values_.size(); }

 private:
  [[noreturn]] static void Refuse() { ThrowError(u"not offered", Status::NotImplemented); }
  template <class T>
  static T& At(std::vector<T>& list, uint64_t index) {
    // Reads and writes share this check, so a write past the end throws as well and never grows
    // the list.
    if (index >= list.size()) ThrowError(u"past the end", Status::BulkReadFailed);
    return list[index];
  }

  std::vector<double> values_;
  std::vector<uint16_t> flags_;
};

class BulkFctTest : public BulkTest {
 protected:
  /// A bulk over `values`, each flag 15 unless `flags` are given.
  tInterfacePtr<CListBulk> Make(std::vector<double> values, std::vector<uint16_t> flags = {}) {
    // An empty flag list stands for all 15, so a case cannot use it to ask for missing flags. With
    // no values the flags stay empty too.
    if (flags.empty()) flags.assign(values.size(), 15);
    // The new object starts with one reference, and Adopt takes that one over without adding
    // another. The count of 4 in FacesShareTheBulksCount depends on this.
    return tInterfacePtr<CListBulk>::Adopt(
        new CListBulk(Main().Store(), std::move(values), std::move(flags)));
  }
  static tInterfacePtr<IBulkFct> Fct(const tInterfacePtr<CListBulk>& bulk) {
    // The returned face holds its own reference, so Fct(Make(...)) stays usable after the
    // temporary bulk pointer is gone.
    return Query<IBulkFct>(static_cast<IBulk*>(bulk.Get()));
  }
};

// NaN compares equal to NaN here: the results name "nothing counted" with it.
void ExpectSame(double expected, double actual, const char* what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " " << actual;
  } else {
    // This comparison allows a few units in the last place, so a mean such as 11.0 / 3 need not
    // match to the last bit.
    EXPECT_DOUBLE_EQ(expected, actual) << what;
  }
}

TEST_F(BulkFctTest, FacesShareTheBulksCount) {
  auto bulk = Make({1.0});
  auto fct = Fct(bulk);
  auto config = Query<IBulkConfig>(fct.Get());
  ASSERT_TRUE(fct);
  ASSERT_TRUE(config);
  // The reference taken by this query ends with the statement, which leaves three holders before
  // AddRef is called.
  EXPECT_EQ(Query<IBulk>(config.Get()).Get(), static_cast<IBulk*>(bulk.Get()));
  // bulk, fct, config and the one just taken
  EXPECT_EQ(fct->AddRef(), 4U);
  // Gives back the reference taken by hand; otherwise the count would never reach zero when the
  // three pointers go.
  fct->Release();
}

struct ChannelCase {
  const char* name;
  std::vector<double> values;
  std::vector<uint16_t> flags;  // empty: all 15
  // A value equal to x is left out and counted as invalid; NaN means there is no such value.
  double x;
  // How many leading values to examine; 0 means the whole channel.
  uint64_t sizeToCheck;
  double minimum;
  double maximum;
  uint32_t monotony;
  uint32_t invalid;
};

TEST_F(BulkFctTest, ChannelCharacteristics) {
  // Equal neighbours do not break a direction, and monotony is judged over the counted values
  // only: {1, NaN, 3} is rising. In the flag case both 1 (flag 14) and 0 (flag 0) stay out of the
  // extremes, yet the invalid count is 1. The last case stops after 4, 3, 2, 1, before the 9s that
  // would end the fall.
  const std::vector<ChannelCase> cases = {
      {"rising", {1, 2, 2, 5}, {}, kNaN, 0, 1, 5, CBulkFct::kMonotonyRising, 0},
      {"constant", {5, 5, 5}, {}, kNaN, 0, 5, 5, CBulkFct::kMonotonyConstant, 0},
      {"falling", {9, 9, 3}, {}, kNaN, 0, 3, 9, CBulkFct::kMonotonyFalling, 0},
      {"neither", {3, 1, 2}, {}, kNaN, 0, 1, 3, CBulkFct::kMonotonyNeither, 0},
      {"NaN skipped", {1, kNaN, 3}, {}, kNaN, 0, 1, 3, CBulkFct::kMonotonyRising, 1},
      {"infinity skipped", {4, -kInf, 2}, {}, kNaN, 0, 2, 4, CBulkFct::kMonotonyFalling, 1},
      {"no-value skipped", {-1, 4}, {}, -1, 0, 4, 4, CBulkFct::kMonotonyConstant, 1},
      {"flag skipped", {1, 7, 0}, {14, 15, 0}, kNaN, 0, 7, 7, CBulkFct::kMonotonyConstant, 1},
      {"empty", {}, {}, kNaN, 0, kNaN, kNaN, CBulkFct::kMonotonyConstant, 0},
      {"first four of ten",
       {4, 3, 2, 1, 0, 9, 9, 9, 9, 9},
       {},
       kNaN,
       4,
       1,
       4,
       CBulkFct::kMonotonyFalling,
       0},
  };
  for (const ChannelCase& c : cases) {
    auto fct = Fct(Make(c.values, c.flags));
    double minimum = 0;
    double maximum = 0;
    // Both counters start at 99, which no case expects, so a result left unwritten is noticed.
    uint32_t monotony = 99;
    uint32_t invalid = 99;
    fct->GetChannelCharacteristics(c.sizeToCheck, 0, c.x, minimum, maximum, monotony, invalid);
    ExpectSame(c.minimum, minimum, c.name);
    ExpectSame(c.maximum, maximum, c.name);
    EXPECT_EQ(monotony, c.monotony) << c.name;
    EXPECT_EQ(invalid, c.invalid) << c.name;
  }
}

TEST_F(BulkFctTest, SizeToCheckBeyondTheLengthIsRefused) {
  auto fct = Fct(Make(std::vector<double>(10, 1.0)));
  double minimum = 0;
  double maximum = 0;
  uint32_t monotony = 0;
  uint32_t invalid = 0;
  // Asking for 11 of 10 values is an error; the size is not cut down to the length.
  EXPECT_EQ(FailureOf([&] {
              fct->GetChannelCharacteristics(11, 0, kNaN, minimum, maximum, monotony, invalid);
            }).code,
            Code(Status::InvalidArgument));
}

struct PartCase {
  const char* name;
  std::vector<double> values;
  std::vector<uint16_t> flags;
  uint64_t start;
  // The range excludes this position: 2 to 5 covers indices 2, 3 and 4, and equal bounds give an
  // empty range with NaN results.
  uint64_t end;
  // As the cases show, 0 takes values as they are, 2 leaves out invalid values and checks flags,
  // and 4 and 6 leave out invalid values without looking at flags.
  uint32_t mode;
  double x;
  double minimum;
  double maximum;
  double mean;
};

TEST_F(BulkFctTest, PartChannelCharacteristics) {
  // With x = 8, the NaN, the 8 and the infinity drop out, leaving 2, 5 and 4. Where flags are
  // checked, the 4 goes as well because its flag is 7, and the mean is 7 / 2 = 3.5 instead of 11 /
  // 3.
  const std::vector<double> mixed = {2, kNaN, 8, kInf, 5, 4};
  const std::vector<uint16_t> mixedFlags = {15, 15, 15, 15, 15, 7};
  // In mode 0 the place of a NaN matters: as the first value it makes both extremes NaN, while a
  // later one spoils only the mean, so {3, NaN, 5} gives 3, 5 and NaN.
  const std::vector<PartCase> cases = {
      {"plain range", {0, 0, 4, 1, 7}, {}, 2, 5, 0, kNaN, 1, 7, 4},
      {"empty range", {1, 2}, {}, 2, 2, 0, kNaN, kNaN, kNaN, kNaN},
      {"plain NaN first", {kNaN, 3}, {}, 0, 2, 0, kNaN, kNaN, kNaN, kNaN},
      {"plain NaN later", {3, kNaN, 5}, {}, 0, 3, 0, kNaN, 3, 5, kNaN},
      {"flags checked", mixed, mixedFlags, 0, 6, 2, 8, 2, 5, 3.5},
      {"flags not checked 4", mixed, mixedFlags, 0, 6, 4, 8, 2, 5, 11.0 / 3},
      {"flags not checked 6", mixed, mixedFlags, 0, 6, 6, 8, 2, 5, 11.0 / 3},
      {"plain words", mixed, mixedFlags, 4, 6, 0x30001, kNaN, 4, 5, 4.5},
  };
  for (const PartCase& c : cases) {
    auto fct = Fct(Make(c.values, c.flags));
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
    fct->GetPartChannelCharacteristics(c.start, c.end, c.mode, c.x, minimum, maximum, mean);
    ExpectSame(c.minimum, minimum, c.name);
    ExpectSame(c.maximum, maximum, c.name);
    ExpectSame(c.mean, mean, c.name);
  }
}

TEST_F(BulkFctTest, PartMinMaxScansEveryValue) {
  auto fct = Fct(Make({kNaN, 3, 1}));
  for (const bool plain : {true, false}) {
    // Reset in each pass, so the second cannot succeed on results left by the first.
    double minimum = 0;
    double maximum = 0;
    // Starting at 1 keeps the leading NaN out of the range. For the remaining 3 and 1 both
    // settings of the switch must agree.
    fct->GetPartMinMax(1, 3, plain, minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 3);
  }
}

TEST_F(BulkFctTest, CharacteristicsPassOnReadFailures) {
  // The length is 3, so the scan reaches index 2 and its flag read throws. The failure must come
  // out to the caller instead of being counted as an invalid value.
  auto bulk = Make({1, 2, 3}, {15, 15});  // no flag for the last value
  double minimum = 0;
  double maximum = 0;
  uint32_t monotony = 0;
  uint32_t invalid = 0;
  EXPECT_EQ(FailureOf([&] {
              Fct(bulk)->GetChannelCharacteristics(0, 0, kNaN, minimum, maximum, monotony, invalid);
            }).code,
            Code(Status::BulkReadFailed));
}

TEST_F(BulkFctTest, AccessorFunctionsReadAndWriteThroughTheScalarFace) {
  auto bulk = Make({1.5, 2.5, 3.5}, {15, 14, 15});
  auto fct = Fct(bulk);
  void* context = nullptr;
  BulkGetFloat64Function getValue = nullptr;
  BulkPutFloat64Function putValue = nullptr;
  BulkGetInt16Function getFlag = nullptr;
  BulkPutInt16Function putFlag = nullptr;
  fct->GetGetFloat64Function(context, getValue);
  // The context is an untyped pointer, so it must be the address of the IBulkScalar face itself;
  // the address of another face would not do when the functions turn it back.
  EXPECT_EQ(context, static_cast<IBulkScalar*>(bulk.Get()));
  fct->GetPutFloat64Function(context, putValue);
  fct->GetGetInt16Function(context, getFlag);
  fct->GetPutInt16Function(context, putFlag);

  EXPECT_EQ(getValue(1, context), 1.5);
  // The accessors are plain functions that return no status, so a flag other than 15 and a
  // position outside the list both come back as NaN.
  EXPECT_TRUE(std::isnan(getValue(2, context))) << "flag 14";
  EXPECT_TRUE(std::isnan(getValue(4, context))) << "past the end";
  // Positions count from 1, so 0 lies before the first value and must not reach the list.
  EXPECT_TRUE(std::isnan(getValue(0, context))) << "before the start";
  EXPECT_EQ(getFlag(2, context), 14);
  // A flag has no NaN, so a failed flag read gives 0.
  EXPECT_EQ(getFlag(9, context), 0);

  putValue(3, context, -7.0);
  // The exception At throws for this position must not escape from the function, and the list
  // keeps its three values.
  putValue(9, context, 1.0);  // dropped
  putFlag(2, context, 15);
  putFlag(9, context, 1);  // dropped
  EXPECT_EQ(bulk->Values(), (std::vector<double>{1.5, 2.5, -7.0}));
  EXPECT_EQ(bulk->Flags(), (std::vector<uint16_t>{15, 15, 15}));
  // This position read as NaN before; the flag 15 written above makes the stored 2.5 visible, so
  // the flag is looked up at each read.
  EXPECT_EQ(getValue(2, context), 2.5);
  EXPECT_EQ(fct->GetNumberOfValues(), 3U);
}

TEST_F(BulkFctTest, BaseConfigIsExplicitAndFixed) {
  auto bulk = Make({1.0});
  auto config = Query<IBulkConfig>(static_cast<IBulk*>(bulk.Get()));
  uint32_t representation = 99;
  // Representation 0 has no generation parameters, so no container is returned.
  EXPECT_EQ(config->GetSequenceRepresentation(representation), nullptr);
  EXPECT_EQ(representation, 0U);
  // Nothing is scaled on this bulk, so the raw type is the same as the type it reports.
  EXPECT_EQ(config->GetRawDataType(), bulk->GetType());
  EXPECT_EQ(FailureOf([&] { config->SetSequenceRepresentation(nullptr, 1); }).code,
            Code(Status::NotImplemented));
  EXPECT_EQ(FailureOf([&] { config->SetNumberOfRows(5); }).code, Code(Status::NotImplemented));
}

}  // namespace
}  // namespace hv::orv::test
