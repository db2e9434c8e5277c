#include "util/Calendar.hpp"

#include <array>

namespace hv::util::calendar {

namespace {

constexpr int64_t kDaysPerYear = 365;
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kMonths = 12;

constexpr std::array<std::array<int32_t, kMonths>, 2> kDaysBeforeMonth = {{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
}};

int64_t DaysFromYear(int64_t year) noexcept {
  // Leap days in the years between the origin and this one, each side counted toward zero.
  const int64_t y = year >= 0 ? year - 1 : year;
  return kDaysPerYear * year + y / 400 - y / 100 + y / 4;
}

}  // namespace

bool IsLeapYear(int64_t year) noexcept {
  return year != 0 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0);
}

int64_t DaysFromDate(int64_t year, int64_t month, int64_t day) noexcept {
  if (month < 1 || month > kMonths) month = 1;
  if (day == 0) day = 1;
  return DaysFromYear(year) + kDaysBeforeMonth[IsLeapYear(year)][month - 1] + day - 1;
}

int64_t DateTimeToSeconds(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                          int64_t second) noexcept {
  return ((DaysFromDate(year, month, day) * 24 + hour) * 60 + minute) * 60 + second;
}

DateTime SecondsToDateTime(int64_t secondsSinceOrigin) noexcept {
  // Day and second of the day without forming days × 86400, which passes the end of the range.
  int64_t days = secondsSinceOrigin / kSecondsPerDay;
  int64_t secondOfDay = secondsSinceOrigin % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }

  // The mean year of the 400-year cycle lands within a year of the answer.
  int64_t year = FloorDiv(days * 400, kDaysPer400Years);
  while (DaysFromYear(year) > days) --year;
  while (DaysFromYear(year + 1) <= days) ++year;

  const auto dayOfYear = static_cast<int32_t>(days - DaysFromYear(year));
  const auto& before = kDaysBeforeMonth[IsLeapYear(year)];
  int32_t month = kMonths;
  while (before[month - 1] > dayOfYear) --month;

  DateTime t{};
  t.year = year;
  t.month = month;
  t.day = dayOfYear - before[month - 1] + 1;
  t.hour = static_cast<int32_t>(secondOfDay / 3600);
  t.minute = static_cast<int32_t>(secondOfDay / 60 % 60);
  t.second = static_cast<int32_t>(secondOfDay % 60);
  return t;
}

}  // namespace hv::util::calendar
