#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 with the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/") and "=" filling the
// last group.
namespace hv::util {

/// Four characters for every three bytes begun, the last group padded with "=" or "==", without
/// line breaks.
std::u16string EncodeBase64(std::span<const uint8_t> bytes);

/// The bytes of a base64 text, read leniently: whatever is neither in the alphabet nor "=" (line
/// breaks, blanks, any other character) is skipped, and so is an incomplete last group. "=" counts
/// as six zero bits; a group that ends in one or two of them gives two or one byte and ends the
/// text, and a group of more padding than that ends it with no byte, since it holds less than
/// eight bits of data. Never fails on malformed input.
std::vector<uint8_t> DecodeBase64(std::u16string_view text);

}  // namespace hv::util
