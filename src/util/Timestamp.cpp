/*
 * Builds a timestamp from doubles or calendar parts and takes it apart again. The value counts
 * from 1904, while the calendar functions count from 0000-01-01, so kEpochSinceOrigin is
 * subtracted on the way in and added on the way out. Calendar parts pass through SetDateTime to
 * SetSecondsAndFraction; GetParts goes back through SecondsFromOrigin. The only state is `value_`.
 */
#include "util/Timestamp.hpp"

#include <algorithm>

#include "util/Calendar.hpp"
#include "util/conv/TimeParts.hpp"

namespace hv::util {

namespace {

constexpr double kLargestBelowOne = 0x1.fffffffffffffp-1;
constexpr int32_t kPerThousand = 1000;

}  // namespace

// Near 6e10 seconds doubles are 2^-17 s apart, about 7.6 microseconds, so a fraction carried in
// this single argument is no finer than that. The two-argument form takes it separately.
Timestamp::Timestamp(double secondsSinceOrigin) noexcept
    : value_(Fixed128::FromDouble(secondsSinceOrigin - kEpochSinceOrigin)) {}

Timestamp::Timestamp(double secondsSinceOrigin, double fraction) noexcept
    : value_(Fixed128::FromDoubles(secondsSinceOrigin - kEpochSinceOrigin, fraction)) {}

void Timestamp::Set(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                    int16_t second, int16_t milliseconds, int16_t microseconds,
                    int16_t nanoseconds) noexcept {
  // Works from the smallest part up: 1 ms, 2 us and 3 ns become 2.003 us, then 1.002003 ms, then
  // 0.001002003 s.
  const double fraction = ((nanoseconds * 0.001 + microseconds) * 0.001 + milliseconds) * 0.001;
  SetDateTime(year, month, day, hour, minute, second, fraction);
}

void Timestamp::SetDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                            int64_t second, double fraction) noexcept {
  const int64_t sinceOrigin = calendar::DateTimeToSeconds(year, month, day, hour, minute, second);
  SetSecondsAndFraction(sinceOrigin - Timestamp::kEpochSinceOrigin, fraction);
}

void Timestamp::SetFromParts(const conv::TimeParts& parts) noexcept {
  // Here the day is a count, not a day of the month: day 1 with hour 2 is 93600 seconds after the
  // origin, in 0000-01-02.
  if (parts.year == 0 && parts.month == 0) {
    // A duration: days, hours, minutes and seconds counted from the origin.
    const int64_t sinceOrigin = calendar::kSecondsPerDay * parts.day + int64_t{3600} * parts.hour +
                                int64_t{60} * parts.minute + parts.second;
    SetSecondsAndFraction(sinceOrigin - Timestamp::kEpochSinceOrigin, parts.fraction);
    return;
  }
  SetDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second,
              parts.fraction);
}

void Timestamp::SetSecondsAndFraction(int64_t secondsSinceEpoch, double fraction) noexcept {
  // Only the fraction word is taken, so nothing carries into the seconds: 10 with -0.25 becomes
  // 10.75, where SetFraction on 10 gives 9.75.
  value_ = Fixed128::FromWords(secondsSinceEpoch, Fixed128::FromDouble(fraction).Fraction());
}

void Timestamp::SetFraction(double fraction) noexcept {
  value_ = Fixed128::FromWords(Seconds(), 0) + Fixed128::FromDouble(fraction);
}

void Timestamp::SetSecondsSinceOrigin(double secondsSinceOrigin) noexcept {
  value_ = Fixed128::FromDoubles(secondsSinceOrigin - kEpochSinceOrigin, FractionSeconds());
}

double Timestamp::SecondsSinceOrigin() const noexcept {
  return value_.ToDouble() + kEpochSinceOrigin;
}

double Timestamp::WholeSecondsSinceOrigin() const noexcept {
  return static_cast<double>(Seconds()) + kEpochSinceOrigin;
}

double Timestamp::FractionSeconds() const noexcept {
  // The nearest double to a fraction a hair below one is one itself.
  return std::min(Fixed128::FromWords(0, Fraction()).ToDouble(), kLargestBelowOne);
}

int64_t Timestamp::SecondsFromOrigin() const noexcept {
  int64_t sinceOrigin = 0;
  // The offset is positive, so only the top of the range can overflow. The unset time's -2^63
  // passes through as a very early moment.
  if (__builtin_add_overflow(Seconds(), Timestamp::kEpochSinceOrigin, &sinceOrigin)) {
    return Seconds();
  }
  return sinceOrigin;
}

Timestamp::Parts Timestamp::GetParts() const noexcept {
  const calendar::DateTime t = calendar::SecondsToDateTime(SecondsFromOrigin());

  // Cut, not rounded: stored data relies on these exact digits.
  const double f = FractionSeconds();
  auto ms = static_cast<int32_t>(f * kPerThousand);
  const double x = (f * kPerThousand - ms) * kPerThousand;
  auto us = static_cast<int32_t>(x);
  auto ns = static_cast<int32_t>((x - us) * kPerThousand);
  // Nanoseconds are settled before microseconds, because their carry could be what brings those to
  // 1000.
  if (ns >= kPerThousand) {
    ns -= kPerThousand;
    ++us;
  }
  if (us >= kPerThousand) {
    us -= kPerThousand;
    ++ms;
  }
  // The whole seconds are already split into `t`, so milliseconds have nowhere to carry to and are
  // capped. ToText relies on three digits being enough.
  ms = std::min(ms, kPerThousand - 1);

  Parts p;
  p.year = static_cast<int16_t>(t.year);
  p.month = static_cast<int16_t>(t.month);
  p.day = static_cast<int16_t>(t.day);
  p.hour = static_cast<int16_t>(t.hour);
  p.minute = static_cast<int16_t>(t.minute);
  p.second = static_cast<int16_t>(t.second);
  p.milliseconds = static_cast<int16_t>(ms);
  p.microseconds = static_cast<int16_t>(us);
  p.nanoseconds = static_cast<int16_t>(ns);
  return p;
}

}  // namespace hv::util
