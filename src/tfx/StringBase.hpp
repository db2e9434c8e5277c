#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace hv::tfx {

/// The code page of a narrow string's bytes, by the name that the code-page converters take.
struct AnsiCodePage {
  static constexpr const char* kName = "";
};
struct AsciiCodePage {
  static constexpr const char* kName = "US-ASCII";
};

/// A text as three pointers into one block of task memory: no small buffer, no sharing, always
/// NUL-terminated, lengths and positions in 32 bits. `String` holds UTF-16 units; the narrow
/// twins hold bytes in the ANSI code page or in US-ASCII.
///
/// Invariant of a live string: begin_ <= end_ <= capEnd_, *end_ == 0, and the block holds
/// capEnd_ - begin_ + 1 units. The empty string owns a one-unit block too.
///
/// A block is kept while a new length n fits and at most half of it would stay free (n <= c <= 2n);
/// otherwise it is made exact. Appends grow it to twice the needed length.
///
/// A source text may lie anywhere in the string's own block: assignment, append and replace read
/// it before they move or free anything.
template <class Unit, class CodePage = AnsiCodePage>
class StringBase {
  static constexpr bool kWide = std::is_same_v<Unit, char16_t>;
  using Other = std::conditional_t<kWide, char, char16_t>;

 public:
  using value_type = Unit;
  using View = std::basic_string_view<Unit>;
  static constexpr uint32_t npos = 0xFFFFFFFF;
  /// A string moved bitwise to another place is the same string (see `Vector`).
  using Relocatable = void;

  StringBase();
  StringBase(const Unit* text);  // NOLINT(google-explicit-constructor): a literal is a string
  StringBase(const Unit* first, const Unit* last);
  StringBase(const Unit* text, uint32_t count);
  StringBase(uint32_t count, Unit c);
  explicit StringBase(View text);
  StringBase(const StringBase& other);
  ~StringBase();

  // Conversions between the wide string and its narrow twins, through the code page.
  explicit StringBase(const Other* text);
  StringBase(const Other* first, const Other* last);
  StringBase(const Other* text, uint32_t count);
  // The code page is the narrow side's: a wide string converts from an `AsciiString` as US-ASCII.
  template <class OtherCodePage>
  explicit StringBase(const StringBase<Other, OtherCodePage>& other) {
    ConstructConverted(other.begin_, other.length(),
                       kWide ? OtherCodePage::kName : CodePage::kName);
  }

  StringBase& operator=(const StringBase& other);
  StringBase& operator=(const Unit* text);
  StringBase& operator=(const Other* text);
  StringBase& assign(const Unit* text, uint32_t count);

  // Access: none of these tests bounds or allocates.
  const Unit* c_str() const noexcept { return begin_; }
  const Unit* cbegin() const noexcept { return begin_; }
  const Unit* cend() const noexcept { return end_; }
  const Unit* begin() const noexcept { return begin_; }
  const Unit* end() const noexcept { return end_; }
  Unit* begin() noexcept { return begin_; }
  Unit* end() noexcept { return end_; }
  const Unit& operator[](uint32_t i) const noexcept { return begin_[i]; }
  Unit& operator[](uint32_t i) noexcept { return begin_[i]; }
  uint32_t length() const noexcept { return static_cast<uint32_t>(end_ - begin_); }
  uint32_t size() const noexcept { return length(); }
  uint32_t capacity() const noexcept { return static_cast<uint32_t>(capEnd_ - begin_); }
  bool empty() const noexcept { return end_ == begin_; }
  View view() const noexcept { return View(begin_, length()); }
  operator View() const noexcept { return view(); }  // NOLINT(google-explicit-constructor)
  void swap(StringBase& other) noexcept;

  // Ordinal comparison: the sign of the first differing unit, else the length difference.
  int32_t compare(const StringBase& other) const;
  // Case-insensitive comparison in the user's collation: -1, 0 or 1.
  int32_t compareNoCase(const Unit* text) const;
  int32_t compareNoCase(const StringBase& other) const;
  int32_t compareNoCase(uint32_t pos, uint32_t count, const Unit* text, uint32_t textCount) const;

  // Searches give a position or npos. A set is searched linearly, unit by unit.
  uint32_t find(View s, uint32_t pos = 0) const;
  uint32_t find(Unit c, uint32_t pos = 0) const;
  uint32_t find_first_of(View set, uint32_t pos = 0) const;
  uint32_t find_first_not_of(View set, uint32_t pos = 0) const;
  uint32_t find_last_of(View set, uint32_t pos = npos) const;
  uint32_t find_last_of(Unit c, uint32_t pos = npos) const;
  uint32_t find_last_not_of(View set, uint32_t pos = npos) const;
  uint32_t find_last_not_of(Unit c, uint32_t pos = npos) const;
  uint32_t rfind(Unit c, uint32_t pos = npos) const;
  uint32_t rfind(View s, uint32_t pos = npos) const;

