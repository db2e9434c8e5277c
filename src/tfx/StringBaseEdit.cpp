// Editing the strings: substr, copy, append, concatenation, erase, replace and resize.
#include <optional>
#include <string>

#include "tfx/NumericCast.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/StringBlock.hpp"

namespace hv::tfx {
namespace {

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }

}  // namespace

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::substr(uint32_t pos, uint32_t count) const -> StringBase {
  if (pos > length()) detail::OffsetOutOfRange();
  uint32_t k = length() - pos;
  if (count != npos && SafeInteger::Add(pos, count) <= length()) k = count;
  return StringBase(begin_ + pos, k);
}

template <class Unit, class CodePage>
uint32_t StringBase<Unit, CodePage>::copy(Unit* destination, uint32_t count, uint32_t pos) const {
  if (pos > length()) detail::OffsetOutOfRange();
  const uint32_t k = Min(count, length() - pos);
  std::char_traits<Unit>::copy(destination, begin_ + pos, k);
  return k;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::append(uint32_t count, Unit c) -> StringBase& {
  if (static_cast<uint32_t>(capEnd_ - end_) < count) Grow(count);
  std::char_traits<Unit>::assign(end_, count, c);
  end_ += count;
  *end_ = 0;
  return *this;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::append(const StringBase& s, uint32_t pos, uint32_t count)
    -> StringBase& {
  if (pos > s.length()) detail::OffsetOutOfRange();
  AppendUnits(s.begin_ + pos, Min(count, s.length() - pos));
  return *this;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::append(const Unit* text, uint32_t count) -> StringBase& {
  if (text == nullptr) return *this;
  uint32_t k = 0;
  if (count == npos) {
    k = detail::TextLength(text);
  } else {
    const Unit* nul = std::char_traits<Unit>::find(text, count, Unit());
    k = nul == nullptr ? count : static_cast<uint32_t>(nul - text);
  }
  AppendUnits(text, k);
  return *this;
}

// A source in this block, anywhere in it, is found again at its new place after growth.
template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::AppendUnits(const Unit* text, uint32_t count) {
  if (static_cast<uint32_t>(capEnd_ - end_) < count) {
    const bool own = Owns(text);
    const auto offset = own ? text - begin_ : 0;
    Grow(count);
    if (own) text = begin_ + offset;
  }
  std::char_traits<Unit>::copy(end_, text, count);
  end_ += count;
  *end_ = 0;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::operator+(const StringBase& s) const -> StringBase {
  StringBase sum(Uninitialized(), SafeInteger::Add(length(), s.length()));
  std::char_traits<Unit>::copy(sum.begin_, begin_, length());
  std::char_traits<Unit>::copy(sum.begin_ + length(), s.begin_, s.length());
  return sum;
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage> operator+(const Unit* text, const StringBase<Unit, CodePage>& s) {
  using S = StringBase<Unit, CodePage>;
  const uint32_t length = detail::TextLength(text);
  S sum(typename S::Uninitialized{}, SafeInteger::Add(length, s.length()));
  std::char_traits<Unit>::copy(sum.begin_, text, length);
  std::char_traits<Unit>::copy(sum.begin_ + length, s.begin_, s.length());
  return sum;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::erase(uint32_t pos, uint32_t count) -> StringBase& {
  const uint32_t oldLength = length();
  if (pos > oldLength) detail::OffsetOutOfRange();
  const uint32_t k = Min(count, oldLength - pos);
  // The tail moves first, its NUL with it; then the fit rule, also when nothing was removed.
  std::char_traits<Unit>::move(begin_ + pos, begin_ + pos + k, oldLength - pos - k + 1);
  end_ -= k;
  Fit(oldLength - k);
  return *this;
}

template <class Unit, class CodePage>
Unit* StringBase<Unit, CodePage>::erase(Unit* first, Unit* last) {
  const uint32_t pos = NumericCast<uint32_t>(first - begin_);
  erase(pos, NumericCast<uint32_t>(last - first));
  return begin_ + pos;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::replace(uint32_t pos, uint32_t count, const StringBase& s,
                                         uint32_t pos2, uint32_t count2) -> StringBase& {
  const uint32_t oldLength = length();
  if (pos > oldLength || pos2 > s.length()) detail::OffsetOutOfRange();
  const uint32_t k = Min(count, oldLength - pos);
  const uint32_t k2 = Min(count2, s.length() - pos2);
  if (uint64_t{oldLength} - k + k2 >= 0xFFFFFFFF) {
    exception::WithLocation(exception::BoundExceeded2("Resulting string too large"));
  }
  const uint32_t n = oldLength - k + k2;

  // A source in this block would move with the tail or the block: it is copied first.
  const Unit* source = s.begin_ + pos2;
  std::optional<StringBase> ownSource;
  if (k2 != 0 && Owns(source)) source = ownSource.emplace(source, k2).begin_;

  const uint32_t tail = oldLength - pos - k + 1;  // with the NUL
  if (k2 > k) {
    Fit(n);
    std::char_traits<Unit>::move(begin_ + pos + k2, begin_ + pos + k, tail);
    end_ = begin_ + n;
  } else if (k2 < k) {
    std::char_traits<Unit>::move(begin_ + pos + k2, begin_ + pos + k, tail);
    end_ = begin_ + n;
    Fit(n);
  }
  std::char_traits<Unit>::copy(begin_ + pos, source, k2);
  return *this;
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::resize(uint32_t n, Unit c) {
  if (n < length()) {
    erase(n, npos);
  } else if (n > length()) {
    append(n - length(), c);
  }
}

// NOLINTBEGIN(bugprone-macro-parentheses): U names a type
#define HV_INSTANTIATE(U, C)                                                             \
  template StringBase<U, C> StringBase<U, C>::substr(uint32_t, uint32_t) const;          \
  template uint32_t StringBase<U, C>::copy(U*, uint32_t, uint32_t) const;                \
  template StringBase<U, C>& StringBase<U, C>::append(uint32_t, U);                      \
  template StringBase<U, C>& StringBase<U, C>::append(const StringBase<U, C>&, uint32_t, \
                                                      uint32_t);                         \
  template StringBase<U, C>& StringBase<U, C>::append(const U*, uint32_t);               \
  template void StringBase<U, C>::AppendUnits(const U*, uint32_t);                       \
  template StringBase<U, C> StringBase<U, C>::operator+(const StringBase<U, C>&) const;  \
  template StringBase<U, C> operator+(const U*, const StringBase<U, C>&);                \
  template StringBase<U, C>& StringBase<U, C>::erase(uint32_t, uint32_t);                \
  template U* StringBase<U, C>::erase(U*, U*);                                           \
  template StringBase<U, C>& StringBase<U, C>::replace(                                  \
      uint32_t, uint32_t, const StringBase<U, C>&, uint32_t, uint32_t);                  \
  template void StringBase<U, C>::resize(uint32_t, U);
// NOLINTEND(bugprone-macro-parentheses)

// An explicit instantiation names the class by its template-id, not by an alias.
HV_INSTANTIATE(char16_t, AnsiCodePage)
HV_INSTANTIATE(char, AnsiCodePage)
HV_INSTANTIATE(char, AsciiCodePage)
#undef HV_INSTANTIATE

}  // namespace hv::tfx
