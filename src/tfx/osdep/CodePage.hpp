#pragma once

#include <cstdint>
#include <memory>

// Conversions between UTF-16 and byte texts in a code page chosen by a short name: the empty name
// for the ANSI code page (UTF-8 on this host), "US-ASCII", or "cp932" (Shift-JIS). A character
// that the code page cannot represent, or a byte that is no character of it, is substituted, never
// an error. Each converter returns a new NUL-terminated buffer that the caller owns.
namespace hv::tfx::osdep {

inline constexpr uint32_t kAnsiCodePage = 0;
inline constexpr uint32_t kUsAsciiCodePage = 20127;
inline constexpr uint32_t kShiftJisCodePage = 932;

/// The code page of a name, matched exactly: "" 0, "US-ASCII" 20127, "cp932" 932; any other name
/// (null too) throws `InvalidLocale`.
uint32_t GetCodePageID(const char* name);

/// A converted text: `length` units and a NUL after them.
template <class Unit>
struct Converted {
  std::unique_ptr<Unit[]> text;
  uint32_t length = 0;
};

/// [first, last) in the named code page. The name is tested first, also for an empty range; a range
/// longer than 0x7FFFFFFF units throws `OutOfRange`, a failing converter `WinError`.
Converted<char> WideToAnsi(const char16_t* first, const char16_t* last, const char* codePage);
/// NUL-terminated text in the named code page; null is the empty text.
std::unique_ptr<char[]> WideToAnsi(const char16_t* text, const char* codePage);

/// [first, last) from the named code page, with the failures of `WideToAnsi`.
Converted<char16_t> AnsiToWide(const char* first, const char* last, const char* codePage);
/// The bytes before the first NUL among the first `maxCount` bytes of `text` (none when
/// `maxCount` < 1) from the named code page.
std::unique_ptr<char16_t[]> AnsiToWide(const char* text, int32_t maxCount, const char* codePage);

/// Each unit below 256 as that byte, every other unit as '?'. The name must be "" or "US-ASCII",
/// else `InvalidLocale`.
std::unique_ptr<char[]> WideToAnsiLatin(const char16_t* first, const char16_t* last,
                                        const char* codePage);
/// Each byte as the unit of the same value; the names of `WideToAnsiLatin`.
std::unique_ptr<char16_t[]> AnsiToWideLatin(const char* first, const char* last,
                                            const char* codePage);

// The two passes of a conversion, for a caller that converts straight into a block of its own:
// first the length of the result, then the conversion into exactly that many units (no NUL).
uint32_t AnsiLengthOf(const char16_t* text, uint32_t count, uint32_t codePage);
void WideToAnsiInto(const char16_t* text, uint32_t count, uint32_t codePage, char* out,
                    uint32_t length);
uint32_t WideLengthOf(const char* text, uint32_t count, uint32_t codePage);
void AnsiToWideInto(const char* text, uint32_t count, uint32_t codePage, char16_t* out,
                    uint32_t length);

}  // namespace hv::tfx::osdep
