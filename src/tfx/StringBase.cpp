// Construction, assignment and destruction of the strings, and the rules for their blocks.
#include "tfx/StringBase.hpp"

#include <string>
#include <utility>

#include "tfx/NumericCast.hpp"
#include "tfx/StringBlock.hpp"
#include "tfx/osdep/CodePage.hpp"

namespace hv::tfx {

using detail::AllocateUnits;
using detail::BlockBytes;

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase() {
  Construct(nullptr, 0);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Unit* text) {
  Construct(text, detail::TextLength(text));
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Unit* first, const Unit* last) {
  Construct(first, NumericCast<uint32_t>(last - first));
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Unit* text, uint32_t count) {
  Construct(text, count);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(uint32_t count, Unit c)
    : StringBase(Uninitialized(), count) {
  std::char_traits<Unit>::assign(begin_, count, c);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(View text) {
  Construct(text.data(), NumericCast<uint32_t>(text.size()));
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const StringBase& other) {
  Construct(other.begin_, other.length());
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::~StringBase() {
  Free(begin_);
  begin_ = nullptr;
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Other* text) {
  ConstructConverted(text, detail::TextLength(text), CodePage::kName);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Other* first, const Other* last) {
  ConstructConverted(first, NumericCast<uint32_t>(last - first), CodePage::kName);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(const Other* text, uint32_t count) {
  ConstructConverted(text, count, CodePage::kName);
}

template <class Unit, class CodePage>
StringBase<Unit, CodePage>::StringBase(Uninitialized, uint32_t length) {
  Install(AllocateUnits<Unit>(length), length);
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::operator=(const StringBase& other) -> StringBase& {
  if (this != &other) AssignUnits(other.begin_, other.length());
  return *this;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::operator=(const Unit* text) -> StringBase& {
  if (text == begin_) return *this;
  AssignUnits(text, detail::TextLength(text));
  return *this;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::operator=(const Other* text) -> StringBase& {
  StringBase converted(text);
  swap(converted);
  return *this;
}

template <class Unit, class CodePage>
auto StringBase<Unit, CodePage>::assign(const Unit* text, uint32_t count) -> StringBase& {
  StringBase copy(text, count);
  swap(copy);
  return *this;
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::swap(StringBase& other) noexcept {
  std::swap(begin_, other.begin_);
  std::swap(end_, other.end_);
  std::swap(capEnd_, other.capEnd_);
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Construct(const Unit* text, uint32_t count) {
  Unit* block = AllocateUnits<Unit>(count);
  std::char_traits<Unit>::copy(block, text, count);
  Install(block, count);
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::ConstructConverted(const Other* text, uint32_t count,
                                                    const char* codePage) {
  if (count == 0) {
    Construct(nullptr, 0);
    return;
  }
  const uint32_t id = osdep::GetCodePageID(codePage);
  if constexpr (kWide) {
    const uint32_t length = osdep::WideLengthOf(text, count, id);
    BlockHolder<Unit> block(AllocateUnits<Unit>(length));
    osdep::AnsiToWideInto(text, count, id, block.get(), length);
    Install(block.release(), length);
  } else {
    const uint32_t length = osdep::AnsiLengthOf(text, count, id);
    BlockHolder<Unit> block(AllocateUnits<Unit>(length));
    osdep::WideToAnsiInto(text, count, id, block.get(), length);
    Install(block.release(), length);
  }
}

// The fit rule, for a source that is read before anything is freed: it may lie in this block.
template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::AssignUnits(const Unit* text, uint32_t count) {
  if (Keeps(count)) {
    std::char_traits<Unit>::move(begin_, text, count);
    end_ = begin_ + count;
    *end_ = 0;
    return;
  }
  // An exact block: the old content is of no use, so it is not carried over as a reallocation
  // would.
  Unit* block = AllocateUnits<Unit>(count);
  std::char_traits<Unit>::copy(block, text, count);
  Free(begin_);
  Install(block, count);
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Fit(uint32_t n) {
  if (Keeps(n)) return;
  const auto offset = end_ - begin_;
  void* block = nullptr;
  if (n < capacity()) {
    block = ReallocateNoThrow(begin_, BlockBytes<Unit>(n));
    if (block == nullptr) return;  // the larger block serves as well
  } else {
    block = Reallocate(begin_, BlockBytes<Unit>(n));
  }
  begin_ = static_cast<Unit*>(block);
  end_ = begin_ + offset;
  capEnd_ = begin_ + n;
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Grow(uint32_t k) {
  const uint32_t oldLength = length();
  const uint32_t n = SafeInteger::Add(oldLength, k);
  // First twice the needed length; where that count overflows or memory is short, exactly it.
  Unit* block = nullptr;
  uint32_t newCapacity = 0;
  SafeInteger units(n);
  if (units.TryDouble() && units.TryAdd(1)) {
    SafeInteger bytes(units.value());
    if (!kWide || bytes.TryDouble()) {
      block = static_cast<Unit*>(ReallocateNoThrow(begin_, bytes.value()));
      newCapacity = units.value() - 1;
    }
  }
  if (block == nullptr) {
    block = static_cast<Unit*>(Reallocate(begin_, BlockBytes<Unit>(n)));
    newCapacity = n;
  }
  begin_ = block;
  end_ = block + oldLength;
  capEnd_ = block + newCapacity;
}

template <class Unit, class CodePage>
void StringBase<Unit, CodePage>::Install(Unit* block, uint32_t length) noexcept {
  begin_ = block;
  end_ = block + length;
  capEnd_ = end_;
  *end_ = 0;
}

// The one explicit instantiation of each class: it covers the members defined here and in the
// header. The other units instantiate the members that they define, one by one.
template class StringBase<char16_t>;
template class StringBase<char>;
template class StringBase<char, AsciiCodePage>;

}  // namespace hv::tfx
