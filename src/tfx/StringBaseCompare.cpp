// Ordinal and case-insensitive comparison of the strings.
#include <string>

#include "platform/Collation.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/StringBlock.hpp"

namespace hv::tfx {
namespace {

// The collation takes at most 0x7FFFFFFF units a side; a longer side throws `OutOfRange`.
template <class Unit>
std::basic_string_view<Unit> Side(const Unit* text, uint32_t length) {
  return {text, static_cast<std::size_t>(NumericCast<int32_t>(length))};
}

template <class Unit>
int32_t CollateNoCase(const Unit* a, uint32_t aLength, const Unit* b, uint32_t bLength) {
  return platform::CompareIgnoringCase(Side(a, aLength), Side(b, bLength));
}

template <class Unit>
bool EqualNoCase(const Unit* a, uint32_t aLength, const Unit* b, uint32_t bLength) {
  return platform::EqualIgnoringCase(Side(a, aLength), Side(b, bLength));
}

}  // namespace

template <class Unit, class CodePage>
int32_t StringBase<Unit, CodePage>::compare(const StringBase& other) const {
  const uint32_t a = length();
  const uint32_t b = other.length();
  const int order = std::char_traits<Unit>::compare(begin_, other.begin_, a < b ? a : b);
  if (order != 0) return order < 0 ? -1 : 1;
  return NumericCast<int32_t>(int64_t{a} - int64_t{b});
}

// The text forms compare up to the first NUL on both sides, this string's too.
template <class Unit, class CodePage>
int32_t StringBase<Unit, CodePage>::compareNoCase(const Unit* text) const {
  return CollateNoCase(begin_, detail::TextLength(begin_), text, detail::TextLength(text));
}

template <class Unit, class CodePage>
int32_t StringBase<Unit, CodePage>::compareNoCase(const StringBase& other) const {
  return CollateNoCase(begin_, length(), other.begin_, other.length());
}

template <class Unit, class CodePage>
int32_t StringBase<Unit, CodePage>::compareNoCase(uint32_t pos, uint32_t count, const Unit* text,
                                                  uint32_t textCount) const {
  if (pos > length()) detail::OffsetOutOfRange();
  const uint32_t rest = length() - pos;
  uint32_t textLength = 0;
  if (textCount == npos) {
    textLength = detail::TextLength(text);
  } else if (text != nullptr) {
    textLength = textCount;
  }
  return CollateNoCase(begin_ + pos, count < rest ? count : rest, text, textLength);
}

template <class Unit, class CodePage>
bool LessNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b) {
  return a.compareNoCase(b) < 0;
}

template <class Unit, class CodePage>
bool LessNoCase(const StringBase<Unit, CodePage>& a, const Unit* b) {
  return a.compareNoCase(b) < 0;
}

template <class Unit, class CodePage>
bool EqualsNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b) {
  return EqualNoCase(a.c_str(), a.length(), b.c_str(), b.length());
}

template <class Unit, class CodePage>
bool EqualsNoCase(const StringBase<Unit, CodePage>& a, const Unit* b) {
  return EqualNoCase(a.c_str(), detail::TextLength(a.c_str()), b, detail::TextLength(b));
}

template <class Unit, class CodePage>
bool NotEqualsNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b) {
  return !EqualsNoCase(a, b);
}

template <class Unit, class CodePage>
bool NotEqualsNoCase(const StringBase<Unit, CodePage>& a, const Unit* b) {
  return !EqualsNoCase(a, b);
}

template <class Unit, class CodePage>
bool GreaterNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b) {
  return a.compareNoCase(b) > 0;
}

template <class Unit, class CodePage>
bool GreaterNoCase(const StringBase<Unit, CodePage>& a, const Unit* b) {
  return a.compareNoCase(b) > 0;
}

#define HV_INSTANTIATE(U, C)                                                                      \
  template int32_t StringBase<U, C>::compare(const StringBase<U, C>&) const;                      \
  template int32_t StringBase<U, C>::compareNoCase(const U*) const;                               \
  template int32_t StringBase<U, C>::compareNoCase(const StringBase<U, C>&) const;                \
  template int32_t StringBase<U, C>::compareNoCase(uint32_t, uint32_t, const U*, uint32_t) const; \
  template bool LessNoCase(const StringBase<U, C>&, const StringBase<U, C>&);                     \
  template bool LessNoCase(const StringBase<U, C>&, const U*);                                    \
  template bool EqualsNoCase(const StringBase<U, C>&, const StringBase<U, C>&);                   \
  template bool EqualsNoCase(const StringBase<U, C>&, const U*);                                  \
  template bool NotEqualsNoCase(const StringBase<U, C>&, const StringBase<U, C>&);                \
  template bool NotEqualsNoCase(const StringBase<U, C>&, const U*);                               \
  template bool GreaterNoCase(const StringBase<U, C>&, const StringBase<U, C>&);                  \
  template bool GreaterNoCase(const StringBase<U, C>&, const U*);

// An explicit instantiation names the class by its template-id, not by an alias.
HV_INSTANTIATE(char16_t, AnsiCodePage)
HV_INSTANTIATE(char, AnsiCodePage)
HV_INSTANTIATE(char, AsciiCodePage)
#undef HV_INSTANTIATE

}  // namespace hv::tfx
