#include "platform/Collation.hpp"

#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "platform/NameCaseFold.hpp"

namespace hv::platform {
namespace {

struct CloseCollator {
  void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CloseCollator>;

// Opening a collator reads the locale's rules; it is done once, and each thread clones the result
// because a collator may keep state between calls. The prototype is never closed, so that a thread
// still running at exit can clone it. Null when ICU has no collator to give.
UCollator* ThreadCollator() {
  static UCollator* const prototype = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(nullptr, &status);
    return U_SUCCESS(status) ? collator : nullptr;
  }();
  thread_local const CollatorPtr own = []() -> CollatorPtr {
    if (prototype == nullptr) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_clone(prototype, &status));
    if (U_FAILURE(status)) collator.reset();
    return collator;
  }();
  return own.get();
}

/// Units on the stack while they fit, else on the heap.
class Units {
 public:
  char16_t* Reserve(std::size_t n) {
    if (n <= local_.size()) return local_.data();
    heap_.resize(n);
    return heap_.data();
  }

 private:
  std::array<char16_t, 256> local_;
  std::u16string heap_;
};

template <class C>
bool IsAscii(std::basic_string_view<C> text) {
  unsigned high = 0;
  for (const C c : text) high |= static_cast<std::make_unsigned_t<C>>(c);
  return high < 0x80;
}

template <class C>
unsigned FoldAscii(C c) {
  const unsigned u = static_cast<std::make_unsigned_t<C>>(c);
  return u - 'A' < 26 ? u + ('a' - 'A') : u;
}

template <class C>
bool EqualAscii(std::basic_string_view<C> a, std::basic_string_view<C> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

/// The full case folding of `text` in `out`.
std::u16string_view Fold(std::u16string_view text, Units& out) {
  const auto length = static_cast<int32_t>(text.size());
  if (IsAscii(text)) {
    char16_t* units = out.Reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      units[i] = static_cast<char16_t>(FoldAscii(text[i]));
    }
    return {units, text.size()};
  }
  // Mostly the folding is no longer than the text; a second round takes the length that the first
  // one reported.
  std::size_t capacity = text.size();
  for (;;) {
    char16_t* units = out.Reserve(capacity);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t folded = u_strFoldCase(units, static_cast<int32_t>(capacity), text.data(), length,
                                         U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && static_cast<std::size_t>(folded) > capacity) {
      capacity = static_cast<std::size_t>(folded);
      continue;
    }
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (U_FAILURE(status)) return text;  // the text as its own folding
    return {units, static_cast<std::size_t>(folded)};
  }
}

int32_t Sign(int64_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

/// UTF-8 as UTF-16. A byte that begins no valid sequence becomes the lone surrogate U+DC00 + byte,
/// which no valid sequence yields, so different byte texts stay different.
std::u16string_view DecodeUtf8(std::string_view text, Units& out) {
  char16_t* units = out.Reserve(text.size());
  std::size_t n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const unsigned b0 = *p;
    const std::ptrdiff_t left = end - p;
    auto tail = [&](std::ptrdiff_t i) { return i < left && (p[i] & 0xC0u) == 0x80; };
    char32_t c = 0;
    std::ptrdiff_t size = 0;
    if (b0 < 0x80) {
      c = b0;
      size = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF && tail(1)) {
      c = ((b0 & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      size = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && tail(1) && tail(2)) {
      c = ((b0 & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
      if (c >= 0x800 && !U_IS_SURROGATE(c)) size = 3;
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && tail(1) && tail(2) && tail(3)) {
      c = ((b0 & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
      if (c >= 0x10000 && c <= 0x10FFFF) size = 4;
    }
    if (size == 0) {
      units[n++] = static_cast<char16_t>(0xDC00 + b0);
      ++p;
    } else if (c > 0xFFFF) {
      units[n++] = static_cast<char16_t>(U16_LEAD(c));
      units[n++] = static_cast<char16_t>(U16_TRAIL(c));
      p += size;
    } else {
      units[n++] = static_cast<char16_t>(c);
      p += size;
    }
  }
  return {units, n};
}

}  // namespace

// The folding that names are keyed by is the one that decides their equality here.
std::u16string FoldNameCase(std::u16string_view name) {
  Units folded;
  return std::u16string(Fold(name, folded));
}

int32_t CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  Units foldedA;
  Units foldedB;
  const std::u16string_view fa = Fold(a, foldedA);
  const std::u16string_view fb = Fold(b, foldedB);
  if (fa == fb) return 0;
  if (UCollator* collator = ThreadCollator()) {
    const UCollationResult order =
        ucol_strcoll(collator, fa.data(), static_cast<int32_t>(fa.size()), fb.data(),
                     static_cast<int32_t>(fb.size()));
    if (order != UCOL_EQUAL) return order;
  }
  return Sign(u_strCompare(fa.data(), static_cast<int32_t>(fa.size()), fb.data(),
                           static_cast<int32_t>(fb.size()), true));
}

int32_t CompareIgnoringCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b) && EqualAscii(a, b)) return 0;
  Units wideA;
  Units wideB;
  return CompareIgnoringCase(DecodeUtf8(a, wideA), DecodeUtf8(b, wideB));
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (IsAscii(a) && IsAscii(b)) return EqualAscii(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t order =
      u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                       static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
  if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
  return U_SUCCESS(status) ? order == 0 : a == b;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) return EqualAscii(a, b);
  Units wideA;
  Units wideB;
  return EqualIgnoringCase(DecodeUtf8(a, wideA), DecodeUtf8(b, wideB));
}

}  // namespace hv::platform
