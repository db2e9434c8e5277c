#include "xml/PasswordScrambler.hpp"

#include <array>
#include <optional>
#include <random>
#include <string>

namespace hv::orv {
namespace {

constexpr std::size_t kUnits = 20;
constexpr std::size_t kDigits = 2 * kUnits;
constexpr char16_t kUnrepresentable = u'?';

// Each unit is written as unit XOR key, and the key then grows by that written value modulo the
// divisor. The key must stay below 0x100 over all 20 units: a larger key would make a written
// value need more than two digits, and the password would not come back.
constexpr uint16_t kInitialKey = 0x35;
constexpr uint16_t kDivisor = 11;
static_assert(kInitialKey + (kUnits - 1) * (kDivisor - 1) <= 0xFF);

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";

uint16_t NextKey(uint16_t key, uint16_t written) {
  return static_cast<uint16_t>(key + written % kDivisor);
}

std::optional<uint16_t> HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return static_cast<uint16_t>(c - u'0');
  if (c >= u'A' && c <= u'F') return static_cast<uint16_t>(c - u'A' + 10);
  if (c >= u'a' && c <= u'f') return static_cast<uint16_t>(c - u'a' + 10);
  return std::nullopt;
}

}  // namespace

tfx::String ScramblePassword(std::u16string_view password) {
  password = password.substr(0, kUnits);
  // After the 0 that ends a shorter password, the units are noise. They never reach the password
  // read back, and a generator of our own keeps them the same on every host.
  std::minstd_rand noise(password.empty() ? 0 : password.front());
  std::array<uint16_t, kUnits> units{};
  for (std::size_t i = 0; i < kUnits; ++i) {
    if (i < password.size()) {
      units[i] = password[i] <= 0xFF ? password[i] : kUnrepresentable;
    } else if (i > password.size()) {
      units[i] = static_cast<uint16_t>(noise() % 0x100);
    }
  }

  std::u16string digits;
  uint16_t key = kInitialKey;
  for (const uint16_t unit : units) {
    const auto written = static_cast<uint16_t>(unit ^ key);
    digits += kHexDigits[written >> 4];
    digits += kHexDigits[written & 0xF];
    key = NextKey(key, written);
  }
  return tfx::String(std::u16string_view(digits));
}

tfx::String UnscramblePassword(std::u16string_view scrambled) {
  std::u16string password;
  uint16_t key = kInitialKey;
  for (std::size_t i = 0; i + 1 < scrambled.size() && i < kDigits; i += 2) {
    const auto high = HexValue(scrambled[i]);
    const auto low = HexValue(scrambled[i + 1]);
    if (!high || !low) break;
    const auto written = static_cast<uint16_t>(*high << 4 | *low);
    const auto unit = static_cast<char16_t>(written ^ key);
    if (unit == 0) break;
    password += unit;
    key = NextKey(key, written);
  }
  return tfx::String(std::u16string_view(password));
}

tfx::String ScramblePasswordText(std::u16string_view password, int32_t flag) {
  return flag == 1 ? ScramblePassword(password) : tfx::String(password);
}

tfx::String UnscramblePasswordText(std::u16string_view text, int32_t flag) {
  return flag == 1 ? UnscramblePassword(text.substr(0, kDigits)) : tfx::String(text);
}

}  // namespace hv::orv
