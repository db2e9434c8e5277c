/*
 * Checks the conversion of fixed-point seconds to and from other time units, the rounding of unit
 * counts and the remainder below a whole unit. Units longer than a second multiply on the way to
 * seconds and shorter ones divide, with the opposite on the way back. Division loses bits, so
 * several expected values are exact words rather than decimal numbers. Failures arrive in a status
 * that keeps the first one.
 */
#include "util/TimeUnit.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace hv::util {
namespace {

constexpr int32_t kOutOfRange = static_cast<int32_t>(FixedStatus::OutOfRange);
constexpr int32_t kUnknown = static_cast<int32_t>(FixedStatus::UnknownUnitOrMode);
constexpr auto kNoSuchUnit = static_cast<TimeUnit>(919263160);

Fixed128 W(int64_t integer, uint64_t fraction) { return Fixed128::FromWords(integer, fraction); }
Fixed128 D(double x) { return Fixed128::FromDouble(x); }

TEST(ConvertUnit, MultipliesOrDividesByTheFactor) {
  using enum TimeUnit;
  using enum UnitDirection;
  const struct {
    UnitDirection direction;
    TimeUnit unit;
    Fixed128 value, expected;
  } cases[] = {
      {ToSeconds, Minute, D(2), D(120)},
      {ToSeconds, Hour, D(1), D(3600)},
      {ToSeconds, Day, D(1.5), D(129600)},
      {FromSeconds, Minute, D(120), D(2)},
      {FromSeconds, Day, D(-43200), D(-0.5)},
      {ToSeconds, Second, D(2.25), D(2.25)},
      {FromSeconds, Second, D(-2.25), D(-2.25)},
      {ToSeconds, Millisecond, D(1500), D(1.5)},
      {FromSeconds, Millisecond, D(1.5), D(1500)},
      {FromSeconds, Microsecond, D(1), D(1e6)},
      {FromSeconds, HundredNanoseconds, D(1), D(1e7)},
      {FromSeconds, Nanosecond, D(1), D(1e9)},
      {FromSeconds, Picosecond, D(1), D(1e12)},
      {FromSeconds, Femtosecond, D(1), D(1e15)},
      {FromSeconds, Attosecond, D(1), D(1e18)},
      // Division keeps the floor of the magnitude: 2^64 / 10^9 = 18446744073.7.
      {ToSeconds, Nanosecond, D(1), W(0, 18446744073)},
      {ToSeconds, Nanosecond, D(-1), W(0, 18446744073).Negate()},
      {ToSeconds, Attosecond, D(1), W(0, 18)},
  };
  for (const auto& c : cases) {
    int32_t status = 0;
    // Dividing cuts toward zero for both signs, hence the negated word for -1 nanosecond. The
    // smaller the unit, the coarser the result: an attosecond is 2^64 / 10^18 = 18.4 steps and is
    // stored as 18.
    EXPECT_EQ(ConvertUnit(c.direction, c.unit, c.value, status), c.expected)
        << static_cast<int>(c.direction) << " " << static_cast<int>(c.unit);
    EXPECT_EQ(status, 0);
  }
}

TEST(ConvertUnit, ReportsAWrappedProductAndAnUnknownUnit) {
  int32_t status = 0;
  // 2^61 × 60 wraps to -2^63: the sign turned.
  EXPECT_EQ(ConvertUnit(UnitDirection::ToSeconds, TimeUnit::Minute, W(int64_t{1} << 61, 0), status),
            W(INT64_MIN, 0));
  // 60 × 2^61 is 15 × 2^63, and its low 64 bits are 2^63, the smallest signed value. Only a turned
  // sign reveals a wrapped product.
  EXPECT_EQ(status, kOutOfRange);

  // 2^62 × 60 wraps to 0, which keeps the sign.
  status = 0;
  EXPECT_EQ(ConvertUnit(UnitDirection::ToSeconds, TimeUnit::Minute, W(int64_t{1} << 62, 0), status),
            W(0, 0));
  EXPECT_EQ(status, 0);

  status = 0;
  // An unknown unit leaves the value unchanged, as if it were given in seconds.
  EXPECT_EQ(ConvertUnit(UnitDirection::ToSeconds, kNoSuchUnit, D(2.5), status), D(2.5));
  EXPECT_EQ(status, kUnknown);
  ConvertUnit(UnitDirection::ToSeconds, TimeUnit::Minute, W(int64_t{1} << 61, 0), status);
  EXPECT_EQ(status, kUnknown);  // the first failure stays
}

TEST(FromUnits, CountsUnitsInSeconds) {
  EXPECT_EQ(FromUnits(1500, TimeUnit::Millisecond), D(1.5));
  EXPECT_EQ(FromUnits(3, TimeUnit::Hour), D(10800));
  // The count's bits go into the signed integer word as they are, so counts from 2^63 upward come
  // out negative.
  EXPECT_EQ(FromUnits(uint64_t{1} << 63, TimeUnit::Second), W(INT64_MIN, 0));
  int32_t status = 0;
  EXPECT_EQ(FromUnits(7, kNoSuchUnit, status), D(7));
  EXPECT_EQ(status, kUnknown);
}

TEST(ToUnits, RoundsTheCountByTheMode) {
  using enum TimeUnit;
  using enum RoundingMode;
  EXPECT_EQ(ToUnits(D(1.5), Millisecond, TowardZero), 1500);
  EXPECT_EQ(ToUnits(D(2.5), Second, NearestEven), 2);
  EXPECT_EQ(ToUnits(D(3.5), Second, NearestEven), 4);
  EXPECT_EQ(ToUnits(D(-3.5), Second, TowardMinusInfinity), -4);
  // 90 seconds are 1.5 minutes; the mode is applied after the conversion, to the count of units.
  EXPECT_EQ(ToUnits(D(90), Minute, TowardPlusInfinity), 2);
  // Seven nanoseconds are stored a little short, so only rounding to the nearest brings them back.
  const Fixed128 sevenNanoseconds = FromUnits(7, Nanosecond);
  // 7 × 2^64 / 10^9 is 129127208515.97 and is stored without its decimals. Multiplying back gives
  // just under 7, which cutting turns into 6.
  EXPECT_EQ(ToUnits(sevenNanoseconds, Nanosecond, TowardZero), 6);
  EXPECT_EQ(ToUnits(sevenNanoseconds, Nanosecond, NearestEven), 7);

  int32_t status = 0;
  EXPECT_EQ(ToUnits(D(2.5), kNoSuchUnit, TowardZero, status), 2);
  EXPECT_EQ(status, kUnknown);
  status = 0;
  ToUnits(W(int64_t{1} << 54, 0), Millisecond, TowardZero, status);  // 2^54 × 1000 wraps
  // The product is 125 × 2^57, which sets the top bit, so the sign turns and the overflow is seen.
  EXPECT_EQ(status, kOutOfRange);
}

TEST(SubUnitRemainder, LeavesWhatIsBelowAWholeUnit) {
  EXPECT_EQ(SubUnitRemainder(D(2.75), TimeUnit::Second), D(0.75));
  // For seconds the remainder is the bare fraction word, and -2.75 is stored as -3 + 0.25. For
  // other units it keeps the sign of the value, as -90 seconds leave -30 below a minute.
  EXPECT_EQ(SubUnitRemainder(D(-2.75), TimeUnit::Second), D(0.25));  // the fraction word alone
  EXPECT_EQ(SubUnitRemainder(D(90), TimeUnit::Minute), D(30));
  EXPECT_EQ(SubUnitRemainder(D(-90), TimeUnit::Minute), D(-30));
  const Fixed128 rest =
      SubUnitRemainder(FromUnits(1234567, TimeUnit::Microsecond), TimeUnit::Millisecond);
  // 1234567 microseconds are 1234 milliseconds and 567 microseconds. Rounding to the nearest makes
  // up for the bits that division lost.
  EXPECT_EQ(ToUnits(rest, TimeUnit::Microsecond, RoundingMode::NearestEven), 567);

  int32_t status = 0;
  EXPECT_EQ(SubUnitRemainder(D(2.75), kNoSuchUnit, status), D(0.75));
  EXPECT_EQ(status, kUnknown);
}

}  // namespace
}  // namespace hv::util
