#include "path/PathLexer.hpp"

#include <optional>

#include "path/PathCharacters.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

/// What is read at the end of the text: no character, so no class holds it.
constexpr int32_t kEndMarker = -1;
constexpr uint32_t kLargestNumber = 2147483647;

enum class Scan {
  Start,
  AfterDot,
  AfterSlash,
  Name,
  LeadingZero,
  HexStart,
  Digits,
  Suffix,
  Filter
};

/// The next unit, or the end marker; the position advances in both cases, at most to one past
/// the end, so that pushing back after the end leaves it at the end.
int32_t Read(PathLexerState& s) noexcept {
  if (s.position >= s.text.size()) {
    s.position = s.text.size() + 1;
    return kEndMarker;
  }
  return s.text[s.position++];
}

void PushBack(PathLexerState& s) noexcept { --s.position; }

bool Is(int32_t c, char16_t a, char16_t b) noexcept { return c == a || c == b; }

bool IsDigitOfBase(int32_t c, uint32_t base) noexcept {
  if (c == kEndMarker) return false;
  const auto unit = static_cast<char16_t>(c);
  return base == 16 ? IsPathHexDigit(unit) : IsPathDigit(unit);
}

PathTokenCode Number(PathLexerState& s) noexcept {
  PathLexerConvertNumber(s);
  return PathTokenCode::Number;
}

/// The body of a filter expression: the position stands on its first unit. Parentheses nest;
/// a single quote hides everything up to the next one, parentheses too. The body is not checked
/// for control characters: it goes to the store manager as written.
PathTokenCode ScanFilter(PathLexerState& s) {
  const std::u16string_view text = s.text;
  s.tokenStart = s.position;
  size_t depth = 1;
  while (s.position < text.size()) {
    const char16_t c = text[s.position++];
    if (c == u'\'') {
      const size_t quote = text.find(u'\'', s.position);
      s.position = quote == std::u16string_view::npos ? text.size() : quote + 1;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && --depth == 0) {
      s.value.text = text.substr(s.tokenStart, s.position - 1 - s.tokenStart);
      return PathTokenCode::Filter;
    }
  }
  ThrowError(u"cannot find end of filter expression", Status::InvalidPath);
}

/// The token of a unit that is one, else nothing, and `scan` says how the token goes on.
std::optional<PathTokenCode> StartToken(PathLexerState& s, char16_t c, Scan& scan) {
  switch (c) {
    case u'.':
      scan = Scan::AfterDot;
      return std::nullopt;
    case u'/':
      scan = Scan::AfterSlash;
      return std::nullopt;
    case u'(':
      scan = Scan::Filter;
      return std::nullopt;
    case u'[':
      return PathTokenCode::OpenBracket;
    case u']':
      return PathTokenCode::CloseBracket;
    case u',':
      return PathTokenCode::Comma;
    case u';':
      return PathTokenCode::Semicolon;
    case u'#':
      return PathTokenCode::Hash;
    case u':':
      return PathTokenCode::Colon;
    case u'@':
      return PathTokenCode::At;
    default:
      break;
  }
  s.tokenStart = s.position - 1;
  scan = c == u'0' ? Scan::LeadingZero : IsPathDigit(c) ? Scan::Digits : Scan::Name;
  return std::nullopt;
}

}  // namespace

// The scan reads one unit a step; a step that ends a token returns it, any other step leaves
// `scan` set to what follows. A token that ends before the unit just read pushes that unit back.
PathTokenCode PathLexerNextToken(PathLexerState& s) {
  Scan scan = Scan::Start;
  for (;;) {
    const int32_t c = Read(s);
    if (c != kEndMarker && IsPathControl(static_cast<char16_t>(c))) {
      ThrowError(u"Control characters not allowed in path", Status::InvalidPath);
    }
    switch (scan) {
      case Scan::Start:
        if (c == kEndMarker) return PathTokenCode::End;
        if (!IsPathSpace(static_cast<char16_t>(c))) {
          if (const auto code = StartToken(s, static_cast<char16_t>(c), scan)) return *code;
        }
        break;
      case Scan::AfterDot:
        if (c == u'.') return PathTokenCode::DotDot;
        PushBack(s);
        return PathTokenCode::Dot;
      case Scan::AfterSlash:
        if (c == u'/') return PathTokenCode::DoubleSlash;
        PushBack(s);
        return PathTokenCode::Slash;
      case Scan::Name:
        if (c == kEndMarker || IsPathSpace(static_cast<char16_t>(c)) ||
            IsNameTerminator(static_cast<char16_t>(c))) {
          PushBack(s);
          s.value.text = s.text.substr(s.tokenStart, s.position - s.tokenStart);
          return PathTokenCode::Name;
        }
        break;
      case Scan::LeadingZero:
        if (Is(c, u'x', u'X')) {
          scan = Scan::HexStart;
        } else if (Is(c, u'u', u'U')) {
          scan = Scan::Suffix;
        } else if (IsDigitOfBase(c, 10)) {
          scan = Scan::Digits;
        } else if (Is(c, u'l', u'L')) {
          return Number(s);
        } else {
          PushBack(s);
          return Number(s);
        }
        break;
      case Scan::HexStart:
        if (!IsDigitOfBase(c, 16)) ThrowError(u"invalid numeric constant", Status::InvalidPath);
        s.base = 16;
        scan = Scan::Digits;
        break;
      case Scan::Digits:
        if (IsDigitOfBase(c, s.base)) break;
        if (Is(c, u'u', u'U')) {
          scan = Scan::Suffix;
          break;
        }
        if (!Is(c, u'l', u'L')) PushBack(s);
        return Number(s);
      case Scan::Suffix:
        if (!Is(c, u'l', u'L')) PushBack(s);
        return Number(s);
      case Scan::Filter:
        // The unit after "(" was read only to be checked; the body starts on it.
        PushBack(s);
        return ScanFilter(s);
    }
  }
}

void PathLexerConvertNumber(PathLexerState& s) noexcept {
  std::u16string_view digits = s.text.substr(s.tokenStart, s.position - s.tokenStart);
  if (s.base == 16) digits.remove_prefix(2);  // "0x"
  uint32_t value = 0;
  for (const char16_t c : digits) {
    if (!IsDigitOfBase(c, s.base)) break;
    const uint32_t digit = IsPathDigit(c) ? c - u'0' : (c | 0x20) - u'a' + 10;
    // Saturates: once above the largest number, further digits keep it there.
    value = value > (kLargestNumber - digit) / s.base ? kLargestNumber : value * s.base + digit;
  }
  s.value.number = value;
  s.base = 10;
}

}  // namespace hv::orv
