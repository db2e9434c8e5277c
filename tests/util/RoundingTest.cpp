/*
 * Checks the rounding of 128-bit fixed-point values to whole numbers, their split into whole
 * seconds and a fraction, and the tolerance tests for doubles. RoundToInteger returns its result
 * even when it fails and reports through a status that the caller sets to 0 beforehand and that
 * holds on to an earlier failure. The expected values are built from raw words wherever a single
 * bit decides the outcome.
 */
#include "util/Rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace hv::util {
namespace {

// The fraction word counts in steps of 2^-64, so its top bit alone is one half.
constexpr uint64_t kHalf = uint64_t{1} << 63;
constexpr int32_t kOutOfRange = static_cast<int32_t>(FixedStatus::OutOfRange);
constexpr int32_t kUnknown = static_cast<int32_t>(FixedStatus::UnknownUnitOrMode);

// The value is integer + fraction / 2^64 and the fraction is never negative: -2.75 is stored as -3
// and 0.25, that is W(-3, uint64_t{1} << 62).
Fixed128 W(int64_t integer, uint64_t fraction) { return Fixed128::FromWords(integer, fraction); }
Fixed128 D(double x) { return Fixed128::FromDouble(x); }

TEST(RoundToInteger, RoundsByEachMode) {
  using enum RoundingMode;
  const struct {
    RoundingMode mode;
    double value;
    int64_t expected;
  } cases[] = {
      {NearestEven, 2.5, 2},
      {NearestEven, 3.5, 4},
      {NearestEven, 2.5000001, 3},
      {NearestEven, 2.4999999, 2},
      {NearestEven, -2.5, -2},
      {NearestEven, -3.5, -4},
      {NearestEven, -2.7, -3},
      {NearestEven, -2.3, -2},
      {NearestEven, -0.7, -1},
      {NearestEven, 0.5, 0},
      {TowardZero, 2.7, 2},
      {TowardZero, -2.7, -2},
      {TowardPlusInfinity, 2.1, 3},
      {TowardPlusInfinity, -2.7, -2},
      {TowardPlusInfinity, 2.0, 2},
      {TowardMinusInfinity, 2.9, 2},
      {TowardMinusInfinity, -2.1, -3},
      {TowardMinusInfinity, -2.0, -2},
  };
  for (const auto& c : cases) {
    int32_t status = 0;
    // With the limits at the ends of the type, none of these cases may touch the status.
    const Fixed128 r = RoundToInteger(c.mode, Fixed128::Max(), Fixed128::Min(), D(c.value), status);
    EXPECT_EQ(r, W(c.expected, 0)) << static_cast<int>(c.mode) << " " << c.value;
    EXPECT_EQ(status, 0) << static_cast<int>(c.mode) << " " << c.value;
  }
}

TEST(RoundToInteger, ReportsWrapsRangesAndUnknownModes) {
  using enum RoundingMode;
  // The rounded value is what has to fit: 10.7 cut to 10 passes a limit of 10, while 10.7 raised
  // to 11 fails, and 11 is still returned. An unknown mode cuts toward zero, so -2.7 gives -2
  // along with its own status.
  const Fixed128 max = W(10, 0);
  const Fixed128 min = W(-10, 0);
  const struct {
    RoundingMode mode;
    Fixed128 value;
    Fixed128 max, min;
    Fixed128 expected;
    int32_t status;
  } cases[] = {
      // Away from zero past the largest value: the sign turns.
      {NearestEven, W(INT64_MAX, kHalf), Fixed128::Max(), Fixed128::Min(), W(INT64_MIN, 0),
       kOutOfRange},
      {TowardPlusInfinity, W(INT64_MAX, 1), Fixed128::Max(), Fixed128::Min(), W(INT64_MIN, 0),
       kOutOfRange},
      {TowardMinusInfinity, W(INT64_MIN, 1), Fixed128::Max(), Fixed128::Min(), W(INT64_MIN, 0), 0},
      // A negative value that rounds to zero is no overflow.
      {NearestEven, D(-0.3), Fixed128::Max(), Fixed128::Min(), W(0, 0), 0},
      {TowardPlusInfinity, D(-0.3), Fixed128::Max(), Fixed128::Min(), W(0, 0), 0},
      {TowardPlusInfinity, D(10.7), max, min, W(11, 0), kOutOfRange},
      {TowardMinusInfinity, D(-10.2), max, min, W(-11, 0), kOutOfRange},
      {TowardZero, D(10.7), max, min, W(10, 0), 0},
      {TowardZero, D(-10.7), max, min, W(-10, 0), 0},
      {static_cast<RoundingMode>(7), D(-2.7), max, min, W(-2, 0), kUnknown},
      {static_cast<RoundingMode>(0), D(2.7), max, min, W(2, 0), kUnknown},
  };
  for (const auto& c : cases) {
    int32_t status = 0;
    EXPECT_EQ(RoundToInteger(c.mode, c.max, c.min, c.value, status), c.expected)
        << static_cast<int>(c.mode) << " " << c.value.ToDouble();
    EXPECT_EQ(status, c.status) << static_cast<int>(c.mode) << " " << c.value.ToDouble();
  }
}

TEST(RoundToInteger, KeepsAnEarlierFailure) {
  int32_t status = kUnknown;
  // 5.5 rounds up to 6, past the limit of 1, so this call has a failure of its own to report and
  // must not overwrite the earlier one.
  RoundToInteger(RoundingMode::TowardPlusInfinity, W(1, 0), W(-1, 0), D(5.5), status);
  EXPECT_EQ(status, kUnknown);
  status = 3;  // a positive status is no failure and is replaced
  RoundToInteger(RoundingMode::TowardPlusInfinity, W(1, 0), W(-1, 0), D(5.5), status);
  EXPECT_EQ(status, kOutOfRange);
}

TEST(WholeSeconds, CutsTowardZeroAndSnapsAHairBelowOne) {
  // A double just below one has a spacing of 2^-53, so 1 - 2^-52 is two steps short of one. It
  // still snaps up to the next second, whereas 1 - 2^-51 is kept as a fraction.
  constexpr uint64_t kOneLessSpacing = ~uint64_t{0} - (uint64_t{1} << 12) + 1;  // 1 - 2^-52
  constexpr uint64_t kOneLessTwoSpacings = ~uint64_t{0} - (uint64_t{1} << 13) + 1;
  const struct {
    Fixed128 value;
    int64_t whole, rounded;
    double fraction;
  } cases[] = {
      {D(2.75), 2, 2, 0.75},
      {D(-2.75), -2, -2, 0.25},  // the fraction word of -3 + 0.25
      {D(-3.0), -3, -3, 0.0},
      {W(2, UINT64_MAX), 2, 3, 0.0},
      {W(2, kOneLessSpacing), 2, 3, 0.0},
      {W(2, kOneLessTwoSpacings), 2, 2, 1.0 - 0x1p-51},
      {W(2, UINT64_MAX).Negate(), -2, -3, 0x1p-64},
      // -2 and a hair: the magnitude's fraction is tiny, so nothing moves.
      {W(-3, UINT64_MAX), -2, -2, 0.0},
      {Fixed128::Min(), INT64_MIN, INT64_MIN, 0.0},
      {W(INT64_MAX, UINT64_MAX), INT64_MAX, INT64_MIN, 0.0},  // wraps, as the words do
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WholeSeconds(c.value), c.whole) << c.value.ToDouble();
    EXPECT_EQ(WholeSecondsRounded(c.value), c.rounded) << c.value.ToDouble();
    // The fraction comes from the stored word, the whole seconds from the magnitude. Negating W(2,
    // UINT64_MAX) gives W(-3, 1): the magnitude is a hair below 3, so the seconds round to -3, but
    // the fraction word is 1 and reads as 2^-64.
    EXPECT_EQ(FractionRounded(c.value), c.fraction) << c.value.ToDouble();
  }
}

