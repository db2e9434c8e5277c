#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/conv/ToConvertDa.hpp"

namespace DataCache {
namespace {

constexpr std::u16string_view kFormatError = u"Format Error!";
constexpr int kNoon = 12;
constexpr int kMaxFractionDigits = 9;

// The part as a signed number with at least `digits` digits; the sign comes before the zeros.
void AppendPart(std::u16string& out, int value, size_t digits) {
  if (value < 0) out += u'-';
  char buffer[16];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value)).ptr;
  const auto length = static_cast<size_t>(end - buffer);
  if (length < digits) out.append(digits - length, u'0');
  out.append(static_cast<const char*>(buffer), end);
}

// The first `digits` decimals of a fraction in [0, 1), cut.
void AppendFraction(std::u16string& out, double fraction, int digits) {
  const double scale = std::pow(10.0, digits);
  // The product of a fraction just below 1 may round up to the scale itself.
  const double cut = std::min(std::trunc(fraction * scale), scale - 1);
  AppendPart(out, static_cast<int>(cut), static_cast<size_t>(digits));
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

hv::tfx::String ToConvertDa::FormatTimePercent(const Timestamp& time, const String& pattern) const {
  const Timestamp::Parts parts = time.GetParts();
  const std::u16string_view text = pattern.view();
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return String(kFormatError);
    int width = 0;
    if (IsDigit(text[i])) {
      width = text[i] - u'0';
      if (++i == text.size()) return String(kFormatError);
    }
    switch (text[i]) {
      case u'H':
        AppendPart(out, parts.hour, 2);
        break;
      case u'I':
        AppendPart(out, parts.hour > kNoon ? parts.hour - kNoon : parts.hour, 2);
        break;
      case u'M':
        AppendPart(out, parts.minute, 2);
        break;
      case u'S':
        AppendPart(out, parts.second, 2);
        break;
      case u'Y':
        if (width == 2) {
          AppendPart(out, parts.year % 100, 2);
        } else {
          AppendPart(out, parts.year, 4);
        }
        break;
      case u'd':
        AppendPart(out, parts.day, 2);
        break;
      case u'm':
        AppendPart(out, parts.month, 2);
        break;
      case u'p':
        // Noon and the hour after it are afternoon.
        out += parts.hour < kNoon ? u"AM" : u"PM";
        break;
      case u's':
        AppendFraction(out, time.FractionSeconds(),
                       width >= 1 ? std::min(width, kMaxFractionDigits) : 1);
        break;
      default:  // "%%" among them: the character itself
        out += text[i];
        break;
    }
  }
  return String(std::u16string_view(out));
}

}  // namespace DataCache
