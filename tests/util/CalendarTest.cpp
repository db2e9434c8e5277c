/*
 * Compares the calendar with an independent walk that moves a date and a day count together, one
 * day at a time, from 1 January of year 0 in both directions. At each step Agrees turns the date
 * into a count and the count back into a date. The remaining tests pin single facts: known
 * distances, leap years, parts out of range and counts at the ends of int64_t.
 */
#include "util/Calendar.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace hv::util::calendar {
namespace {

// The reference: a walk from day to day that knows only the month lengths and the leap rule.
struct Date {
  int64_t year;
  int32_t month;
  int32_t day;
};

int32_t MonthLength(int64_t year, int32_t month) {
  constexpr std::array<int32_t, 12> kLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Year 0 would pass the rule for 400 but counts as a common year of 365 days. Negative years
  // need no extra care, since the remainder of a multiple is 0 whatever the sign: -400 is a leap
  // year.
  const bool leap = year != 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kLengths[month - 1];
}

void StepForward(Date& d) {
  if (++d.day <= MonthLength(d.year, d.month)) return;
  d.day = 1;
  if (++d.month <= 12) return;
  d.month = 1;
  ++d.year;
}

void StepBack(Date& d) {
  if (--d.day >= 1) return;
  if (--d.month < 1) {
    d.month = 12;
    --d.year;
  }
  // The length is read only after month and year have moved, as it belongs to the month stepped
  // into: from 1 March 2000 the day falls to 0, the month to 2, and the day becomes 29.
  d.day = MonthLength(d.year, d.month);
}

// Checks both directions of the calendar on day `days` (after the origin), at a time of day
// that changes from day to day. Returns false after a mismatch, to stop the walk.
bool Agrees(int64_t days, const Date& d) {
  // For days before the origin the first remainder is zero or negative; adding a day and reducing
  // again brings it into 0..86399. Day -1 gives -7919, then 78481, which is 21:48:01.
  const auto secondOfDay =
      static_cast<int32_t>(((days * 7919) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay);
  const int64_t fromOrigin = days * kSecondsPerDay + secondOfDay;
  const int32_t hour = secondOfDay / 3600;
  const int32_t minute = secondOfDay / 60 % 60;
  const int32_t second = secondOfDay % 60;

  const DateTime t = SecondsToDateTime(fromOrigin);
  const bool ok = DaysFromDate(d.year, d.month, d.day) == days &&
                  DateTimeToSeconds(d.year, d.month, d.day, hour, minute, second) == fromOrigin &&
                  t.year == d.year && t.month == d.month && t.day == d.day && t.hour == hour &&
                  t.minute == minute && t.second == second;
  if (!ok) {
    ADD_FAILURE() << "day " << days << " should be " << d.year << "-" << d.month << "-" << d.day
                  << ", the calendar reads " << t.year << "-" << t.month << "-" << t.day;
  }
  return ok;
}

TEST(Calendar, AgreesWithADayByDayWalkFromYearMinus2400To4400) {
  Date d{0, 1, 1};
  for (int64_t days = 0; d.year < 4400; ++days, StepForward(d)) {
    if (!Agrees(days, d)) return;
  }
  d = {0, 1, 1};
  for (int64_t days = 0; d.year >= -2400; --days, StepBack(d)) {
    if (!Agrees(days, d)) return;
  }
}

TEST(Calendar, KnownDistancesFromTheOrigin) {
  EXPECT_EQ(DaysFromDate(1, 1, 1), 365);
  EXPECT_EQ(DaysFromDate(1601, 1, 1), 584753);
  EXPECT_EQ(DaysFromDate(1904, 1, 1), 695420);
  // Years 0 to 399 hold 400 * 365 days and 96 leap days, which are the usual 97 less the one of
  // year 0.
  EXPECT_EQ(DaysFromDate(400, 1, 1), 146096);  // the first 400 years lack a day
  EXPECT_EQ(DaysFromDate(800, 1, 1) - DaysFromDate(400, 1, 1), 146097);
  EXPECT_EQ(DaysFromDate(-400, 1, 1), -146097);
  EXPECT_EQ(DateTimeToSeconds(1601, 1, 1, 0, 0, 0), kFileTimeEpochSinceOrigin);
  EXPECT_EQ(DateTimeToSeconds(1970, 1, 1, 0, 0, 0), kUnixEpochSinceOrigin);
  EXPECT_EQ(DateTimeToSeconds(1970, 1, 1, 0, 0, 0) - DateTimeToSeconds(1904, 1, 1, 0, 0, 0),
            2082844800);
}

TEST(Calendar, LeapYears) {
  for (const int64_t year : {-400, -4, 4, 1904, 2000, 2024}) EXPECT_TRUE(IsLeapYear(year)) << year;
  for (const int64_t year : {0, -1, -100, 1, 1900, 2100, 2023}) {
    EXPECT_FALSE(IsLeapYear(year)) << year;
  }
}

TEST(Calendar, PartsOutOfRangeAreComputedWith) {
  const auto at = [](int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s) {
    return DateTimeToSeconds(y, mo, d, h, mi, s);
  };
  // A month outside 1..12 is taken as January, whether 13, 0 or -3. Day 0 is taken as day 1, while
  // day -1 and day 32 count on across the month: day -1 of March 2001 is 27 February, two days
  // before 1 March.
  EXPECT_EQ(at(2001, 13, 5, 0, 0, 0), at(2001, 1, 5, 0, 0, 0));
  EXPECT_EQ(at(2001, 0, 5, 0, 0, 0), at(2001, 1, 5, 0, 0, 0));
  EXPECT_EQ(at(2001, -3, 5, 0, 0, 0), at(2001, 1, 5, 0, 0, 0));
  EXPECT_EQ(at(2001, 3, 0, 0, 0, 0), at(2001, 3, 1, 0, 0, 0));
  EXPECT_EQ(at(2001, 1, 32, 0, 0, 0), at(2001, 2, 1, 0, 0, 0));
  EXPECT_EQ(at(2001, 3, -1, 0, 0, 0), at(2001, 2, 27, 0, 0, 0));
  EXPECT_EQ(at(2001, 1, 1, 25, 0, 0), at(2001, 1, 2, 1, 0, 0));
  EXPECT_EQ(at(2001, 1, 1, 0, 61, 0), at(2001, 1, 1, 1, 1, 0));
  EXPECT_EQ(at(2001, 1, 1, 0, 0, -1), at(2000, 12, 31, 23, 59, 59));
  EXPECT_EQ(at(2001, 1, 1, 0, 0, 100000), at(2001, 1, 2, 3, 46, 40));
  EXPECT_EQ(at(0, 2, 29, 0, 0, 0), at(0, 3, 1, 0, 0, 0));  // year 0 has no leap day
}

TEST(Calendar, ExtremeCountsGiveValidParts) {
  for (const int64_t s : {INT64_MIN, INT64_MIN + 1, INT64_MAX, INT64_MAX - 86400, int64_t{-1}}) {
    const DateTime t = SecondsToDateTime(s);
    EXPECT_GE(t.month, 1) << s;
    EXPECT_LE(t.month, 12) << s;
    EXPECT_GE(t.day, 1) << s;
    EXPECT_LE(t.day, 31) << s;
    EXPECT_GE(t.hour, 0) << s;
    EXPECT_LE(t.hour, 23) << s;
  }
  // The second before the origin falls in year -1, so the calendar has a year 0 between -1 and 1.
  const DateTime last = SecondsToDateTime(-1);
  EXPECT_EQ(last.year, -1);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, 31);
  EXPECT_EQ(last.second, 59);
}

}  // namespace
}  // namespace hv::util::calendar
