/*
 * Converts between seconds and counts of a time unit by looking up a whole-number factor and
 * multiplying or dividing by it. ConvertUnit does the arithmetic; ToUnits and SubUnitRemainder
 * pass its result on to RoundToInteger. An unknown unit is reported but does not stop the callers,
 * which carry on with the unconverted value.
 */
#include "util/TimeUnit.hpp"

#include <algorithm>
#include <array>

namespace hv::util {

namespace {

struct UnitFactor {
  TimeUnit unit;
  uint64_t factor;
  bool largerThanSecond;  // then seconds are the count times the factor, else divided by it
};

// A unit without a row here is refused by ConvertUnit even if the enum declares it. The size must
// match the rows: a spare element would be zero-filled, with factor 0.
constexpr std::array<UnitFactor, 11> kUnits = {{
    {TimeUnit::Attosecond, 1'000'000'000'000'000'000, false},
    {TimeUnit::Femtosecond, 1'000'000'000'000'000, false},
    {TimeUnit::Picosecond, 1'000'000'000'000, false},
    {TimeUnit::Nanosecond, 1'000'000'000, false},
    {TimeUnit::HundredNanoseconds, 10'000'000, false},
    {TimeUnit::Microsecond, 1'000'000, false},
    {TimeUnit::Millisecond, 1'000, false},
    {TimeUnit::Second, 1, false},
    {TimeUnit::Minute, 60, true},
    {TimeUnit::Hour, 3'600, true},
    {TimeUnit::Day, 86'400, true},
}};

// A rounded result has fraction 0, so it always lies within these two limits; in this file
// RoundToInteger can report OutOfRange only through its sign check.
constexpr Fixed128 kLargest = Fixed128::FromWords(INT64_MAX, 0);
constexpr Fixed128 kSmallest = Fixed128::FromWords(INT64_MIN, 0);

}  // namespace

Fixed128 ConvertUnit(UnitDirection direction, TimeUnit unit, const Fixed128& value,
                     int32_t& status) noexcept {
  const auto* entry = std::find_if(kUnits.begin(), kUnits.end(),
                                   [unit](const UnitFactor& u) { return u.unit == unit; });
  if (entry == kUnits.end()) {
    Report(status, FixedStatus::UnknownUnitOrMode);
    return value;
  }
  const Fixed128 factor(entry->factor);
  // Minutes to seconds multiplies by 60 (true == true), and seconds to milliseconds multiplies by
  // 1000 (false == false); the two mixed cases divide.
  const bool multiply = entry->largerThanSecond == (direction == UnitDirection::ToSeconds);
  if (!multiply) return Fixed128::Divide(value, factor);
  const Fixed128 product = Fixed128::Multiply(value, factor);
  if (product.IsNegative() != value.IsNegative()) Report(status, FixedStatus::OutOfRange);
  return product;
}

Fixed128 FromUnits(uint64_t count, TimeUnit unit, int32_t& status) noexcept {
  return ConvertUnit(UnitDirection::ToSeconds, unit, Fixed128(count), status);
}

int64_t ToUnits(const Fixed128& seconds, TimeUnit unit, RoundingMode mode,
                int32_t& status) noexcept {
  const Fixed128 units = ConvertUnit(UnitDirection::FromSeconds, unit, seconds, status);
  return RoundToInteger(mode, kLargest, kSmallest, units, status).Integer();
}

Fixed128 SubUnitRemainder(const Fixed128& seconds, TimeUnit unit, int32_t& status) noexcept {
  if (unit == TimeUnit::Second) return Fixed128::FromWords(0, seconds.Fraction());
  const Fixed128 units = ConvertUnit(UnitDirection::FromSeconds, unit, seconds, status);
  const Fixed128 whole =
      RoundToInteger(RoundingMode::TowardZero, kLargest, kSmallest, units, status);
  // The remainder keeps the sign of `seconds`: -90 s in minutes is -1.5, cut to -1, which is -60 s
  // and leaves -30 s. The shortcut for seconds differs, giving 0.75 for -1.25.
  return seconds - ConvertUnit(UnitDirection::ToSeconds, unit, whole, status);
}

}  // namespace hv::util
