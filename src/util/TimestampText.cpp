// The compact text form of a timestamp: 23 decimal digits, yyyymmddhhnnss then milli-, micro-
// and nanoseconds, three digits each.
#include <algorithm>
#include <array>

#include "util/Timestamp.hpp"

namespace hv::util {

namespace {

constexpr int32_t kLargestYear = 9999;

struct Field {
  size_t position;
  size_t width;
};
// Year, month, day, hour, minute, second, then milli-, micro- and nanoseconds.
constexpr std::array<Field, 9> kFields = {
    {{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 3}, {17, 3}, {20, 3}}};
constexpr size_t kFirstSubSecondField = 6;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of `text` as the C library's atoi reads it: blanks, a sign, digits.
// The texts are at most four characters, so nothing overflows.
int32_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// A field that the text does not reach reads as 0; one that it cuts short, as far as it goes.
int32_t ReadField(std::string_view text, Field field) {
  return text.size() > field.position ? ReadNumber(text.substr(field.position, field.width)) : 0;
}

// A sub-second group cut short is read with zeros on its right: a lone 5 means 500.
int32_t ReadSubSecondField(std::string_view text, Field field) {
  if (text.size() <= field.position) return 0;
  std::array<char, 3> digits{'0', '0', '0'};
  const std::string_view present = text.substr(field.position, field.width);
  std::copy(present.begin(), present.end(), digits.begin());
  return ReadNumber(std::string_view(digits.data(), digits.size()));
}

void WriteDigits(char* out, uint32_t value, size_t width) {
  for (size_t i = width; i-- > 0; value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

void Timestamp::ToText(std::span<char> buffer) const noexcept {
  if (buffer.empty()) return;
  const size_t length = buffer.size() - 1;
  buffer[length] = '\0';
  if (length == 0) return;

  const Parts p = GetParts();
  const std::array<int32_t, kFields.size()> values = {std::clamp<int32_t>(p.year, 0, kLargestYear),
                                                      p.month,
                                                      p.day,
                                                      p.hour,
                                                      p.minute,
                                                      p.second,
                                                      p.milliseconds,
                                                      p.microseconds,
                                                      p.nanoseconds};
  std::array<char, kTextLength> text{};
  for (size_t i = 0; i < kFields.size(); ++i) {
    WriteDigits(text.data() + kFields[i].position, static_cast<uint32_t>(values[i]),
                kFields[i].width);
  }
  const size_t copied = std::min(length, text.size());
  std::copy_n(text.begin(), copied, buffer.begin());
  std::fill(buffer.begin() + copied, buffer.begin() + length, '\0');
}

void Timestamp::FromText(std::string_view text) noexcept {
  std::array<int32_t, kFields.size()> values{};
  for (size_t i = 0; i < kFields.size(); ++i) {
    values[i] = i < kFirstSubSecondField ? ReadField(text, kFields[i])
                                         : ReadSubSecondField(text, kFields[i]);
  }
  const auto [year, month, day, hour, minute, second, ms, us, ns] = values;
  if (year < 0) {
    SetDateTime(0, 1, 1, 0, 0, 0, 0.0);
    return;
  }
  // The values fit: the fields are at most four digits wide.
  const auto part = [](int32_t v) { return static_cast<int16_t>(v); };
  const auto first = [](int32_t v) { return static_cast<int16_t>(v == 0 ? 1 : v); };
  Set(part(year), first(month), first(day), part(hour), part(minute), part(second), part(ms),
      part(us), part(ns));
}

}  // namespace hv::util