  // Editing. A source may lie inside this string's own block.
  StringBase substr(uint32_t pos = 0, uint32_t count = npos) const;
  uint32_t copy(Unit* destination, uint32_t count, uint32_t pos = 0) const;
  StringBase& append(uint32_t count, Unit c);
  StringBase& append(Unit c) { return append(1, c); }
  StringBase& append(const StringBase& s, uint32_t pos = 0, uint32_t count = npos);
  StringBase& append(const Unit* text, uint32_t count = npos);
  StringBase& operator+=(const StringBase& s) { return append(s); }
  StringBase& operator+=(const Unit* text) { return append(text); }
  StringBase& operator+=(Unit c) { return append(1, c); }
  StringBase operator+(const StringBase& s) const;
  StringBase& erase(uint32_t pos = 0, uint32_t count = npos);
  Unit* erase(Unit* first, Unit* last);
  StringBase& replace(uint32_t pos, uint32_t count, const StringBase& s, uint32_t pos2 = 0,
                      uint32_t count2 = npos);
  void resize(uint32_t n, Unit c = Unit());

  // The serialised form in a caller's byte buffer; `cursor` advances only on success.
  uint32_t SerializedSize() const;
  void Serialize(uint8_t*& cursor, const uint8_t* end) const;
  void Deserialize(const uint8_t*& cursor, const uint8_t* end);

  friend bool operator==(const StringBase& a, const StringBase& b) noexcept {
    return a.view() == b.view();
  }
  /// A null text is the empty text.
  friend bool operator==(const StringBase& a, const Unit* b) noexcept {
    return b == nullptr ? a.empty() : a.view() == View(b);
  }

 private:
  template <class, class>
  friend class StringBase;
  template <class U, class C>
  friend StringBase<U, C> operator+(const U* text, const StringBase<U, C>& s);

  struct Uninitialized {};
  /// An exact block for `length` units, with the NUL after them and the units themselves unset.
  StringBase(Uninitialized, uint32_t length);

  void Construct(const Unit* text, uint32_t count);
  void ConstructConverted(const Other* text, uint32_t count, const char* codePage);
  void AssignUnits(const Unit* text, uint32_t count);
  void AppendUnits(const Unit* text, uint32_t count);
  /// The fit rule for the new length n: keeps the block when n <= c <= 2n, else makes it exact,
  /// keeping its content. A shrink that the allocator refuses keeps the larger block.
  void Fit(uint32_t n);
  /// The growth rule: room for k more units.
  void Grow(uint32_t k);
  void Install(Unit* block, uint32_t length) noexcept;
  bool Keeps(uint32_t n) const noexcept { return n <= capacity() && capacity() <= uint64_t{2} * n; }
  /// Whether p points into this string's block (a total order: p may belong to any object).
  bool Owns(const Unit* p) const noexcept {
    return std::less_equal<const Unit*>()(begin_, p) && std::less_equal<const Unit*>()(p, capEnd_);
  }

  Unit* begin_;
  Unit* end_;
  Unit* capEnd_;
};

using String = StringBase<char16_t>;
using AnsiString = StringBase<char>;
using AsciiString = StringBase<char, AsciiCodePage>;

template <class Unit, class CodePage>
StringBase<Unit, CodePage> operator+(const Unit* text, const StringBase<Unit, CodePage>& s);

// Case-insensitive predicates: the string forms compare whole ranges, the text forms stop at the
// text's NUL.
template <class Unit, class CodePage>
bool LessNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b);
template <class Unit, class CodePage>
bool LessNoCase(const StringBase<Unit, CodePage>& a, const Unit* b);
template <class Unit, class CodePage>
bool EqualsNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b);
template <class Unit, class CodePage>
bool EqualsNoCase(const StringBase<Unit, CodePage>& a, const Unit* b);
template <class Unit, class CodePage>
bool NotEqualsNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b);
template <class Unit, class CodePage>
bool NotEqualsNoCase(const StringBase<Unit, CodePage>& a, const Unit* b);
template <class Unit, class CodePage>
bool GreaterNoCase(const StringBase<Unit, CodePage>& a, const StringBase<Unit, CodePage>& b);
template <class Unit, class CodePage>
bool GreaterNoCase(const StringBase<Unit, CodePage>& a, const Unit* b);

/// The ordering of every case-insensitive sorted index and map.
struct LessNoCaseOrder {
  template <class S>
  bool operator()(const S& a, const S& b) const {
    return LessNoCase(a, b);
  }
};

// The three instantiations are compiled once, in the library.
extern template class StringBase<char16_t>;
extern template class StringBase<char>;
extern template class StringBase<char, AsciiCodePage>;

}  // namespace hv::tfx
