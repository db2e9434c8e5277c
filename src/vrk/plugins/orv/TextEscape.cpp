/*
 * Turns text into its document form and back. Writing checks each unit first for the hexadecimal
 * escape and only then for XML's own references; reading undoes the hexadecimal escape alone. The
 * escape also covers a backslash that would otherwise look like its start, which is what makes the
 * round trip exact.
 */
#include "vrk/plugins/orv/TextEscape.hpp"

#include <cstdint>

namespace vrk::orvdoc {
namespace {

constexpr std::u16string_view kEscapeStart = u"\\u{";
constexpr std::size_t kMaxHexDigits = 4;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// Whether the unit at `i` cannot stand in the document as itself.
bool NeedsEscape(std::u16string_view text, std::size_t i, TextPlace place) {
  const char16_t c = text[i];
  if (c == u'\t' || c == u'\n') return place == TextPlace::Attribute;
  if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return true;
  // A surrogate passes only beside its partner; a lone one is escaped.
  if (IsHighSurrogate(c)) return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]);
  if (IsLowSurrogate(c)) return i == 0 || !IsHighSurrogate(text[i - 1]);
  // A backslash that would be read as the start of an escape.
  return c == u'\\' && text.substr(i).starts_with(kEscapeStart);
}

void AppendHexEscape(std::u16string& out, char16_t c) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  out += kEscapeStart;
  bool started = false;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const unsigned digit = (c >> shift) & 0xF;
    if (digit != 0 || started || shift == 0) {
      out += kDigits[digit];
      started = true;
    }
  }
  out += u'}';
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

void AppendEscaped(std::u16string& out, std::u16string_view text, TextPlace place) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (NeedsEscape(text, i, place)) {
      AppendHexEscape(out, c);
    } else if (c == u'&') {
      out += u"&amp;";
    } else if (c == u'<') {
      out += u"&lt;";
    } else if (c == u'>') {
      out += u"&gt;";
    } else if (c == u'"' && place == TextPlace::Attribute) {
      out += u"&quot;";
    } else {
      out += c;
    }
  }
}

std::u16string Unescape(std::u16string_view text) {
  if (text.find(kEscapeStart) == std::u16string_view::npos) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i).starts_with(kEscapeStart)) {
      std::size_t end = i + kEscapeStart.size();
      uint32_t value = 0;
      // Four digits at most, so `value` fits one UTF-16 unit.
      while (end < text.size() && end - i - kEscapeStart.size() < kMaxHexDigits &&
             HexValue(text[end]) >= 0) {
        value = value * 16 + static_cast<uint32_t>(HexValue(text[end]));
        ++end;
      }
      if (end > i + kEscapeStart.size() && end < text.size() && text[end] == u'}') {
        out += static_cast<char16_t>(value);
        i = end + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace vrk::orvdoc
