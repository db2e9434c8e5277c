// A timestamp in the forms of the host's time services: file time, time_t, struct tm and the
// system-time record.
#include <cmath>

#include "platform/LocalTime.hpp"
#include "util/Calendar.hpp"
#include "util/Timestamp.hpp"

namespace hv::util {

namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
constexpr double kTicksPerSecondAsDouble = 1e7;
// Negative, as 1601 lies before 1904; the Unix counterpart below is positive.
constexpr int64_t kFileTimeEpochSinceEpoch =
    calendar::kFileTimeEpochSinceOrigin - Timestamp::kEpochSinceOrigin;
constexpr int64_t kUnixEpochSinceEpoch =
    calendar::kUnixEpochSinceOrigin - Timestamp::kEpochSinceOrigin;
constexpr int32_t kTmYearBase = 1900;

}  // namespace

void Timestamp::FromFileTime(uint64_t ticks) noexcept {
  // Split as integers, because a tick count can exceed 2^53 and would lose ticks as a double. The
  // rest is below 10^7 and converts exactly: 15,000,000 ticks give 1 s and 0.5.
  const uint64_t seconds = ticks / kTicksPerSecond;
  const uint64_t rest = ticks % kTicksPerSecond;
  SetSecondsAndFraction(static_cast<int64_t>(seconds) + kFileTimeEpochSinceEpoch,
                        static_cast<double>(rest) / kTicksPerSecondAsDouble);
}

uint64_t Timestamp::ToFileTime() const noexcept {
  // In u64 throughout: a time before 1601 wraps as the ticks' type does, and nothing overflows.
  const uint64_t seconds =
      static_cast<uint64_t>(Seconds()) - static_cast<uint64_t>(kFileTimeEpochSinceEpoch);
  // Adding a half recovers the tick when the binary fraction lies slightly under it. 0.99999999 s
  // rounds to 10,000,000 ticks, a full second, which the sum below carries by itself.
  const auto ticks =
      static_cast<uint64_t>(std::floor(FractionSeconds() * kTicksPerSecondAsDouble + 0.5));
  return seconds * kTicksPerSecond + ticks;
}

uint64_t Timestamp::ToUtcFileTime() const noexcept {
  int64_t localSince1970 = 0;
  // Overflows only for values near the bottom of the range, such as the unset time; these get no
  // zone offset.
  if (__builtin_sub_overflow(Seconds(), kUnixEpochSinceEpoch, &localSince1970)) {
    return ToFileTime();
  }
  const int64_t offset = platform::LocalOffsetAt(localSince1970);
  // An offset of 3600 s takes off 36,000,000,000 ticks. A negative offset wraps in the cast, and
  // subtracting it adds the ticks.
  return ToFileTime() - static_cast<uint64_t>(offset) * kTicksPerSecond;
}

void Timestamp::FromTm(const std::tm& parts) noexcept {
  // struct tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024. Widening
  // before the addition keeps extreme years from overflowing an int.
  SetDateTime(int64_t{parts.tm_year} + kTmYearBase, int64_t{parts.tm_mon} + 1, parts.tm_mday,
              parts.tm_hour, parts.tm_min, parts.tm_sec, 0.0);
}

std::tm Timestamp::ToTm() const noexcept {
  const Parts p = GetParts();
  std::tm t{};
  t.tm_sec = p.second;
  t.tm_min = p.minute;
  t.tm_hour = p.hour;
  t.tm_mday = p.day;
  t.tm_mon = p.month - 1;
  t.tm_year = p.year - kTmYearBase;
  return t;
}

void Timestamp::FromTimeT(int64_t time) noexcept {
  const std::optional<std::tm> local = platform::LocalTimeAt(time);
  if (local) {
    FromTm(*local);
  } else {
    *this = Timestamp();
  }
}

int64_t Timestamp::ToTimeT() const noexcept {
  // ToTm has no sub-seconds, so the fraction is dropped and the result belongs to the whole second
  // at or before the value.
  return platform::MomentOfLocalTime(ToTm()).value_or(-1);
}

void Timestamp::FromSystemTime(const SystemTime& parts) noexcept {
  // 250 gives 0.25. Just the part below one second survives SetSecondsAndFraction, so 1250 also
  // gives 0.25 and adds no second. The day of week is not read.
  const double fraction = parts.milliseconds * 0.001;
  SetDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second, fraction);
}

SystemTime Timestamp::ToSystemTime() const noexcept {
  const Parts p = GetParts();
  // The day of week is not worked out and stays 0.
  SystemTime t;
  t.year = static_cast<uint16_t>(p.year);
  t.month = static_cast<uint16_t>(p.month);
  t.day = static_cast<uint16_t>(p.day);
  t.hour = static_cast<uint16_t>(p.hour);
  t.minute = static_cast<uint16_t>(p.minute);
  t.second = static_cast<uint16_t>(p.second);
  t.milliseconds = static_cast<uint16_t>(p.milliseconds);
  return t;
}

}  // namespace hv::util
