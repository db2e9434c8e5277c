/*
 * Reads and writes the single tokens that numbers and times take in the document. Each token is
 * first narrowed to ASCII bytes, so that the standard character conversions can work on it, and is
 * then checked against the format's own stricter grammar. Written values read back exactly, down
 * to the bits of a NaN. A failed parse returns false and leaves the caller's value as it was.
 */
#include "vrk/plugins/orv/ValueTokens.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "vrk/plugins/orv/TimeText.hpp"

namespace vrk::orvdoc {
namespace {

/// The token as ASCII bytes; none when it holds anything else or is too long.
std::optional<std::string> Ascii(std::u16string_view token) {
  // The length is tested before anything is allocated, so an oversized token costs nothing. An
  // empty one is refused here, which lets the callers use `front()` freely.
  if (token.empty() || token.size() > kMaxTokenLength) return std::nullopt;
  std::string bytes(token.size(), '\0');
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] > 0x7F) return std::nullopt;
    bytes[i] = static_cast<char>(token[i]);
  }
  return bytes;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Every width is read as an unsigned 64-bit magnitude with the sign kept apart, and is held
// against the range of `T` only afterwards.
template <class T>
bool ParseInteger(std::u16string_view token, T& value) {
  const std::optional<std::string> text = Ascii(token);
  if (!text) return false;
  const bool negative = text->front() == '-';
  const char* first = text->data() + (negative ? 1 : 0);
  const char* last = text->data() + text->size();
  // Refuses a lone `-`, a second sign and a leading `+`.
  if (first == last || !IsDigit(*first)) return false;
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(first, last, magnitude);
  if (error != std::errc() || end != last) return false;
  if (negative) {
    if constexpr (std::is_signed_v<T>) {
      // The magnitude of the most negative value is one more than the largest value.
      const uint64_t limit = uint64_t(std::numeric_limits<T>::max()) + 1;
      if (magnitude > limit) return false;
      // For `int8_t` the limit is 128: -128 takes the first branch, because 128 itself does not
      // fit the type, and -129 has already been refused.
      value = magnitude == limit ? std::numeric_limits<T>::min() : static_cast<T>(-T(magnitude));
    } else {
      // An unsigned type accepts `-0` as 0 but no other negative number.
      if (magnitude != 0) return false;
      value = 0;
    }
    return true;
  }
  if (magnitude > uint64_t(std::numeric_limits<T>::max())) return false;
  value = static_cast<T>(magnitude);
  return true;
}

/// Whether a decimal's first significant digit stands at 10^0 or above, judged from the text
/// alone: what tells an overflow from an underflow when neither fits the type.
bool MagnitudeAtLeastOne(std::string_view text) {
  // Relies on `IsDecimal` having accepted the text, so an exponent mark has at least one digit
  // behind it. For `0.001e5` the first significant digit stands at 10^-3, and with the exponent 5
  // that makes 2, so the result is true.
  if (text.front() == '-') text.remove_prefix(1);
  const std::size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
  const std::string_view mantissa = text.substr(0, exponentAt);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::string_view whole = mantissa.substr(0, point);
  // Without a point both bounds fall on the end of the mantissa, and the fraction is empty.
  const std::string_view fraction = mantissa.substr(std::min(point + 1, mantissa.size()));
  int64_t position;  // of the first significant digit, as a power of ten
  const std::size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    // In `250` the 2 stands at 10^2: three digits less one.
    position = static_cast<int64_t>(whole.size() - firstWhole) - 1;
  } else {
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    if (firstFraction == std::string_view::npos) return false;  // zero fits every type
    position = -static_cast<int64_t>(firstFraction) - 1;
  }
  int64_t exponent = 0;
  if (exponentAt < text.size()) {
    std::string_view digits = text.substr(exponentAt + 1);
    const bool negative = digits.front() == '-';
    if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
    // Beyond a million the sign alone decides.
    for (char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 1'000'000);
    if (negative) exponent = -exponent;
  }
  return position + exponent >= 0;
}

/// `-?(D+(.D*)?|.D+)([eE][+-]?D+)?`
bool IsDecimal(std::string_view text) {
  // Keeps out spellings that `from_chars` would take by itself, such as `infinity`. `5.` and `.5`
  // pass; `.`, `+1` and `1e` do not.
  std::size_t i = text.front() == '-' ? 1 : 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  return i == text.size();
}

// Only `text` is folded, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// The unsigned integer as wide as the floating-point type, for moving its bits unchanged.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;

/// The quiet NaN with neither sign nor payload, which is written as `nan`.
template <class T>
constexpr BitsOf<T> kPlainNan = sizeof(T) == 4 ? BitsOf<T>(0x7FC00000u)
                                               : BitsOf<T>(0x7FF8000000000000ull);

