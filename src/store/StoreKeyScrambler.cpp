#include "store/StoreKeyScrambler.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace hv::orv {
namespace {

constexpr std::u16string_view kTag = u"VYU6";
constexpr uint32_t kGroupLength = 4;
/// Keys stored by clients stay readable only while this value stays.
constexpr uint16_t kSeed = 0x5A3C;

/// The rolling value that the unit at each position is mixed with.
class RollingValue {
 public:
  uint16_t Current() const noexcept { return value_; }
  void Advance() noexcept {
    value_ = static_cast<uint16_t>(2 * value_ + position_);
    ++position_;
  }

 private:
  uint16_t value_ = kSeed;
  uint16_t position_ = 0;
};

std::optional<uint32_t> HexDigit(char16_t c) noexcept {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return std::nullopt;
}

bool IsSpace(char16_t c) noexcept { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

/// A group read as a base-16 number in the C library's manner (leading space, a sign, a "0x"
/// prefix, digits up to the first other character; none reads as 0), cut to its low 16 bits.
uint16_t ReadGroup(std::u16string_view group) noexcept {
  std::size_t i = 0;
  while (i < group.size() && IsSpace(group[i])) ++i;
  bool negative = false;
  if (i < group.size() && (group[i] == u'+' || group[i] == u'-')) negative = group[i++] == u'-';
  if (i + 2 < group.size() && group[i] == u'0' && (group[i + 1] == u'x' || group[i + 1] == u'X') &&
      HexDigit(group[i + 2])) {
    i += 2;
  }
  uint32_t value = 0;
  for (; i < group.size(); ++i) {
    const std::optional<uint32_t> digit = HexDigit(group[i]);
    if (!digit) break;
    value = value * 16 + *digit;
  }
  return static_cast<uint16_t>(negative ? 0U - value : value);
}

bool HasTag(std::u16string_view text) {
  if (text.size() < kTag.size()) return false;
  return tfx::EqualsNoCase(tfx::String(text.substr(0, kTag.size())), tfx::String(kTag));
}

}  // namespace

tfx::String EncodeInstKey(const tfx::String& key) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  tfx::String scrambled(kTag);
  RollingValue rolling;
  for (const char16_t unit : key.view()) {
    const auto mixed = static_cast<uint16_t>(unit ^ rolling.Current());
    for (int shift = 12; shift >= 0; shift -= 4) scrambled.append(kDigits[(mixed >> shift) & 0xF]);
    rolling.Advance();
  }
  return scrambled;
}

tfx::String DecodeInstKey(const tfx::String& text) {
  const std::u16string_view view = text.view();
  if (!HasTag(view)) return text;
  tfx::String plain;
  RollingValue rolling;
  for (std::size_t at = kTag.size(); at < view.size(); at += kGroupLength) {
    const auto unit =
        static_cast<char16_t>(ReadGroup(view.substr(at, kGroupLength)) ^ rolling.Current());
    // A decoded NUL ends the key.
    if (unit == 0) break;
    plain.append(unit);
    rolling.Advance();
  }
  return plain;
}

}  // namespace hv::orv
