/*
 * Converts times between their value and their text. Reading chooses the form by the fifth
 * character, checks every part and turns the digits of a second into a 64-bit binary fraction.
 * Writing goes the other way and tests each candidate for the digits with the very function that
 * reading uses, so the text it settles on gives back the same fraction. Seconds count from 1904 in
 * the value, so calendar calls are shifted by `kEpochSinceOrigin`.
 */
#include "vrk/plugins/orv/TimeText.hpp"

#include <charconv>
#include <cstdint>
#include <optional>

#include "util/Calendar.hpp"

namespace vrk::orvdoc {
namespace {

namespace calendar = hv::util::calendar;
using hv::util::Timestamp;
__extension__ typedef unsigned __int128 u128;

constexpr std::size_t kMaxFractionDigits = 20;
constexpr int64_t kFirstYear = 1;
constexpr int64_t kLastYear = 9999;

// 128 bits hold 10^38, well above the 10^20 needed here.
u128 PowerOfTen(std::size_t n) {
  u128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

/// round(digits * 2^64 / 10^n), where digits < 10^n; none when it rounds up to a whole second.
std::optional<uint64_t> FractionOfDigits(u128 digits, std::size_t n) {
  const u128 divisor = PowerOfTen(n);
  // Long division of digits * 2^64, one bit at a time: the remainder stays below 2^68.
  u128 remainder = digits;
  uint64_t quotient = 0;
  // Each step doubles the remainder and yields one bit, the highest first. For the digit 5 with n
  // = 1 the first step makes 10, which reaches the divisor 10: bit 1, remainder 0, and in the end
  // 2^63, one half.
  for (int bit = 0; bit < 64; ++bit) {
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  // A remainder of at least half rounds up. Twenty nines leave all 64 bits set with more than half
  // over, so the result would be 2^64, which does not fit.
  if (2 * remainder >= divisor) {
    if (quotient == UINT64_MAX) return std::nullopt;
    ++quotient;
  }
  return quotient;
}

/// The seconds since 1904 of the start of a year of the calendar.
int64_t YearStart(int64_t year) {
  return calendar::DateTimeToSeconds(year, 1, 1, 0, 0, 0) - Timestamp::kEpochSinceOrigin;
}

// `month` must be 1 to 12, as it indexes the table.
int DaysInMonth(int64_t year, int64_t month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && calendar::IsLeapYear(year) ? 29 : kDays[month - 1];
}

/// Reads exactly `count` digits at `at` into `value`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int64_t& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // Takes digits only, so neither a sign nor a blank can fill a place.
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool ParseWords(std::string_view text, std::size_t colon, Timestamp& value) {
  int64_t seconds = 0;
  uint64_t fraction = 0;
  const char* first = text.data();
  const char* middle = first + colon;
  const char* last = first + text.size();
  const auto a = std::from_chars(first, middle, seconds);
  const auto b = std::from_chars(middle + 1, last, fraction);
  // Both numbers must be present and use up their whole side of the colon. Seconds may be
  // negative, as in `-5:0`; the fraction may not.
  if (a.ec != std::errc() || a.ptr != middle || b.ec != std::errc() || b.ptr != last) return false;
  value = Timestamp::FromWords(seconds, fraction);
  return true;
}

bool ParseDate(std::string_view text, Timestamp& value) {
  // YYYY-MM-DDThh:mm:ss
  int64_t year, month, day, hour, minute, second;
  // The length is tested before the separators are indexed.
  if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
      !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) ||
      text[10] != 'T' || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
      !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
    return false;
  }
  // The month is checked before `DaysInMonth` uses it. A second of 60 is refused, as there are no
  // leap seconds.
  if (year < kFirstYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59) {
    return false;
  }
  int64_t seconds = calendar::DateTimeToSeconds(year, month, day, hour, minute, second) -
                    Timestamp::kEpochSinceOrigin;
  uint64_t fraction = 0;
  if (text.size() > 19) {
    // The date and its point take 20 characters; a point with no digits behind it is refused.
    const std::size_t n = text.size() - 20;
    if (text[19] != '.' || n == 0 || n > kMaxFractionDigits) return false;
    u128 digits = 0;
    for (char c : text.substr(20)) {
      if (c < '0' || c > '9') return false;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
    }
    const std::optional<uint64_t> rounded = FractionOfDigits(digits, n);
    if (rounded) {
      fraction = *rounded;
    } else {
      // Added to the total and not to `second`, so the carry runs on into the minute, the day or
      // the year by itself.
      ++seconds;
    }
  }
  value = Timestamp::FromWords(seconds, fraction);
  return true;
}

/// The fewest digits of a second that read back as `fraction`; empty for 0.
std::string FractionDigits(uint64_t fraction) {
  u128 rest = fraction;  // the fraction still to write, in units of 2^-64
  u128 floor = 0;        // the digits so far, as a number
  for (std::size_t n = 1; n <= kMaxFractionDigits && fraction != 0; ++n) {
    // For 2^62, a quarter, n = 1 gives floor 2 and leaves one half; neither 3 nor 2 reads back.
    // Then n = 2 gives floor 25 with nothing left, and 25 does.
    rest *= 10;
    floor = floor * 10 + static_cast<uint64_t>(rest >> 64);
    rest &= UINT64_MAX;
    // The nearer of the two neighbours first: either may read back as the fraction.
    const bool upFirst = rest >= (u128(1) << 63);
    for (const u128 candidate : {upFirst ? floor + 1 : floor, upFirst ? floor : floor + 1}) {
      // Rounding up may need one digit more, as from 9 to 10 at n = 1; that is no fraction of n
      // digits and is passed over.
      if (candidate >= PowerOfTen(n) || FractionOfDigits(candidate, n) != fraction) continue;
      std::string text(n, '0');
      u128 v = candidate;
      // Filled from the right, so leading zeros remain: 5 with n = 2 gives `05`.
      for (std::size_t i = n; i-- > 0; v /= 10) text[i] = static_cast<char>('0' + v % 10);
      return text;
    }
  }
  return {};
}

// Pads with zeros on the left up to `width`; the year 33 becomes `0033`. A width of 0 pads
// nothing, which is how the possibly negative seconds are written.
void AppendNumber(std::string& out, int64_t value, int width) {
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (auto length = end - buffer; length < width; ++length) out += '0';
  out.append(buffer, end);
}

}  // namespace

bool ParseTimeText(std::string_view text, Timestamp& value) {
  // Only the date form has a hyphen after a first digit.
  if (text.size() > 4 && text[4] == '-') return ParseDate(text, value);
  const std::size_t colon = text.find(':');
  return colon != std::string_view::npos && ParseWords(text, colon, value);
}

std::string TimeText(const Timestamp& value) {
  std::string out;
  const int64_t seconds = value.Seconds();
  // The upper bound is the first second of the year 10000, so all of 9999 still gets the date
  // form.
  if (seconds < YearStart(kFirstYear) || seconds >= YearStart(kLastYear + 1)) {
    AppendNumber(out, seconds, 0);
    out += ':';
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value.Fraction());
    out.append(buffer, end);
    return out;
  }
  const calendar::DateTime parts =
      calendar::SecondsToDateTime(seconds + Timestamp::kEpochSinceOrigin);
  AppendNumber(out, parts.year, 4);
  out += '-';
  AppendNumber(out, parts.month, 2);
  out += '-';
  AppendNumber(out, parts.day, 2);
  out += 'T';
  AppendNumber(out, parts.hour, 2);
  out += ':';
  AppendNumber(out, parts.minute, 2);
  out += ':';
  AppendNumber(out, parts.second, 2);
  const std::string digits = FractionDigits(value.Fraction());
  if (!digits.empty()) {
    out += '.';
    out += digits;
  }
  return out;
}

}  // namespace vrk::orvdoc
