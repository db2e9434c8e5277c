#pragma once

#include <cstdint>
#include <limits>
#include <memory>

// The library's own UTF-8 coder, which writes and reads the text of a serialised wide string. It
// codes each UTF-16 unit on its own, in one to three bytes: a character beyond U+FFFF travels as
// its two surrogates of three bytes each (CESU-8), and a lone surrogate as itself. Stored data
// relies on this form, so it is kept exactly; it is not the ANSI code page's UTF-8.
namespace hv::tfx {

/// The number of bytes of [first, last): 1, 2 or 3 per unit. With a bound, that of the longest
/// prefix whose count does not exceed it.
uint64_t Utf8Length(const char16_t* first, const char16_t* last,
                    uint64_t bound = std::numeric_limits<uint64_t>::max()) noexcept;
uint64_t Utf8Length(const char16_t* text,
                    uint64_t bound = std::numeric_limits<uint64_t>::max()) noexcept;

/// Writes the bytes of [first, last) at `out` and returns the end of what it wrote.
uint8_t* EncodeUtf8(const char16_t* first, const char16_t* last, uint8_t* out) noexcept;

/// A new buffer with the bytes of [first, last) and a NUL.
std::unique_ptr<char[]> WideToUtf8(const char16_t* first, const char16_t* last);
/// A new buffer with the bytes of a NUL-terminated text and a NUL; null is the empty text.
std::unique_ptr<char[]> WideToUtf8(const char16_t* text);

/// Decodes the sequence at `p`, which ends before `end`, into `unit` (left alone when `countOnly`)
/// and returns its length, 1 to 3. A stray or overlong byte, a lead byte of four or more bytes,
/// or a sequence cut by `end` throws `InvalidSequence`. Encoded surrogates are accepted.
uint32_t DecodeUtf8Char(char16_t& unit, const uint8_t* p, const uint8_t* end, bool countOnly);

/// The number of units that the `n` bytes at `text` decode to, after validating all of them;
/// 0 for null or n = 0.
uint32_t Utf8CharCount(const uint8_t* text, uint32_t n);

/// Decodes `n` valid bytes (as `Utf8CharCount` found them) into `out` and returns the end of what
/// it wrote.
char16_t* DecodeUtf8(const uint8_t* text, uint32_t n, char16_t* out) noexcept;

/// A new buffer with the units of the `n` bytes at `text` and a NUL; null or n = 0 gives only the
/// NUL. Bad bytes throw `InvalidSequence` before anything is allocated.
std::unique_ptr<char16_t[]> Utf8ToWide(const uint8_t* text, uint32_t n);

}  // namespace hv::tfx