TEST(DoubleTests, CloseNearlyEqualAndClearlyBelowOne) {
  const double justBelowOne = std::nextafter(1.0, 0.0);
  EXPECT_TRUE(IsClose(1.0, 1.1, 0.2));
  EXPECT_FALSE(IsClose(1.0, 1.5, 0.2));
  // Even with a tolerance of 0, neighbouring doubles count as equal. The allowance grows with the
  // values, as the neighbours at 1e300 lie far more than an epsilon apart.
  EXPECT_TRUE(IsNearlyEqual(1.0, std::nextafter(1.0, 2.0), 0.0));
  EXPECT_TRUE(IsNearlyEqual(1e300, std::nextafter(1e300, 0.0), 0.0));
  EXPECT_FALSE(IsNearlyEqual(1.0, 1.0 + 4 * kDoubleEpsilon, 0.0));
  EXPECT_TRUE(IsNearlyEqual(1.0, 1.0 + 4 * kDoubleEpsilon, 4 * kDoubleEpsilon));
  EXPECT_TRUE(IsClearlyBelowOne(0.5));
  EXPECT_TRUE(IsClearlyBelowOne(1.0 - 0x1p-51));
  // The largest double below one, 1 - 2^-53, is too close to count as clearly below; 1 - 2^-51 is
  // far enough.
  EXPECT_FALSE(IsClearlyBelowOne(justBelowOne));
  EXPECT_FALSE(IsClearlyBelowOne(1.0));
  EXPECT_FALSE(IsClearlyBelowOne(2.0));
}

}  // namespace
}  // namespace hv::util
