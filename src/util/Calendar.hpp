#pragma once

#include <cstdint>

// The calendar of timestamps: proleptic Gregorian, counted from the origin 0000-01-01 00:00:00,
// with year 0 a common year. Years before it are -1, -2, ... (year -4 is a leap year).
namespace hv::util::calendar {

constexpr int64_t kSecondsPerDay = 86400;
/// 1601-01-01 and 1970-01-01, in seconds after the origin.
constexpr int64_t kFileTimeEpochSinceOrigin = 50522659200;
constexpr int64_t kUnixEpochSinceOrigin = 62167132800;

bool IsLeapYear(int64_t year) noexcept;

/// Days after the origin of a date. A month outside 1..12 counts as January and a day of 0 as
/// the first; other days carry on from the first of the month, also backwards.
int64_t DaysFromDate(int64_t year, int64_t month, int64_t day) noexcept;

/// Seconds after the origin. Hours, minutes and seconds are not range-tested: each adds its
/// seconds, a negative one takes them away. Parts within 32 bits cannot overflow.
int64_t DateTimeToSeconds(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                          int64_t second) noexcept;

struct DateTime {
  int64_t year;
  int32_t month;   // 1..12
  int32_t day;     // 1..31
  int32_t hour;    // 0..23
  int32_t minute;  // 0..59
  int32_t second;  // 0..59
};

/// The calendar parts of a moment, `secondsSinceOrigin` seconds after the origin.
DateTime SecondsToDateTime(int64_t secondsSinceOrigin) noexcept;

/// Division that rounds toward minus infinity, for counts that may lie before the origin.
constexpr int64_t FloorDiv(int64_t a, int64_t b) noexcept {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace hv::util::calendar
