#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "util/conv/ParseDouble.hpp"
#include "util/conv/TimeFormatImp.hpp"

namespace hv::util::conv {
namespace {

// The canonical letters in the order in which a letter set names them.
constexpr std::u16string_view kCanonicalLetters = u"YMDhmsfpP";
constexpr size_t kLettersWithoutMarkers = 7;
constexpr std::u16string_view kFieldLetters = u"YMDhmsf";

constexpr int32_t kNoon = 12;
constexpr int32_t kCenturyPivot = 60;  // two-digit years below it are 20xx, the others 19xx
constexpr int32_t kLargestTwoDigitYear = 100;

// The fraction is written from ten decimals; a field may ask for more, which are zeros.
constexpr int kFractionDecimals = 10;
constexpr size_t kMaxFractionText = 29;

enum class Marker { None, Am, Pm };

bool IsMarker(char16_t c) noexcept { return c == u'p' || c == u'P'; }

bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

// A unit as the C number readers see it: a unit beyond one byte is no digit, no sign and no
// white space, whatever its low byte is.
char Narrow(char16_t c) noexcept { return c < 0x100 ? static_cast<char>(c) : '\x7f'; }

int32_t Saturate(int64_t v) noexcept {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The integer at the start of a piece as the C library's atol reads it: white space, a sign and
// digits; no digits give 0. A value beyond 32 bits is held at the nearest limit.
int32_t IntegerValue(std::u16string_view piece) noexcept {
  size_t i = 0;
  auto at = [&](size_t k) { return k < piece.size() ? Narrow(piece[k]) : '\0'; };
  while (at(i) == ' ' || (at(i) >= '\t' && at(i) <= '\r')) ++i;
  const bool negative = at(i) == '-';
  if (at(i) == '+' || at(i) == '-') ++i;
  int64_t value = 0;
  for (; at(i) >= '0' && at(i) <= '9'; ++i) {
    value = std::min<int64_t>(value * 10 + (at(i) - '0'), int64_t{1} << 32);
  }
  return Saturate(negative ? -value : value);
}

// The digits of a fraction field: the piece's digits read as the decimals after "0.".
double FractionValue(std::u16string_view piece) {
  std::string text = "0.";
  for (const char16_t c : piece) text += c == 0 ? '\x7f' : Narrow(c);
  return ParseNarrowDouble(text.c_str());
}

void AppendPadded(std::u16string& out, std::string_view digits, size_t width) {
  if (digits.size() < width) out.append(width - digits.size(), u'0');
  out.append(digits.begin(), digits.end());
}

template <class Int>
void AppendNumber(std::u16string& out, Int value, size_t width) {
  char buffer[16];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  AppendPadded(out, std::string_view(buffer, static_cast<size_t>(end - buffer)), width);
}

// Writes `width` decimals of the fraction, or one more when that one is not 0. The decimals are
// cut, not rounded, beyond the tenth.
void AppendFraction(std::u16string& out, double fraction, size_t width) {
  double whole;
  double v = std::modf(fraction, &whole);
  if (v < 0) v += 1.0;     // as a timestamp takes a negative fraction
  if (!(v >= 0)) v = 0.0;  // NaN
  char buffer[32];
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, kFractionDecimals)
          .ptr;
  std::string_view text(buffer, static_cast<size_t>(end - buffer));
  // A fraction just below 1 rounds up to "1.0000000000"; its decimals are all nines.
  if (text[0] != '0') text = "0.9999999999";
  text = text.substr(0, std::min(width + 3, kMaxFractionText));
  const size_t lastNonZero = std::max<size_t>(text.find_last_not_of('0'), 1);
  const size_t last = std::max(lastNonZero, width + 1);
  for (size_t i = 2; i <= last; ++i) out += i < text.size() ? char16_t(text[i]) : u'0';
}

void AppendMarker(std::u16string& out, std::u16string_view token, int32_t hour) {
  const bool lower = token[0] == u'p';
  out += hour < kNoon ? (lower ? u'a' : u'A') : (lower ? u'p' : u'P');
  if (token.size() == 4) {
    out += token[2] == u'p' ? u".m." : u".M.";
  } else if (token.size() > 1) {
    out += token[1] == u'p' ? u'm' : u'M';
  }
}

}  // namespace

uint32_t TimeFormatBase::Release() {
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

uint32_t TimeFormatBase::AddRef() { return ++references_; }

tfx::String& TimeFormatBase::Format(tfx::String& out, const TimeParts& parts) {
  return FormatParts(out, parts);
}

TimeParts& TimeFormatBase::Parse(TimeParts& out, const tfx::String& text) {
  return ParseString(out, text);
}

bool TimeFormatBase::SetFormat(const tfx::String& pattern, const tfx::String& letters) {
  const std::u16string_view set = letters.view();
  const size_t known = rules_.markers ? kCanonicalLetters.size() : kLettersWithoutMarkers;
  std::u16string canonical(pattern.view());
  for (char16_t& c : canonical) {
    const size_t i = set.find(c);
    if (i < known) c = kCanonicalLetters[i];
  }
  SetCanonical(canonical);
  return true;
}

bool TimeFormatBase::SetCanonicalFormat(const tfx::String& pattern) {
  SetCanonical(pattern.view());
  return true;
}

bool TimeFormatBase::IsField(char16_t letter) const noexcept {
  return kFieldLetters.find(letter) != std::u16string_view::npos ||
         (rules_.markers && IsMarker(letter));
}

void TimeFormatBase::SetCanonical(std::u16string_view pattern) {
  tokens_.clear();
  for (size_t i = 0; i < pattern.size();) {
    size_t j = i + 1;
    while (j < pattern.size() &&
           (pattern[j] == pattern[j - 1] ||
            (rules_.markers && IsMarker(pattern[j]) && IsMarker(pattern[j - 1])))) {
      ++j;
    }
    tokens_.emplace_back(pattern.substr(i, j - i));
    i = j;
  }
  amPm_ = rules_.markers && pattern.find_first_of(u"pP") != std::u16string_view::npos;

  // Packed when two fields meet, but a marker may follow a field directly.
  packed_ = false;
  int adjacent = 0;
  for (const std::u16string& token : tokens_) {
    if (!IsField(token[0])) {
      adjacent = 0;
    } else if (++adjacent == 2) {
      if (!(amPm_ && IsMarker(token[0]))) {
        packed_ = true;
        break;
      }
      adjacent = 1;
    }
  }
}

tfx::String& TimeFormatBase::FormatParts(tfx::String& out, const TimeParts& parts) {
  std::u16string text;
  std::u16string pending;
  for (const std::u16string& token : tokens_) {
    if (!IsField(token[0])) {
      pending += token;
      continue;
    }
    if (!text.empty()) text += pending;
    WriteField(text, token, parts);
    pending.clear();
  }
  out = tfx::String(std::u16string_view(text));
  return out;
}

void TimeFormatBase::WriteField(std::u16string& out, std::u16string_view token,
                                const TimeParts& parts) const {
  const size_t width = token.size();
  switch (token[0]) {
    case u'D':
      return AppendNumber(out, static_cast<uint32_t>(parts.day), width);
    case u'M':
      return AppendNumber(out, static_cast<uint32_t>(parts.month), width);
    case u'm':
      return AppendNumber(out, static_cast<uint32_t>(parts.minute), width);
    case u's':
      return AppendNumber(out, static_cast<uint32_t>(parts.second), width);
    case u'Y':
      return AppendNumber(out, rules_.twoDigitYears && width == 2 ? parts.year % 100 : parts.year,
                          width);
    case u'h':
      if (!amPm_) return AppendNumber(out, static_cast<uint32_t>(parts.hour), width);
      return AppendNumber(out,
                          parts.hour == 0      ? kNoon
                          : parts.hour > kNoon ? parts.hour % kNoon
                                               : parts.hour,
                          width);
    case u'f':
      return AppendFraction(out, parts.fraction, width);
    default:
      return AppendMarker(out, token, parts.hour);
  }
}

TimeParts& TimeFormatBase::ParseString(TimeParts& out, const tfx::String& text) {
  return ParseText(out, text.c_str(), text.length());
}

TimeParts& TimeFormatBase::ParseText(TimeParts& out, const char16_t* chars, uint32_t count) {
  Pieces pieces;
  if (packed_) {
    SplitPacked(pieces, chars, count);
  } else {
    SplitSeparated(pieces, chars, count);
  }
  AssignPieces(out, pieces);
  return out;
}

// One slice for each field and separator, as wide as its token.
void TimeFormatBase::SplitPacked(Pieces& pieces, const char16_t* chars, uint32_t count) const {
  size_t position = 0;
  for (const std::u16string& token : tokens_) {
    if (count - position < token.size()) break;
    pieces.emplace_back(chars + position, token.size());
    position += token.size();
  }
}

// Numbers of any width between separators. A separator that matches a token of the pattern puts
// the pieces read so far in their places, so that a number lands on the field before it.
void TimeFormatBase::SplitSeparated(Pieces& pieces, const char16_t* chars, uint32_t count) const {
  const size_t tokenCount = tokens_.size();
  size_t t = 0;
  std::u16string number;
  std::u16string separator;
  for (uint32_t i = 0; i < count;) {
    const char16_t c = chars[i];
    if (IsDigit(c)) {
      number += c;
      ++i;
      continue;
    }
    if (rules_.numberEndsField && t < tokenCount && !number.empty()) ++t;
    if (amPm_ && t < tokenCount && IsMarker(tokens_[t][0])) {
      // A marker is taken by the width of its field, and the character after it is skipped.
      const uint32_t width =
          std::min<uint32_t>(static_cast<uint32_t>(tokens_[t].size()), count - i);
      separator.assign(chars + i, width);
      i += width;
      if (i < count) ++i;
      ++t;
    } else {
      uint32_t j = i + 1;
      while (j < count && chars[j] == c) ++j;
      separator.assign(chars + i, j - i);
      i = j;
      while (t < tokenCount && tokens_[t] != separator) ++t;
      if (t < tokenCount) {
        if (t > 0) pieces.resize(t - 1);
        ++t;
      }
    }
    if (!number.empty()) pieces.push_back(std::move(number));
    number.clear();
    pieces.push_back(std::move(separator));
    separator.clear();
  }
  if (!number.empty()) pieces.push_back(std::move(number));
}

void TimeFormatBase::AssignPieces(TimeParts& out, const Pieces& pieces) const {
  out = TimeParts{};
  Marker marker = Marker::None;
  const size_t n = std::min(tokens_.size(), pieces.size());
  for (size_t i = 0; i < n; ++i) {
    const std::u16string& piece = pieces[i];
    const std::u16string& token = tokens_[i];
    if (piece.empty()) continue;
    switch (token[0]) {
      case u'D':
        out.day = IntegerValue(piece);
        break;
      case u'M':
        out.month = IntegerValue(piece);
        break;
      case u'm':
        out.minute = IntegerValue(piece);
        break;
      case u's':
        out.second = IntegerValue(piece);
        break;
      case u'Y': {
        int32_t year = IntegerValue(piece);
        if (rules_.twoDigitYears && token.size() == 2 && year >= 0 &&
            year <= kLargestTwoDigitYear) {
          year += year < kCenturyPivot ? 2000 : 1900;
        }
        out.year = year;
        break;
      }
      case u'h':
        out.hour = rules_.hoursAdd ? Saturate(int64_t{out.hour} + IntegerValue(piece))
                                   : IntegerValue(piece);
        break;
      case u'f':
        out.fraction = FractionValue(piece);
        break;
      case u'p':
      case u'P':
        if (!rules_.markers) break;
        if (piece[0] == u'A' || piece[0] == u'a') marker = Marker::Am;
        if (piece[0] == u'P' || piece[0] == u'p') marker = Marker::Pm;
        break;
      default:
        break;
    }
  }
  if (marker == Marker::Am && out.hour == kNoon) out.hour = 0;
  if (marker == Marker::Pm && out.hour != kNoon) out.hour = Saturate(int64_t{out.hour} + kNoon);
}

}  // namespace hv::util::conv
