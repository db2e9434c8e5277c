#pragma once

#include <cstdint>
#include <string_view>

#include "tfx/StringBase.hpp"

// The scrambled form of a password in a parameter text: 20 units of 8 bits, each written as two
// uppercase hex digits. The scrambling is no encryption: it only keeps a password from being read
// at a glance. Anyone with this code, or some patience, reads it back.
//
// What the form carries: up to 20 characters from U+0001 to U+00FF come back unchanged. The
// password ends at its first NUL, since a 0 unit marks its end, and a character above U+00FF is
// written as "?", since a unit has room for no more. Longer passwords keep their first 20
// characters.
//
// The constants of the scrambler are part of the stored format; changing one makes every stored
// scrambled password unreadable.
namespace hv::orv {

/// The 40 hex digits of the first 20 characters of `password`.
tfx::String ScramblePassword(std::u16string_view password);
/// The password of 40 hex digits, upper or lower case. A group that is missing or not two hex
/// digits ends the password, as a 0 unit does.
tfx::String UnscramblePassword(std::u16string_view scrambled);

/// `ScramblePassword` when `flag` is 1, else the password as it is.
tfx::String ScramblePasswordText(std::u16string_view password, int32_t flag);
/// `UnscramblePassword` of the first 40 units when `flag` is 1, else the text as it is.
tfx::String UnscramblePasswordText(std::u16string_view text, int32_t flag);

}  // namespace hv::orv
