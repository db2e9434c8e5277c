/*
 * Converts text between UTF-16 and a code page chosen by name. A conversion resolves the name to
 * an identifier, asks the platform converter for the length without giving it a buffer, allocates
 * a terminated buffer of that size and converts again into it. Both passes must get the same text,
 * count and code page, or the length no longer fits. The overloads for NUL-terminated text find
 * its end and hand over to the range overloads. The Latin pair uses the name only as a test and
 * maps unit by unit itself.
 */
#include "tfx/osdep/CodePage.hpp"

#include <cstring>
#include <string_view>

#include "platform/CodePage.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/TerminatedText.hpp"
#include "tfx/osdep/OSException.hpp"

namespace hv::tfx::osdep {
namespace {

// ERROR_NO_UNICODE_TRANSLATION: what Win32 reports for a text that the code page cannot take.
constexpr uint32_t kNoTranslation = 1113;

platform::Charset CharsetOf(uint32_t codePage) {
  switch (codePage) {
    case kUsAsciiCodePage:
      return platform::Charset::UsAscii;
    case kShiftJisCodePage:
      return platform::Charset::ShiftJis;
    // Takes in kAnsiCodePage (0), and also any identifier that the two-pass functions are given
    // directly and that has no case here.
    default:
      return platform::Charset::Utf8;
  }
}

// Turns a failed conversion into WinError, with kNoTranslation passed along as its native error.
// The passes that fill a buffer call this for the check alone and drop the length.
uint32_t LengthOf(const platform::Converted& result) {
  if (!result.ok) exception::WithLocation(WinError(result.error, kNoTranslation));
  return NumericCast<uint32_t>(result.length);
}

// The converters take texts shorter than 2^31 units; a longer one throws `OutOfRange`.
template <class Unit>
std::basic_string_view<Unit> Source(const Unit* text, uint32_t count) {
  return {text, static_cast<std::size_t>(NumericCast<int32_t>(count))};
}

// GetCodePageID throws for an unknown or null name, so with cp932 refused here only "" and
// "US-ASCII" get through.
void RequireLatinName(const char* codePage) {
  if (GetCodePageID(codePage) == kShiftJisCodePage)
    exception::WithLocation(exception::InvalidLocale());
}

}  // namespace

uint32_t GetCodePageID(const char* name) {
  if (name != nullptr) {
    const std::string_view text(name);
    if (text.empty()) return kAnsiCodePage;
    if (text == "US-ASCII") return kUsAsciiCodePage;
    if (text == "cp932") return kShiftJisCodePage;
  }
  exception::WithLocation(exception::InvalidLocale());
}

uint32_t AnsiLengthOf(const char16_t* text, uint32_t count, uint32_t codePage) {
  return LengthOf(platform::EncodeText(CharsetOf(codePage), Source(text, count), nullptr, 0));
}

void WideToAnsiInto(const char16_t* text, uint32_t count, uint32_t codePage, char* out,
                    uint32_t length) {
  LengthOf(platform::EncodeText(CharsetOf(codePage), Source(text, count), out, length));
}

uint32_t WideLengthOf(const char* text, uint32_t count, uint32_t codePage) {
  return LengthOf(platform::DecodeText(CharsetOf(codePage), Source(text, count), nullptr, 0));
}

void AnsiToWideInto(const char* text, uint32_t count, uint32_t codePage, char16_t* out,
                    uint32_t length) {
  LengthOf(platform::DecodeText(CharsetOf(codePage), Source(text, count), out, length));
}

Converted<char> WideToAnsi(const char16_t* first, const char16_t* last, const char* codePage) {
  const uint32_t id = GetCodePageID(codePage);
  const uint32_t count = NumericCast<uint32_t>(last - first);
  Converted<char> result;
  // An empty range skips both converter passes and yields a buffer that holds just the NUL, with
  // length 0.
  result.length = count == 0 ? 0 : AnsiLengthOf(first, count, id);
  result.text = NewTerminatedText<char>(result.length);
  if (count != 0) WideToAnsiInto(first, count, id, result.text.get(), result.length);
  return result;
}

std::unique_ptr<char[]> WideToAnsi(const char16_t* text, const char* codePage) {
  const char16_t* end = text;
  // For null, text and end stay equal, so the range overload sees an empty range and still tests
  // the name.
  if (text != nullptr) end += std::char_traits<char16_t>::length(text);
  return WideToAnsi(text, end, codePage).text;
}

Converted<char16_t> AnsiToWide(const char* first, const char* last, const char* codePage) {
  const uint32_t id = GetCodePageID(codePage);
  const uint32_t count = NumericCast<uint32_t>(last - first);
  Converted<char16_t> result;
  result.length = count == 0 ? 0 : WideLengthOf(first, count, id);
  result.text = NewTerminatedText<char16_t>(result.length);
  if (count != 0) AnsiToWideInto(first, count, id, result.text.get(), result.length);
  return result;
}

std::unique_ptr<char16_t[]> AnsiToWide(const char* text, int32_t maxCount, const char* codePage) {
  std::size_t count = 0;
  if (text != nullptr && maxCount > 0) {
    // The search stops at maxCount bytes, so the text needs no NUL within them. With maxCount 5,
    // the bytes 'a' 'b' NUL 'c' 'd' give count 2, and five bytes without a NUL give count 5.
    const void* nul = std::memchr(text, 0, static_cast<std::size_t>(maxCount));
    count = nul == nullptr ? static_cast<std::size_t>(maxCount)
                           : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  }
  return AnsiToWide(text, text + count, codePage).text;
}

std::unique_ptr<char[]> WideToAnsiLatin(const char16_t* first, const char16_t* last,
                                        const char* codePage) {
  RequireLatinName(codePage);
  const uint32_t count = NumericCast<uint32_t>(last - first);
  std::unique_ptr<char[]> text = NewTerminatedText<char>(count);
  for (uint32_t i = 0; i < count; ++i) {
    // One unit gives one byte, so the buffer size is known without a measuring pass. 0x00E9
    // becomes byte 0xE9 and 0x20AC becomes '?'. Units 128 to 255 are kept for "US-ASCII" too.
    text[i] = first[i] < 256 ? static_cast<char>(first[i]) : '?';
  }
  return text;
}

std::unique_ptr<char16_t[]> AnsiToWideLatin(const char* first, const char* last,
                                            const char* codePage) {
  RequireLatinName(codePage);
  const uint32_t count = NumericCast<uint32_t>(last - first);
  std::unique_ptr<char16_t[]> text = NewTerminatedText<char16_t>(count);
  // Without the cast, byte 0xE9 would be sign-extended to 0xFFE9 where char is signed.
  for (uint32_t i = 0; i < count; ++i) text[i] = static_cast<unsigned char>(first[i]);
  return text;
}

}  // namespace hv::tfx::osdep
