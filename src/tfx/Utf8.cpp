/*
 * Converts between UTF-16 units and bytes in two passes, the first to measure and the second to
 * write into a buffer of that size. Encoding pairs `Utf8Length` with `EncodeUtf8`, and no unit is
 * refused. Decoding pairs `Utf8CharCount`, which checks the bytes, with `DecodeUtf8`, which tests
 * nothing and so must only get bytes that were counted without a throw.
 */
#include "tfx/Utf8.hpp"

#include <string>

#include "tfx/Exception.hpp"
#include "tfx/TerminatedText.hpp"

namespace hv::tfx {
namespace {

[[noreturn, gnu::cold]] void Refuse() { exception::WithLocation(exception::InvalidSequence()); }

bool IsTail(uint8_t b) { return (b & 0xC0) == 0x80; }

// The bytes that one unit codes to.
uint64_t UnitBytes(char16_t unit) noexcept {
  // Each threshold reached adds a byte: 0x41 takes 1, 0xE9 takes 2 and 0x20AC takes 3.
  return 1 + static_cast<uint64_t>(unit >= 0x80) + static_cast<uint64_t>(unit >= 0x800);
}

}  // namespace

uint64_t Utf8Length(const char16_t* first, const char16_t* last, uint64_t bound) noexcept {
  uint64_t count = 0;
  for (const char16_t* p = first; p < last; ++p) count += UnitBytes(*p);
  // Only a total above the bound needs the second loop, which looks for the cut.
  if (count <= bound) return count;
  count = 0;
  for (const char16_t* p = first; p < last; ++p) {
    const uint64_t size = UnitBytes(*p);
    // `count` never exceeds `bound`, so the subtraction cannot wrap. Two units of 3 bytes under a
    // bound of 4 give 3: a unit is never split.
    if (size > bound - count) break;
    count += size;
  }
  return count;
}

uint64_t Utf8Length(const char16_t* text, uint64_t bound) noexcept {
  if (text == nullptr) return 0;
  return Utf8Length(text, text + std::char_traits<char16_t>::length(text), bound);
}

uint8_t* EncodeUtf8(const char16_t* first, const char16_t* last, uint8_t* out) noexcept {
  for (const char16_t* p = first; p < last; ++p) {
    const unsigned u = *p;
    // 0x20AC takes the last branch and becomes E2 82 AC, from its top 4, middle 6 and low 6 bits.
    if (u < 0x80) {
      *out++ = static_cast<uint8_t>(u);
    } else if (u < 0x800) {
      *out++ = static_cast<uint8_t>(0xC0 + (u >> 6));
      *out++ = static_cast<uint8_t>(0x80 + (u & 0x3F));
    } else {
      *out++ = static_cast<uint8_t>(0xE0 + (u >> 12));
      *out++ = static_cast<uint8_t>(0x80 + ((u >> 6) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 + (u & 0x3F));
    }
  }
  return out;
}

std::unique_ptr<char[]> WideToUtf8(const char16_t* first, const char16_t* last) {
  std::unique_ptr<char[]> text = NewTerminatedText<char>(Utf8Length(first, last));
  EncodeUtf8(first, last, reinterpret_cast<uint8_t*>(text.get()));
  return text;
}

std::unique_ptr<char[]> WideToUtf8(const char16_t* text) {
  const char16_t* end = text;
  // For null both pointers stay null, an empty range that yields just the NUL.
  if (text != nullptr) end += std::char_traits<char16_t>::length(text);
  return WideToUtf8(text, end);
}

uint32_t DecodeUtf8Char(char16_t& unit, const uint8_t* p, const uint8_t* end, bool countOnly) {
  if (p >= end) Refuse();
  const unsigned b0 = p[0];
  unsigned value = 0;
  uint32_t size = 0;
  if (b0 < 0x80) {
    value = b0;
    size = 1;
  } else if (b0 < 0xC2 || b0 > 0xEF) {
    Refuse();  // a stray tail byte, an overlong two-byte form, or four bytes and more
  } else if (b0 < 0xE0) {
    // The length is tested first, so `p[1]` is read only when it lies before `end`.
    if (end - p < 2 || !IsTail(p[1])) Refuse();
    value = ((b0 & 0x1F) << 6) + (p[1] & 0x3Fu);
    size = 2;
  } else {
    // After E0, a second byte below A0 would give a value under 0x800, which has a shorter form:
    // E0 9F BF would be 0x7FF.
    if (end - p < 3 || !IsTail(p[1]) || !IsTail(p[2]) || (b0 == 0xE0 && p[1] < 0xA0)) Refuse();
    value = ((b0 & 0x0F) << 12) + ((p[1] & 0x3Fu) << 6) + (p[2] & 0x3Fu);
    size = 3;
  }
  if (!countOnly) unit = static_cast<char16_t>(value);
  return size;
}

uint32_t Utf8CharCount(const uint8_t* text, uint32_t n) {
  if (text == nullptr) return 0;
  const uint8_t* const end = text + n;
  uint32_t count = 0;
  char16_t unused = 0;
  // The count advances in the loop header, so the `continue` for ASCII counts its unit too.
  for (const uint8_t* p = text; p < end; ++count) {
    // ASCII needs no decoding.
    if (*p < 0x80) {
      ++p;
      continue;
    }
    p += DecodeUtf8Char(unused, p, end, true);
  }
  return count;
}

char16_t* DecodeUtf8(const uint8_t* text, uint32_t n, char16_t* out) noexcept {
  const uint8_t* const end = text + n;
  for (const uint8_t* p = text; p < end; ++out) {
    const unsigned b0 = *p;
    if (b0 < 0x80) {
      *out = static_cast<char16_t>(b0);
      p += 1;
    } else if (b0 < 0xE0) {
      *out = static_cast<char16_t>(((b0 & 0x1F) << 6) + (p[1] & 0x3Fu));
      p += 2;
    } else {
      *out = static_cast<char16_t>(((b0 & 0x0F) << 12) + ((p[1] & 0x3Fu) << 6) + (p[2] & 0x3Fu));
      p += 3;
    }
  }
  return out;
}

std::unique_ptr<char16_t[]> Utf8ToWide(const uint8_t* text, uint32_t n) {
  const uint32_t count = Utf8CharCount(text, n);
  std::unique_ptr<char16_t[]> wide = NewTerminatedText<char16_t>(count);
  // A null `text` counts 0 whatever `n` is, and this test keeps `DecodeUtf8` from reading through
  // it.
  if (count != 0) DecodeUtf8(text, n, wide.get());
  return wide;
}

}  // namespace hv::tfx
