// A timestamp as an OLE Automation date: days since 1899-12-30 00:00 as a double, the time of day
// in the fraction. Before that day the time of day counts away from zero: -1.25 is 1899-12-29
// 06:00. Those dates count year 0 as a leap year, which the timestamp's calendar does not.
#include <cmath>

#include "util/Calendar.hpp"
#include "util/Timestamp.hpp"

namespace hv::util {

namespace {

using calendar::kSecondsPerDay;

constexpr double kSecondsPerDayAsDouble = 86400.0;
constexpr double kHalfSecondInDays = 0.5 / kSecondsPerDayAsDouble;
// Days from 0000-01-01 to 1899-12-30, counting the leap day of year 0.
constexpr int64_t kOleDayZero = 693959;
// 0000-02-29 in days after 0000-01-01: the leap day of year 0 that the timestamp lacks.
constexpr int64_t kLeapDayOfYear0 = 59;
// Beyond this no OLE date means anything, and the day counts stay far from overflowing.
constexpr double kLargestOleDays = 1e11;

}  // namespace

void Timestamp::FromOleDate(double days) noexcept {
  if (!(std::fabs(days) < kLargestOleDays)) {
    *this = Timestamp();
    return;
  }
  // To the nearest second, halves away from zero.
  const double rounded = days + std::copysign(kHalfSecondInDays, days);
  const auto dayNumber = static_cast<int64_t>(rounded);
  const double magnitude = std::fabs(rounded);
  const auto secondOfDay =
      static_cast<int64_t>((magnitude - std::floor(magnitude)) * kSecondsPerDayAsDouble);

  // Both calendars agree before 0000-03-01; from there on the timestamp's is one day behind. The
  // leap day itself becomes 0000-03-01, as the date 0000-02-29 does everywhere else.
  const int64_t sinceYear0 = dayNumber + kOleDayZero;
  const int64_t sinceOrigin = sinceYear0 > kLeapDayOfYear0 ? sinceYear0 - 1 : sinceYear0;
  SetSecondsAndFraction(sinceOrigin * kSecondsPerDay + secondOfDay - kEpochSinceOrigin, 0.0);
}

double Timestamp::ToOleDate() const noexcept {
  const int64_t sinceOrigin = SecondsFromOrigin();
  const int64_t daysSinceOrigin = calendar::FloorDiv(sinceOrigin, kSecondsPerDay);
  const int64_t secondOfDay = sinceOrigin - daysSinceOrigin * kSecondsPerDay;
  const int64_t sinceYear0 =
      daysSinceOrigin >= kLeapDayOfYear0 ? daysSinceOrigin + 1 : daysSinceOrigin;

  const auto dayNumber = static_cast<double>(sinceYear0 - kOleDayZero);
  const double time = static_cast<double>(secondOfDay) / kSecondsPerDayAsDouble;
  return dayNumber < 0 ? dayNumber - time : dayNumber + time;
}

}  // namespace hv::util
