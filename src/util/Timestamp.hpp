#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <ctime>
#include <span>
#include <string_view>
#include <type_traits>

#include "util/Fixed128.hpp"

namespace hv::util {

namespace conv {
struct TimeParts;
}

/// A broken-down time as C callers of the system-time conversions pass it.
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t dayOfWeek = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

/// The library's time value: seconds since 1904-01-01 00:00:00 as a 64.64 fixed-point number,
/// without a time zone. The calendar is proleptic Gregorian counted from 0000-01-01, with year 0
/// a common year (Calendar.hpp).
///
/// Nothing here throws: parts out of range are computed with, not refused. The conversions to
/// and from `time_t` and the UTC file time take the value as local time.
class Timestamp {
 public:
  /// The calendar parts of a value, each cut to 16 bits. Of the unset value they mean nothing.
  struct Parts {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t milliseconds = 0;
    int16_t microseconds = 0;
    int16_t nanoseconds = 0;
  };

  /// 1904-01-01, in seconds after the calendar origin.
  static constexpr int64_t kEpochSinceOrigin = 60084288000;
  /// The digits of the compact text form: yyyymmddhhnnss, then milli-, micro- and nanoseconds.
  static constexpr uint32_t kTextLength = 23;

  /// The unset time: seconds -2^63, fraction 0, less than every other value.
  constexpr Timestamp() noexcept = default;
  explicit Timestamp(double secondsSinceOrigin) noexcept;
  Timestamp(double secondsSinceOrigin, double fraction) noexcept;
  static constexpr Timestamp FromWords(int64_t seconds, uint64_t fraction) noexcept {
    Timestamp t;
    t.value_ = Fixed128::FromWords(seconds, fraction);
    return t;
  }

  // Setters. Each replaces the whole value unless it says otherwise.

  /// Sub-second parts are expected in 0..999.
  void Set(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
           int16_t milliseconds = 0, int16_t microseconds = 0, int16_t nanoseconds = 0) noexcept;
  /// Calendar parts; a record with year and month 0 counts days, hours ... from the origin.
  void SetFromParts(const conv::TimeParts& parts) noexcept;
  /// The fraction word from `fraction` less its whole part (-0.25 gives 0.75).
  void SetSecondsAndFraction(int64_t secondsSinceEpoch, double fraction) noexcept;
  /// Keeps the whole seconds and adds `fraction`, whole part and sign included.
  void SetFraction(double fraction) noexcept;
  /// Keeps the fraction, the seconds come from `secondsSinceOrigin`.
  void SetSecondsSinceOrigin(double secondsSinceOrigin) noexcept;
  /// Reads the compact text form; a short text leaves the missing parts at their least, and a
  /// negative year gives the calendar origin. Never fails.
  void FromText(std::string_view text) noexcept;
  /// Ticks of 100 ns since 1601-01-01, taken as they are.
  void FromFileTime(uint64_t ticks) noexcept;
  /// The local time of `time` (seconds since 1970 UTC); the unset time where the C library
  /// has none.
  void FromTimeT(int64_t time) noexcept;
  void FromTm(const std::tm& parts) noexcept;
  void FromSystemTime(const SystemTime& parts) noexcept;
  /// Days since 1899-12-30 with the time of day as the fraction, rounded to the second. A NaN,
  /// an infinity or a date 10^11 days or more away gives the unset time.
  void FromOleDate(double days) noexcept;

  // Accessors.

  constexpr Fixed128 Value() const noexcept { return value_; }
  constexpr uint64_t Fraction() const noexcept { return value_.Fraction(); }
  /// Whole seconds since 1904-01-01, rounded toward minus infinity.
  constexpr int64_t Seconds() const noexcept { return value_.Integer(); }
  double SecondsSinceEpoch() const noexcept { return value_.ToDouble(); }
  double SecondsSinceOrigin() const noexcept;
  /// `Seconds` counted from the origin, as a double.
  double WholeSecondsSinceOrigin() const noexcept;
  /// The fraction word as seconds, in [0, 1).
  double FractionSeconds() const noexcept;
  /// The sub-second parts are cut, not rounded, from the binary fraction: a value set with
  /// (1, 2, 3) comes back as (1, 2, 2). Stored data relies on this.
  Parts GetParts() const noexcept;
  /// Writes the first `buffer.size() - 1` characters of the compact text form and a NUL; a
  /// longer buffer is padded with NULs. An empty buffer is left alone.
  void ToText(std::span<char> buffer) const noexcept;
  /// Ticks of 100 ns since 1601-01-01, the fraction rounded half up to a tick.
  uint64_t ToFileTime() const noexcept;
  /// `ToFileTime` less the local zone's offset from UTC at that local time.
  uint64_t ToUtcFileTime() const noexcept;
  /// The parts of `GetParts`; day of week, day of year and daylight-saving flag 0.
  std::tm ToTm() const noexcept;
  /// Seconds since 1970 UTC of the value as local time; -1 where the C library has none.
  int64_t ToTimeT() const noexcept;
  SystemTime ToSystemTime() const noexcept;
  /// Days since 1899-12-30; before it, the time of day counts away from zero. Sub-seconds drop.
  double ToOleDate() const noexcept;

  friend constexpr bool operator==(const Timestamp&, const Timestamp&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const Timestamp& a,
                                                    const Timestamp& b) noexcept {
    return a.value_ <=> b.value_;
  }

 private:
  void SetDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                   int64_t second, double fraction) noexcept;
  /// `Seconds` counted from the origin; beyond the largest count, `Seconds` themselves.
  int64_t SecondsFromOrigin() const noexcept;

  Fixed128 value_ = Fixed128::Min();
};

// C callers hold the value as struct { uint64_t fraction; int64_t seconds; }.
static_assert(sizeof(Timestamp) == 16 && alignof(Timestamp) == 8);
static_assert(std::is_trivially_copyable_v<Timestamp> && std::is_standard_layout_v<Timestamp>);
static_assert(std::bit_cast<std::array<uint64_t, 2>>(Timestamp::FromWords(-2, 7)) ==
              std::array<uint64_t, 2>{7, static_cast<uint64_t>(-2)});

}  // namespace hv::util
