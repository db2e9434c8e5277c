/*
 * Recognizes number literals in a filter text and works out the forms that values compare with: an
 * exact floor with a fraction flag, a double, a float and a time. Scanning only measures how far a
 * number reaches; reading demands that the whole text is one, then splits it into significant
 * digits and a power of ten from which the forms are derived. The functions share no state, and
 * the splitting step relies on the scan having accepted the text first.
 */
#include "vrk/filter/Number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace vrk::filter {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::size_t CountDigits(std::u16string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - from;
}

// Past this many integer digits a value is beyond every 64-bit integer and every finite double;
// the cut keeps the exponent arithmetic far from overflow.
constexpr int64_t kIntegerDigitsOfSaturation = 27;
constexpr int64_t kExponentCap = 1000000000;
// Finite doubles end near 1.8e308 and the smallest above zero is about 4.9e-324, so 400 digits
// either way lies outside both.
constexpr int64_t kBeyondDoubleDigits = 400;
// A double carries no more than this of a fraction.
constexpr std::size_t kFractionDigitsUsed = 40;

/// Significant digits (no leading or trailing zeros) and the power of ten they are scaled by.
struct Decimal {
  bool negative = false;
  std::string digits;
  int64_t scale = 0;
  /// Digits before the point of the scaled value; <= 0 for a value below 1 in magnitude.
  int64_t IntegerDigits() const { return static_cast<int64_t>(digits.size()) + scale; }
};

// Expects a text that ScanNumber accepts in full, as it indexes without testing for an empty one.
// 12.50e1 gives the digits 1250 with two after the point; cutting the trailing zero leaves 125 and
// the scale 1 - 2 + 1 = 0.
Decimal Decompose(std::u16string_view text) {
  Decimal d;
  std::size_t i = 0;
  if (text[i] == u'+' || text[i] == u'-') d.negative = text[i++] == u'-';
  int64_t fractionDigits = 0;
  bool afterPoint = false;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'.') {
      afterPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    // Zeros right after the point count although they are not stored: 0.05 keeps only the digit 5
    // and needs the scale -2.
    if (afterPoint) ++fractionDigits;
    if (!d.digits.empty() || c != u'0') d.digits.push_back(static_cast<char>(c));
  }
  int64_t exponent = 0;
  if (i < text.size()) {  // the exponent, which ScanNumber has checked
    ++i;
    bool negativeExponent = false;
    if (text[i] == u'+' || text[i] == u'-') negativeExponent = text[i++] == u'-';
    for (; i < text.size(); ++i)
      exponent = std::min(exponent * 10 + (text[i] - u'0'), kExponentCap);
    if (negativeExponent) exponent = -exponent;
  }
  const std::size_t significant = d.digits.find_last_not_of('0');
  const std::size_t trailing =
      significant == std::string::npos ? d.digits.size() : d.digits.size() - significant - 1;
  d.digits.resize(d.digits.size() - trailing);
  d.scale = exponent - fractionDigits + static_cast<int64_t>(trailing);
  return d;
}

// Converts straight from the decimal digits to T, since a float that went through double would be
// rounded twice.
template <class T>
T Rounded(const Decimal& d) {
  const int64_t integerDigits = d.IntegerDigits();
  T value = 0;
  if (integerDigits > kBeyondDoubleDigits) {
    value = std::numeric_limits<T>::infinity();
  } else if (integerDigits >= -kBeyondDoubleDigits) {
    const std::string text = d.digits + "e" + std::to_string(d.scale);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched when it is out of range, so the magnitude decides: as
    // a float, 1e39 has 40 integer digits and becomes infinity, 1e-60 has -59 and becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
      value = integerDigits > 0 ? std::numeric_limits<T>::infinity() : T{0};
    }
  }
  return d.negative ? -value : value;
}

