// Searches in the strings: plain scans over code units, no locale work.
#include "tfx/StringBase.hpp"

namespace hv::tfx {
namespace {

// The standard view's searches follow the same rules; only their "not found" differs.
uint32_t Position(std::size_t found) {
  // The view's `npos` is the largest `size_t` for either unit type, so one helper serves them
  // both.
  return found == std::string_view::npos ? 0xFFFFFFFF : static_cast<uint32_t>(found);
}

}  // namespace

// An empty `s` matches at `pos` itself while `pos` is below the length. At `pos == length()` the
// result is `npos`, where the standard view would return the length.
template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find(View s, uint32_t pos) const {
  if (pos >= length()) return npos;
  return Position(view().find(s, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find(Unit c, uint32_t pos) const {
  // Without this test `length() - pos` would wrap: length 3 and `pos` 5 would scan 0xFFFFFFFE
  // units.
  if (pos >= length()) return npos;
  const Unit* found = std::char_traits<Unit>::find(begin_ + pos, length() - pos, c);
  // The index counts from the start of the text, not from `pos`: 'b' in "abcb" from 2 gives 3.
  return found == nullptr ? npos : static_cast<uint32_t>(found - begin_);
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_first_of(View set, uint32_t pos) const {
  if (pos >= length()) return npos;
  return Position(view().find_first_of(set, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_first_not_of(View set, uint32_t pos) const {
  // With an empty set every unit qualifies, so a `pos` that passes this test is itself the result.
  if (pos >= length()) return npos;
  return Position(view().find_first_not_of(set, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_last_of(View set, uint32_t pos) const {
  // No test of `pos` is needed in the backward searches: the view starts at the last unit when
  // `pos` lies beyond it, and an empty text gives `npos`.
  return Position(view().find_last_of(set, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_last_of(Unit c, uint32_t pos) const {
  return Position(view().find_last_of(c, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_last_not_of(View set, uint32_t pos) const {
  // Trimming spaces from "ab  " with a `pos` past the end gives 1, the last unit to keep; a text
  // of spaces alone gives `npos`.
  return Position(view().find_last_not_of(set, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::find_last_not_of(Unit c, uint32_t pos) const {
  return Position(view().find_last_not_of(c, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::rfind(Unit c, uint32_t pos) const {
  return Position(view().rfind(c, pos));
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::rfind(View s, uint32_t pos) const {
  // `pos` limits where a match starts, not where it ends: "abc" in "abcabc" is found at 3 from
  // `pos` 3, but at 0 from `pos` 2. An empty `s` gives the smaller of `pos` and the length.
  return Position(view().rfind(s, pos));
}

// The bodies above are visible only in this source file, so a search added here needs its line in
// the macro, or callers elsewhere fail to link.
#define HV_INSTANTIATE(U, C)                                                                       \
  template uint32_t StringBase<U, C>::find(std::basic_string_view<U>, uint32_t) const;             \
  template uint32_t StringBase<U, C>::find(U, uint32_t) const;                                     \
  template uint32_t StringBase<U, C>::find_first_of(std::basic_string_view<U>, uint32_t) const;    \
  template uint32_t StringBase<U, C>::find_first_not_of(std::basic_string_view<U>, uint32_t)       \
      const;                                                                                       \
  template uint32_t StringBase<U, C>::find_last_of(std::basic_string_view<U>, uint32_t) const;     \
  template uint32_t StringBase<U, C>::find_last_of(U, uint32_t) const;                             \
  template uint32_t StringBase<U, C>::find_last_not_of(std::basic_string_view<U>, uint32_t) const; \
  template uint32_t StringBase<U, C>::find_last_not_of(U, uint32_t) const;                         \
  template uint32_t StringBase<U, C>::rfind(U, uint32_t) const;                                    \
  template uint32_t StringBase<U, C>::rfind(std::basic_string_view<U>, uint32_t) const;

// An explicit instantiation names the class by its template-id, not by an alias.
HV_INSTANTIATE(char16_t, AnsiCodePage)
HV_INSTANTIATE(char, AnsiCodePage)
HV_INSTANTIATE(char, AsciiCodePage)
#undef HV_INSTANTIATE

}  // namespace hv::tfx
