#include "util/Base64.hpp"

#include <array>

namespace hv::util {
namespace {

constexpr std::u16string_view kAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t kPad = u'=';
constexpr int kNotInAlphabet = -1;

constexpr std::array<int8_t, 128> MakeSymbolValues() {
  std::array<int8_t, 128> values{};
  values.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    values[kAlphabet[i]] = static_cast<int8_t>(i);
  }
  return values;
}
constexpr std::array<int8_t, 128> kSymbolValues = MakeSymbolValues();

int SymbolValue(char16_t c) { return c < kSymbolValues.size() ? kSymbolValues[c] : kNotInAlphabet; }

char16_t Symbol(uint32_t group, int shift) { return kAlphabet[(group >> shift) & 0x3F]; }

}  // namespace

std::u16string EncodeBase64(std::span<const uint8_t> bytes) {
  std::u16string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group =
        (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += {Symbol(group, 18), Symbol(group, 12), Symbol(group, 6), Symbol(group, 0)};
  }
  const std::size_t left = bytes.size() - i;
  if (left == 1) {
    const uint32_t group = uint32_t{bytes[i]} << 16;
    text += {Symbol(group, 18), Symbol(group, 12), kPad, kPad};
  } else if (left == 2) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
    text += {Symbol(group, 18), Symbol(group, 12), Symbol(group, 6), kPad};
  }
  return text;
}

std::vector<uint8_t> DecodeBase64(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3 + 3);
  uint32_t group = 0;
  int symbols = 0;
  int padding = 0;  // "=" since the last alphabet character
  for (const char16_t c : text) {
    const int value = SymbolValue(c);
    if (value != kNotInAlphabet) {
      padding = 0;
    } else if (c == kPad) {
      ++padding;
    } else {
      continue;
    }
    group = (group << 6) | static_cast<uint32_t>(value == kNotInAlphabet ? 0 : value);
    if (++symbols < 4) continue;
    const int count = padding < 3 ? 3 - padding : 0;
    for (int k = 0; k < count; ++k) bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * k)));
    if (padding != 0) break;
    group = 0;
    symbols = 0;
  }
  return bytes;
}

}  // namespace hv::util
