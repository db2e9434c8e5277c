/*
 * Checks GetPartChannelCharacteristics, which finds minimum, maximum, mean, monotony and an
 * invalid mark over a range of positions. A table of small cases gives hand-worked results, and
 * long generated columns are compared with Reference, a plain loop over the same values. Values
 * come from a Float64 column, an Int16 column or an external source, with flags optionally taken
 * from a second instance. Doubles are compared bit for bit, so the reference has to do its
 * arithmetic in the same order as the code under test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "TestModel.hpp"
#include "util/AlmostEqual.hpp"

namespace DataCache::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kPlain = 0;
// Leaves out NaN, infinities, values almost equal to x, and values whose flag lacks one of its low
// four bits. Plain mode counts every value in the range and ignores flags and x.
constexpr int32_t kFiltered = 3;

struct Result {
  cErrCodeDa status = Err::Ok;
  double minimum = -1, maximum = -1, mean = -1;
  // 99 is neither a monotony code (0 to 3) nor an invalid mark (0 or 1), so an output left
  // unwritten shows up in the comparison.
  uint32_t monotony = 99, invalid = 99;
};

/// Bit for bit, NaN equal to NaN.
bool Same(double a, double b) {
  // Comparing bits tells 0.0 from -0.0, which == would not.
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

void ExpectSame(const Result& got, const Result& want) {
  EXPECT_EQ(got.status, want.status);
  // When a refusal is expected, the outputs carry no meaning and are not compared.
  if (want.status != Err::Ok) return;
  EXPECT_PRED2(Same, got.minimum, want.minimum);
  EXPECT_PRED2(Same, got.maximum, want.maximum);
  EXPECT_PRED2(Same, got.mean, want.mean);
  EXPECT_EQ(got.monotony, want.monotony);
  EXPECT_EQ(got.invalid, want.invalid);
}

/// The bulks' own computation, written out as they describe it, over plain values: a position
/// beyond the flags has flag 15.
Result Reference(const std::vector<double>& values, const std::vector<int16_t>* flags,
                 uint64_t first, uint64_t last, int32_t mode, double x) {
  // This is also the answer when nothing is counted: NaN three times, monotony 3 and no invalid
  // mark. Monotony is 1 for rising, 2 for falling, 0 for neither, and 3 while no two neighbours
  // have differed.
  Result r{Err::Ok, kNaN, kNaN, kNaN, 3, 0};
  uint64_t k = 0;
  double previous = 0;
  for (uint64_t p = first; p <= last; ++p) {
    const double v = values[p - 1];
    if (mode == kFiltered) {
      const int16_t flag = flags && p <= flags->size() ? (*flags)[p - 1] : 15;
      // The mask looks at the low four bits alone: 31 passes because 31 & 15 is 15, while 14 and 7
      // do not.
      if (std::isnan(v) || std::isinf(v) || hv::orv::AlmostEqual(v, x) || (flag & 15) != 15) {
        // A mark that something was left out, not a count. Skipping here also leaves k and
        // previous alone, so the next counted value is compared with the last counted one.
        r.invalid = 1;
        continue;
      }
    }
    if (k++ == 0) {
      r.minimum = r.maximum = r.mean = v;
    } else {
      // A NaN loses both comparisons, so it never replaces a minimum or maximum, but a NaN that
      // comes first is never replaced either. For 1, NaN, 3 the result is minimum 1 and maximum 3
      // with a mean of NaN.
      if (r.minimum > v) r.minimum = v;
      if (v > r.maximum) r.maximum = v;
      // A running mean: 1, 1, 4, 6 gives 1, then 1, then 1 + 3/3 = 2, then 2 + 4/4 = 3. Summing
      // first and dividing once could round differently and break the bitwise comparison.
      r.mean = r.mean + (v - r.mean) / static_cast<double>(k);
      // The first strict step decides the direction, and equal neighbours keep it. The negated
      // comparisons further down are also true for a NaN, which therefore ends a direction already
      // found, whereas one met while still undecided changes nothing.
      if (r.monotony == 3 && v > previous)
        r.monotony = 1;
      else if (r.monotony == 3 && v < previous)
        r.monotony = 2;
      else if (r.monotony == 1 && !(v >= previous))
        r.monotony = 0;
      else if (r.monotony == 2 && !(v <= previous))
        r.monotony = 0;
    }
    previous = v;
  }
  return r;
}

class CharacteristicsTest : public DataCacheTest {
 protected:
  CharacteristicsTest() : values_(Make(m_.sequence)), column_(Make(m_.localColumn)) {}

  void Fill(ToInstDa* i, uint32_t index, const std::vector<double>& v) {
    ASSERT_EQ(i->SetVal(index, 1, static_cast<int32_t>(v.size()), v.data(), cValTypDa::Float64),
              Err::Ok);
  }
  void Flags(const std::vector<int16_t>& flags) {
    ASSERT_EQ(column_->SetVal(m_.lcFlags, 1, static_cast<int32_t>(flags.size()), flags.data(),
                              cValTypDa::Int16),
              Err::Ok);
  }
  // Asks for positions first to last, both included and counted from 1. Without flags, a null
  // source is passed together with index 0.
  Result Of(ToInstDa* i, uint32_t index, uint64_t first, uint64_t last, int32_t mode, double x,
            bool withFlags) {
    Result r;
    r.status = i->GetPartChannelCharacteristics(
        index, first, last, mode, x, withFlags ? column_ : nullptr, withFlags ? m_.lcFlags : 0,
        r.minimum, r.maximum, r.mean, r.monotony, r.invalid);
    return r;
  }

  ToInstDa* values_;
  ToInstDa* column_;  ///< the flag source
};

TEST_F(CharacteristicsTest, AgreeWithTheBulksComputation) {
  const double big = 9.9e34;
  struct Case {
    const char* what;
    std::vector<double> values;
    std::vector<int32_t> unset;  ///< positions
    std::vector<int16_t> flags;  ///< none: no flag source
    int32_t mode;
    double x;
    uint64_t first, last;
    Result want;
  };
  // An unset position reads as NaN, so plain mode spoils the mean with it and filtered mode skips
  // it. In the flag case, 2 and 3 drop out through flags 0 and 14, and 7 has no flag and counts,
  // so 1, 4, 7 give mean 4. A last position one below the first is an empty range even far beyond
  // the data, while a range that runs past the end is refused.
  const Case cases[] = {
      {"rising", {1, 1, 4, 6}, {}, {}, kFiltered, kNaN, 1, 4, {Err::Ok, 1, 6, 3, 1, 0}},
      {"constant", {5, 5, 5}, {}, {}, kFiltered, kNaN, 1, 3, {Err::Ok, 5, 5, 5, 3, 0}},
      {"neither", {3, 1, 2}, {}, {}, kFiltered, kNaN, 1, 3, {Err::Ok, 1, 3, 2, 0, 0}},
      {"falling", {6, 6, 3, 1}, {}, {}, kPlain, kNaN, 1, 4, {Err::Ok, 1, 6, 4, 2, 0}},
      {"one valid", {kNaN, 7, kInf}, {}, {}, kFiltered, kNaN, 1, 3, {Err::Ok, 7, 7, 7, 3, 1}},
      {"minus infinity", {-kInf, 2, 1}, {}, {}, kFiltered, kNaN, 1, 3, {Err::Ok, 1, 2, 1.5, 2, 1}},
      {"plain NaN first",
       {kNaN, 1, 2},
       {},
       {},
       kPlain,
       kNaN,
       1,
       3,
       {Err::Ok, kNaN, kNaN, kNaN, 1, 0}},
      {"plain NaN later", {1, kNaN, 3}, {}, {}, kPlain, kNaN, 1, 3, {Err::Ok, 1, 3, kNaN, 3, 0}},
      {"no-value",
       {1, big, 2, std::nextafter(big, kInf)},
       {},
       {},
       kFiltered,
       big,
       1,
       4,
       {Err::Ok, 1, 2, 1.5, 1, 1}},
      {"plain keeps the no-value",
       {1, big},
       {},
       {},
       kPlain,
       big,
       1,
       2,
       {Err::Ok, 1, big, big / 2, 1, 0}},
      {"flags, the last beyond them",
       {1, 2, 3, 4, 7},
       {},
       {15, 0, 14, 31},
       kFiltered,
       kNaN,
       1,
       5,
       {Err::Ok, 1, 7, 4, 1, 1}},
      {"plain ignores flags",
       {1, 2, 3},
       {},
       {0, 0, 0},
       kPlain,
       kNaN,
       1,
       3,
       {Err::Ok, 1, 3, 2, 1, 0}},
      {"unset plain", {1, 2, 3}, {2}, {}, kPlain, kNaN, 1, 3, {Err::Ok, 1, 3, kNaN, 3, 0}},
      {"unset filtered", {1, 2, 3}, {2}, {}, kFiltered, kNaN, 1, 3, {Err::Ok, 1, 3, 2, 1, 1}},
      {"part", {9, 1, 2, 3, 0}, {}, {}, kPlain, kNaN, 2, 4, {Err::Ok, 1, 3, 2, 1, 0}},
      {"nothing counted",
       {kNaN, kInf},
       {},
       {},
       kFiltered,
       kNaN,
       1,
       2,
       {Err::Ok, kNaN, kNaN, kNaN, 3, 1}},
      {"empty range", {1, 2}, {}, {}, kFiltered, kNaN, 2, 1, {Err::Ok, kNaN, kNaN, kNaN, 3, 0}},
      {"empty range far out",
       {1, 2},
       {},
       {},
       kPlain,
       kNaN,
       100,
       99,
       {Err::Ok, kNaN, kNaN, kNaN, 3, 0}},
      {"past the end", {1, 2}, {}, {}, kPlain, kNaN, 1, 3, {Err::NoData}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The instances are shared by all cases. Writing from position 1 would leave the tail of a
    // longer earlier case, so both columns are emptied first.
    ASSERT_EQ(values_->SetChannelLength(m_.seqValues, 0), Err::Ok);
    ASSERT_EQ(column_->SetChannelLength(m_.lcFlags, 0), Err::Ok);
    Fill(values_, m_.seqValues, c.values);
    for (int32_t p : c.unset) ASSERT_EQ(values_->UnSetValue(m_.seqValues, p), Err::Ok);
    Flags(c.flags);
    ExpectSame(Of(values_, m_.seqValues, c.first, c.last, c.mode, c.x, !c.flags.empty()), c.want);
  }
}

TEST_F(CharacteristicsTest, AnyNumericColumnAndBlocksOfFlags) {
  // Longer than several blocks, so that values and the end of the stored flags cross them.
  constexpr std::size_t kLength = 3 * 4096 + 77;
  // The fixed seed gives the same data on each run, so a mismatch can be repeated.
  std::mt19937 rng(7);
  std::vector<double> doubles(kLength);
  std::vector<double> shorts(kLength);
  // The flags stop at 7365 of 12365 positions, inside the second run of 4096, and the positions
  // after that count as flagged 15.
  std::vector<int16_t> flags(kLength - 5000);
  std::vector<int16_t> raw(kLength);
  for (std::size_t i = 0; i < kLength; ++i) {
    const int roll = static_cast<int>(rng() % 100);
    doubles[i] = roll < 3   ? kNaN
                 : roll < 5 ? -kInf
                 : roll < 8 ? 0.25
                            : static_cast<double>(rng() % 2000) / 8.0 - 100;
    raw[i] = static_cast<int16_t>(roll < 5 ? -32767 : static_cast<int>(rng() % 1000) - 500);
    // A double holds each Int16 value exactly, so the reference can work on this copy.
    shorts[i] = raw[i];
  }
  // About one flag in eight is 7, which lacks a bit of 15 and makes its value invalid.
  for (int16_t& f : flags) f = static_cast<int16_t>(rng() % 8 == 0 ? 7 : 15);
  Fill(values_, m_.seqValues, doubles);
  ToInstDa* typed = Make(m_.allTypes);
  const uint32_t int16 = AllTypesIndex(m_, cValTypDa::Int16);
  ASSERT_EQ(typed->SetVal(int16, 1, static_cast<int32_t>(kLength), raw.data(), cValTypDa::Int16),
            Err::Ok);
  Flags(flags);

  struct Range {
    uint64_t first, last;
  };
  // The whole column, a part that starts just before position 4096 and passes the end of the
  // flags, and the single position right after 4096.
  for (const Range range : {Range{1, kLength}, Range{4000, 9000}, Range{4097, 4097}}) {
    for (int32_t mode : {kPlain, kFiltered}) {
      for (bool withFlags : {false, true}) {
        SCOPED_TRACE(testing::Message() << range.first << ".." << range.last << " mode " << mode
                                        << (withFlags ? " flags" : ""));
        const std::vector<int16_t>* f = withFlags ? &flags : nullptr;
        ExpectSame(Of(values_, m_.seqValues, range.first, range.last, mode, 0.25, withFlags),
                   Reference(doubles, f, range.first, range.last, mode, 0.25));
        ExpectSame(Of(typed, int16, range.first, range.last, mode, -32767, withFlags),
                   Reference(shorts, f, range.first, range.last, mode, -32767));
      }
    }
  }
}

/// Int16 values "in a file"; remembers the largest read.
class FileShorts : public IValueSource {
 public:
  explicit FileShorts(std::vector<int16_t> v) : values(std::move(v)) {}
  cErrCodeDa ReadValues(uint64_t first, uint64_t count, void* destination,
                        cValTypDa type) override {
    EXPECT_EQ(type, cValTypDa::Int16);
    largest = std::max(largest, count);
    // The source counts from 0, unlike the positions of the columns, which start at 1.
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(first), count,
                static_cast<int16_t*>(destination));
    return Err::Ok;
  }
  std::vector<int16_t> values;
  uint64_t largest = 0;
};

TEST_F(CharacteristicsTest, AnExternalColumnIsReadInBoundedBlocks) {
  constexpr std::size_t kLength = 100000;
  std::vector<int16_t> raw(kLength);
  std::vector<double> expected(kLength);
  for (std::size_t i = 0; i < kLength; ++i) expected[i] = raw[i] = static_cast<int16_t>(i % 700);
  // The test keeps its own share of the source so that it can look at the largest read afterwards.
  auto file = std::make_shared<FileShorts>(raw);
  ToInstDa* typed = Make(m_.allTypes);
  const uint32_t int16 = AllTypesIndex(m_, cValTypDa::Int16);
  ASSERT_EQ(typed->AttachExternalValues(int16, kLength, SetMask(), file), Err::Ok);
  ExpectSame(Of(typed, int16, 1, kLength, kFiltered, kNaN, false),
             Reference(expected, nullptr, 1, kLength, kFiltered, kNaN));
  // A value above 0 proves that the numbers came through the source. With the limit of 4096 below,
  // 100000 values need at least 25 reads.
  EXPECT_GT(file->largest, 0u);
  EXPECT_LE(file->largest, 4096u);
}

TEST_F(CharacteristicsTest, Refusals) {
  Fill(values_, m_.seqValues, {1, 2});
  ToInstDa* channel = Make(m_.channel);
  Result r;
  // The last position stays at 2 and the flag instance is passed each time, so each call below
  // differs from a valid one in what its arguments name.
  auto status = [&](ToInstDa* i, uint32_t index, uint64_t first, int32_t mode, uint32_t flagIndex) {
    return i->GetPartChannelCharacteristics(index, first, 2, mode, kNaN, column_, flagIndex,
                                            r.minimum, r.maximum, r.mean, r.monotony, r.invalid);
  };
  EXPECT_EQ(status(values_, 0, 1, kPlain, 0), Err::NoSuchAttribute);
  EXPECT_EQ(status(values_, m_.seqValues, 0, kPlain, 0), Err::BadPosition);
  EXPECT_EQ(status(values_, m_.seqValues, 1, 1, 0), Err::BadMode);
  EXPECT_EQ(status(values_, m_.seqValues, 1, kFiltered, 99), Err::NoSuchAttribute);
  EXPECT_EQ(status(channel, m_.name, 1, kPlain, 0), Err::PairNotSupported);
  // This column accepts an integer when it is written, yet it does not count as numeric here.
  EXPECT_EQ(status(channel, m_.chDatatype, 1, kPlain, 0), Err::PairNotSupported);
  // A flag source without flags: every flag is valid.
  EXPECT_EQ(status(values_, m_.seqValues, 1, kFiltered, 0), Err::Ok);
  EXPECT_EQ(r.invalid, 0u);
}

}  // namespace
}  // namespace DataCache::test
