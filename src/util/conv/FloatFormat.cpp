#include "util/conv/FloatFormat.hpp"

#include <algorithm>
#include <cstdio>

namespace DataCache {
namespace {

constexpr std::u16string_view kFlags = u"-+ #0";
constexpr std::u16string_view kConversions = u"eEfFgGaA";
constexpr std::u16string_view kLengthModifiers = u"lL";
constexpr size_t kMaxNumberDigits = 3;  // bounds the work and memory of a width or precision
// The widest number that a conversion of at most three-digit width and precision gives: "%.999f"
// of the largest double has 309 digits before the point.
constexpr size_t kNumberBuffer = 1400;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool In(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

}  // namespace

FloatFormat::FloatFormat(std::u16string_view format) {
  if (!Parse(format)) {
    prefix_.clear();
    suffix_.clear();
    Parse(kDefault);
  }
}

bool FloatFormat::IsValid(std::u16string_view format) {
  FloatFormat probe(kDefault);
  return probe.Parse(format);
}

bool FloatFormat::Parse(std::u16string_view format) {
  bool found = false;
  size_t n = 0;  // characters of conversion_
  auto keep = [&](char16_t c) { conversion_[n++] = static_cast<char>(c); };
  for (size_t i = 0; i < format.size(); ++i) {
    std::u16string& literal = found ? suffix_ : prefix_;
    if (format[i] != u'%') {
      literal += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      literal += u'%';
      ++i;
      continue;
    }
    if (found) return false;
    found = true;
    keep(format[i++]);
    // Each flag once at most, so that the conversion fits its buffer.
    for (; i < format.size() && In(kFlags, format[i]); ++i) {
      if (std::count(conversion_, conversion_ + n, static_cast<char>(format[i])) == 0) {
        keep(format[i]);
      }
    }
    // The width, then the precision: false for a number of more digits than they may have.
    auto keepNumber = [&] {
      for (size_t digits = 0; i < format.size() && IsDigit(format[i]); ++i, ++digits) {
        if (digits == kMaxNumberDigits) return false;
        keep(format[i]);
      }
      return true;
    };
    if (!keepNumber()) return false;
    if (i < format.size() && format[i] == u'.') {
      keep(format[i++]);
      if (!keepNumber()) return false;
    }
    // A length modifier changes nothing for a double; the conversion goes without it.
    if (i < format.size() && In(kLengthModifiers, format[i])) ++i;
    if (i == format.size() || !In(kConversions, format[i])) return false;
    keep(format[i]);
    conversion_[n] = 0;
  }
  return found;
}

void FloatFormat::Write(hv::tfx::String& out, double value, uint32_t limit) const {
  char number[kNumberBuffer];
  const int written = std::snprintf(number, sizeof number, conversion_, value);
  const size_t length =
      written < 0 ? 0 : std::min<size_t>(static_cast<size_t>(written), sizeof number - 1);

  std::u16string text = prefix_;
  text.append(number, number + length);
  text += suffix_;
  if (text.size() > limit) text.resize(limit);
  std::replace(text.begin(), text.end(), u',', u'.');
  out = hv::tfx::String(std::u16string_view(text));
}

}  // namespace DataCache