// Tries the named values, then the raw bits, then a decimal. The special forms have to come first,
// as `IsDecimal` accepts none of them.
template <class T>
bool ParseFloat(std::u16string_view token, T& value) {
  const std::optional<std::string> text = Ascii(token);
  if (!text) return false;
  if (EqualsIgnoringCase(*text, "inf") || EqualsIgnoringCase(*text, "-inf")) {
    value = text->front() == '-' ? -std::numeric_limits<T>::infinity()
                                 : std::numeric_limits<T>::infinity();
    return true;
  }
  if (EqualsIgnoringCase(*text, "nan")) {
    value = std::bit_cast<T>(kPlainNan<T>);
    return true;
  }
  // The bit form must have full length, 8 digits for `float` and 16 for `double`, so each bit is
  // given explicitly. `0x7fc00001` is a `float` NaN with payload 1.
  if (text->size() == 2 + 2 * sizeof(T) && text->starts_with("0x")) {
    BitsOf<T> bits = 0;
    const char* last = text->data() + text->size();
    const auto [end, error] = std::from_chars(text->data() + 2, last, bits, 16);
    if (error != std::errc() || end != last) return false;
    value = std::bit_cast<T>(bits);
    return true;
  }
  if (!IsDecimal(*text)) return false;
  T parsed{};
  const char* last = text->data() + text->size();
  const auto [end, error] = std::from_chars(text->data(), last, parsed);
  if (end != last) return false;
  // The library reports one error for both ends of the range. For a `double`, `1e400` is refused,
  // while `1e-400` becomes 0.
  if (error == std::errc::result_out_of_range) {
    // Too small for the type rounds to zero; too large does not fit.
    if (MagnitudeAtLeastOne(*text)) return false;
    // Keeps the sign, so a tiny negative number becomes -0.
    parsed = text->front() == '-' ? -T(0) : T(0);
  } else if (error != std::errc()) {
    return false;
  }
  value = parsed;
  return true;
}

// Widens unit by unit, which is right only for ASCII bytes.
void AppendAscii(std::u16string& out, const char* first, const char* last) {
  for (; first != last; ++first) out += static_cast<char16_t>(*first);
}

template <class T>
void AppendInteger(std::u16string& out, T value) {
  // The longest 64-bit integer takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  char buffer[24];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendAscii(out, buffer, end);
}

template <class T>
void AppendFloat(std::u16string& out, T value) {
  char buffer[64];
  // NaNs are written here because `to_chars` does not keep their payload in a form that reads
  // back.
  if (std::isnan(value)) {
    const BitsOf<T> bits = std::bit_cast<BitsOf<T>>(value);
    if (bits == kPlainNan<T>) {
      out += u"nan";
      return;
    }
    buffer[0] = '0';
    buffer[1] = 'x';
    constexpr int kDigits = 2 * sizeof(T);
    for (int i = 0; i < kDigits; ++i) {
      // The highest digit comes first: for a `float` the shift runs from 28 down to 0.
      buffer[2 + i] = "0123456789abcdef"[(bits >> (4 * (kDigits - 1 - i))) & 0xF];
    }
    AppendAscii(out, buffer, buffer + 2 + kDigits);
    return;
  }
  // Without a precision `to_chars` gives the shortest text that reads back as the same value.
  // Infinities come out as `inf` and `-inf`, which `ParseFloat` accepts.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendAscii(out, buffer, end);
}

}  // namespace

bool ParseToken(std::u16string_view token, int8_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, uint8_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, int16_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, uint16_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, int32_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, uint32_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, int64_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, uint64_t& value) { return ParseInteger(token, value); }
bool ParseToken(std::u16string_view token, float& value) { return ParseFloat(token, value); }
bool ParseToken(std::u16string_view token, double& value) { return ParseFloat(token, value); }

bool ParseToken(std::u16string_view token, hv::util::Timestamp& value) {
  const std::optional<std::string> text = Ascii(token);
  // A token that is not ASCII stops here and does not reach the time parser.
  return text && ParseTimeText(*text, value);
}

void AppendToken(std::u16string& out, int64_t value) { AppendInteger(out, value); }
void AppendToken(std::u16string& out, uint64_t value) { AppendInteger(out, value); }

void AppendToken(std::u16string& out, float value) { AppendFloat(out, value); }
void AppendToken(std::u16string& out, double value) { AppendFloat(out, value); }

void AppendToken(std::u16string& out, const hv::util::Timestamp& value) {
  // Both time forms consist of digits and ASCII punctuation, so `AppendAscii` can widen them.
  const std::string text = TimeText(value);
  AppendAscii(out, text.data(), text.data() + text.size());
}

}  // namespace vrk::orvdoc
