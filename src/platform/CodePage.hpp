#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Byte texts in the few character sets that the library names, to and from UTF-16, through ICU.
// A character that the target cannot represent is substituted ('?' in a byte text, U+FFFD in
// UTF-16), never an error.
namespace hv::platform {

enum class Charset {
  Utf8,      // the ANSI code page of this host: standard UTF-8, four-byte sequences included
  UsAscii,   // US-ASCII
  ShiftJis,  // Windows code page 932
};

/// The outcome of a conversion: the length of the whole result in units, or a failure.
struct Converted {
  std::size_t length = 0;
  bool ok = true;
  const char* error = nullptr;  // when not ok: the converter's name for the cause, a static text
};

/// Converts `text` into `out`, which has room for `capacity` units. The length is that of the whole
/// result also when it does not fit; then `out` holds a part of it. `out` may be null with
/// capacity 0, to learn the length. Texts shorter than 2^31 units only.
Converted EncodeText(Charset charset, std::u16string_view text, char* out, std::size_t capacity);
Converted DecodeText(Charset charset, std::string_view text, char16_t* out, std::size_t capacity);

}  // namespace hv::platform
