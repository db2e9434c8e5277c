/*
 * Turns decimal text into doubles and whole numbers without using the locale. Read gathers the
 * significant digits in an integer with a power of ten beside it, and ScaleDecimal makes the
 * double from the two. ParseDoubleEnd walks the same text separately to find where the number
 * stops, and ReadNumberText uses that end to refuse text with anything left over. The readers that
 * take a bare pointer rely on the closing NUL to stop.
 */
#include "util/conv/ParseDouble.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <system_error>

namespace DataCache {
namespace {

constexpr int kMaxDigits = 17;
// Stored digits stay below 10^17, so at an exponent of -341 the value is under 10^-324 and rounds
// to 0.
constexpr int64_t kExponentLimit = 340;
// Nonzero digits are at least 1, so an exponent of 309 is already beyond a double.
constexpr int64_t kLargestExponent = 308;
// A longer text is no number: it could only be one through padding.
constexpr size_t kMaxNumberText = 254;

template <class Char>
bool IsBlank(Char c) noexcept {
  return c == ' ' || c == '\t' || (c >= 10 && c <= 13);
}

template <class Char>
bool IsDigit(Char c) noexcept {
  return c >= '0' && c <= '9';
}

template <class Char>
bool IsExponentLetter(Char c) noexcept {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

template <class Char>
double Read(const Char* p) noexcept {
  while (IsBlank(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;

  // The value is digits × 10^exponent.
  uint64_t digits = 0;
  int stored = 0;
  int64_t exponent = 0;
  bool point = false;
  bool anyDigit = false;
  for (;; ++p) {
    const Char c = *p;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    // Leading zeros take none of the 17 places but still move the point: 0.00123 ends as digits
    // 123 and exponent -5.
    if (c == '0' && stored == 0) {
      if (point) --exponent;
    } else if (stored < kMaxDigits) {
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      ++stored;
      if (point) --exponent;
    } else if (!point) {
      // A dropped digit before the point still counts as a power of ten; one after the point
      // changes nothing.
      ++exponent;
    }
  }
  // "-0" keeps its sign, while a lone minus gives plain 0.0.
  if (stored == 0) return negative && anyDigit ? -0.0 : 0.0;

  if (IsExponentLetter(*p)) {
    ++p;
    bool negativeExponent = false;
    if (*p == '+' || *p == ' ') {
      ++p;
    } else if (*p == '-') {
      negativeExponent = true;
      ++p;
    }
    int64_t e = 0;
    // Stopping once e passes the limit keeps it from overflowing however many digits follow:
    // 1e99999 stops at 999.
    for (; IsDigit(*p) && e <= kExponentLimit; ++p) e = e * 10 + (*p - '0');
    if (negativeExponent) e = -e;
    exponent = (e >= -kExponentLimit && e <= kExponentLimit) ? exponent + e : e;
  }

  double value;
  if (exponent < -kExponentLimit) {
    value = 0.0;
  } else if (exponent > kLargestExponent) {
    value = std::numeric_limits<double>::infinity();
  } else {
    value = ScaleDecimal(digits, static_cast<int32_t>(exponent));
  }
  return negative ? -value : value;
}

template <class Char>
const Char* SkipDigits(const Char* p) noexcept {
  while (IsDigit(*p)) ++p;
  return p;
}

}  // namespace

double ParseDouble(const char16_t* text) noexcept { return Read(text); }

double ParseDoubleEnd(const char16_t* text, const char16_t*& end) noexcept {
  const char16_t* p = text;
  while (IsBlank(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  const char16_t* const mantissa = p;
  p = SkipDigits(p);
  bool anyDigit = p != mantissa;
  if (*p == '.') {
    const char16_t* const fraction = p + 1;
    p = SkipDigits(fraction);
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit) {
    end = text;
    return 0.0;
  }
  if (IsExponentLetter(*p)) {
    // The exponent belongs to the number only when a digit follows, so for "1e+" the end is at the
    // 'e'.
    const char16_t* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    if (IsDigit(*q)) p = SkipDigits(q);
  }
  end = p;
  return ParseDouble(text);
}

std::optional<double> ReadNumberText(std::u16string_view text) {
  if (text.size() > kMaxNumberText) return std::nullopt;
  std::array<char16_t, kMaxNumberText + 1> copy;
  size_t n = 0;
  for (const char16_t c : text) copy[n++] = c == ',' ? u'.' : c;
  // The size check above leaves room for this NUL, which ParseDoubleEnd needs.
  copy[n] = 0;
  const char16_t* end;
  const double value = ParseDoubleEnd(copy.data(), end);
  // A NUL inside the text ends the reading early and is refused here too.
  if (end != copy.data() + n) return std::nullopt;
  return value;
}

cErrCodeDa CheckNumberText(std::u16string_view text) {
  return ReadNumberText(text) ? cErrCodeDa::Ok : cErrCodeDa::OutOfRange;
}

double ScaleDecimal(uint64_t digits, int32_t exponent) noexcept {
  if (digits == 0) return 0.0;
  // The standard reader rounds correctly; the text it reads is at most 17 digits, 'e' and a
  // signed exponent.
  std::array<char, 48> text;
  constexpr std::size_t kMantissaRoom = 24;  // 20 digits at most
  char* p = std::to_chars(text.data(), text.data() + kMantissaRoom, digits).ptr;
  *p++ = 'e';
  p = std::to_chars(p, text.data() + text.size(), exponent).ptr;
  double value = 0.0;
  const auto [_, error] = std::from_chars(text.data(), p, value);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves value untouched when out of range, so the exponent's sign tells overflow
    // from underflow.
    return exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

std::optional<WholeNumber> ReadWholeNumber(std::u16string_view text) noexcept {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  WholeNumber number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    // Tests for overflow before multiplying. Once at the maximum the magnitude stays there, yet
    // the loop goes on so that a later non-digit still rejects the text.
    number.magnitude =
        number.magnitude > (kMax - digit) / 10 ? kMax : number.magnitude * 10 + digit;
  }
  return number;
}

}  // namespace DataCache

namespace hv::util::conv {

double ParseNarrowDouble(const char* text) noexcept { return DataCache::Read(text); }

}  // namespace hv::util::conv