/// The digits after the point, as many as a fraction word can use.
std::string FractionDigits(const Decimal& d) {
  // Call this only when a fraction remains, else substr could start past the digits. 12.5 gives
  // "5"; 0.05 has -1 integer digits and gives "05".
  const int64_t integerDigits = d.IntegerDigits();
  if (integerDigits >= 0) return d.digits.substr(static_cast<std::size_t>(integerDigits));
  const auto zeros = static_cast<std::size_t>(
      std::min<int64_t>(-integerDigits, static_cast<int64_t>(kFractionDigitsUsed)));
  return std::string(zeros, '0') + d.digits;
}

uint64_t FractionWord(const std::string& digits) {
  const std::string text = "0." + digits.substr(0, kFractionDigitsUsed);
  double fraction = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), fraction);
  const double word = std::ldexp(fraction, 64);
  constexpr double kWordRange = 18446744073709551616.0;
  // A fraction such as 0.99999999999999999999 rounds to 1.0 and would need 2^64, which the cast
  // cannot hold, so it stops at the largest word.
  return word >= kWordRange ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(word);
}

}  // namespace

std::size_t ScanNumber(std::u16string_view text) noexcept {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  const std::size_t integerDigits = CountDigits(text, i);
  i += integerDigits;
  std::size_t fractionDigits = 0;
  if (i < text.size() && text[i] == u'.') {
    fractionDigits = CountDigits(text, i + 1);
    i += 1 + fractionDigits;
  }
  if (integerDigits + fractionDigits == 0) return 0;
  // An e without digits after it stays outside the number: 1e+ scans as one unit, the 1.
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) ++j;
    const std::size_t exponentDigits = CountDigits(text, j);
    if (exponentDigits > 0) i = j + exponentDigits;
  }
  return i;
}

std::optional<Number> ReadNumber(std::u16string_view text) {
  if (text.empty() || ScanNumber(text) != text.size()) return std::nullopt;
  const Decimal d = Decompose(text);
  Number n;
  n.float64 = Rounded<double>(d);
  n.float32 = Rounded<float>(d);
  if (d.digits.empty()) {
    n.time = hv::util::Timestamp::FromWords(0, 0);
    return n;
  }

  const int64_t integerDigits = d.IntegerDigits();
  hv::util::Int128 whole = 0;
  if (integerDigits > kIntegerDigitsOfSaturation) {
    whole = Number::kSaturation;
  } else {
    // The scale may ask for zeros beyond the stored digits: 1200 is kept as 12 with four integer
    // digits. A value below 1 skips the loop and stays 0.
    for (int64_t i = 0; i < integerDigits; ++i) {
      const auto at = static_cast<std::size_t>(i);
      whole = whole * 10 + (at < d.digits.size() ? d.digits[at] - '0' : 0);
    }
    n.fraction = integerDigits < static_cast<int64_t>(d.digits.size());
  }
  // -2.5 has the whole 2 and a fraction, so its floor is -3.
  n.floor = d.negative ? -whole - (n.fraction ? 1 : 0) : whole;

  // The fraction word counts up from the floor; one too small to show leaves the value whole.
  hv::util::Int128 seconds = n.floor;
  uint64_t word = n.fraction ? FractionWord(FractionDigits(d)) : 0;
  if (d.negative && n.fraction) {
    if (word == 0) {
      ++seconds;
    } else {
      // For -2.25 the floor is -3 and the word stands for 0.25; the unsigned wrap turns it into
      // 0.75, and -3 + 0.75 is -2.25 again.
      word = 0 - word;
    }
  }
  constexpr auto kLeast = std::numeric_limits<int64_t>::min();
  constexpr auto kMost = std::numeric_limits<int64_t>::max();
  if (seconds < kLeast || seconds > kMost) {
    n.time = hv::util::Timestamp::FromWords(seconds < 0 ? kLeast : kMost, 0);
  } else {
    n.time = hv::util::Timestamp::FromWords(static_cast<int64_t>(seconds), word);
  }
  return n;
}

std::strong_ordering CompareExactly(hv::util::Int128 value, const Number& number) noexcept {
  if (value != number.floor) return value <=> number.floor;
  return number.fraction ? std::strong_ordering::less : std::strong_ordering::equal;
}

}  // namespace vrk::filter
