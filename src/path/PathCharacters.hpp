#pragma once

#include <string_view>

namespace hv::orv {

// The character classes of node paths, over UTF-16 units and independent of the process locale,
// so that a path means the same in every process. A surrogate unit, paired or not, is an ordinary
// character: never a control, a space or a digit.

/// The C0 and C1 controls and DEL (Unicode category Cc).
constexpr bool IsPathControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

/// The white space of Unicode's White_Space property in the 16-bit range. The controls among them
/// (tab to carriage return, U+0085) are refused before this is asked.
constexpr bool IsPathSpace(char16_t c) {
  constexpr std::u16string_view kSpaces =
      u"\t\n\v\f\r \x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
  return (c >= 0x2000 && c <= 0x200A) || kSpaces.find(c) != std::u16string_view::npos;
}

/// Only the ASCII digits: other scripts' digits have no value in a number and begin a name.
constexpr bool IsPathDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr bool IsPathHexDigit(char16_t c) {
  return IsPathDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

/// The characters that end a name (the first character of a name is not tested against them).
constexpr bool IsNameTerminator(char16_t c) {
  constexpr std::u16string_view kTerminators = u".:,;()[]/@<>#{}|*?=!\"%^'$&\\+-\u3000";
  return kTerminators.find(c) != std::u16string_view::npos;
}

}  // namespace hv::orv
