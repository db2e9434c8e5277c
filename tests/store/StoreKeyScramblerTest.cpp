#include "store/StoreKeyScrambler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace hv::orv {
namespace {

std::u16string Encode(std::u16string_view key) {
  return std::u16string(EncodeInstKey(tfx::String(key)).view());
}
std::u16string Decode(std::u16string_view text) {
  return std::u16string(DecodeInstKey(tfx::String(text)).view());
}

TEST(StoreKeyScramblerTest, ScramblesEachUnitIntoFourLowercaseHexDigits) {
  EXPECT_EQ(Encode(u""), u"VYU6");
  const std::u16string key = u"17@measurement";
  const std::u16string scrambled = Encode(key);
  ASSERT_EQ(scrambled.size(), 4 + 4 * key.size());
  EXPECT_EQ(scrambled.substr(0, 4), u"VYU6");
  EXPECT_EQ(scrambled.find_first_not_of(u"0123456789abcdef", 4), std::u16string::npos);
  EXPECT_EQ(scrambled.find(key), std::u16string::npos);

  // Two keys that differ in their last unit differ in their last group alone.
  const std::u16string other = Encode(u"17@measuremenu");
  EXPECT_EQ(other.substr(0, other.size() - 4), scrambled.substr(0, scrambled.size() - 4));
  EXPECT_NE(other.substr(other.size() - 4), scrambled.substr(scrambled.size() - 4));
}

// Clients keep scrambled keys: the scramble of a key must never change between releases.
TEST(StoreKeyScramblerTest, AStoredScrambleStaysTheSame) {
  constexpr std::u16string_view kStored = u"VYU65a0db4386885d181a3b847ee";
  EXPECT_EQ(Encode(u"1@test"), kStored);
  EXPECT_EQ(Decode(kStored), u"1@test");
}

TEST(StoreKeyScramblerTest, DecodesScrambledKeysAndPassesOthersOn) {
  for (const std::u16string_view key :
       {u"", u"1@test", u"123456789@local_column", u"\xD800\xFFFF lone surrogate"}) {
    EXPECT_EQ(Decode(Encode(key)), key);
  }
  std::u16string lowerTag = Encode(u"5@unit");
  lowerTag.replace(0, 4, u"vYu6");
  EXPECT_EQ(Decode(lowerTag), u"5@unit");

  for (const std::u16string_view plain : {u"", u"VYU", u"5@unit", u"VYX6abcd"}) {
    EXPECT_EQ(Decode(plain), plain);
  }
}

TEST(StoreKeyScramblerTest, DecodesMalformedGroupsAsTheirDigitsGive) {
  const std::u16string scrambled = Encode(u"ab");
  // A decoded NUL ends the key: the first group made to decode to 0.
  const std::u16string group = scrambled.substr(4, 4);
  const auto mixed =
      static_cast<uint32_t>(std::stoul(std::string(group.begin(), group.end()), nullptr, 16));
  const uint32_t seedPart = mixed ^ u'a';
  char16_t digits[5];
  for (int i = 0; i < 4; ++i) digits[i] = u"0123456789abcdef"[(seedPart >> (12 - 4 * i)) & 0xF];
  digits[4] = 0;
  EXPECT_EQ(Decode(u"VYU6" + std::u16string(digits) + scrambled.substr(8)), u"");

  // Leading space, a "0x" prefix and upper-case digits read as the C library reads them; a group
  // cut short is read as far as it goes.
  std::u16string upper = scrambled;
  for (char16_t& c : upper) c = (c >= u'a' && c <= u'f') ? static_cast<char16_t>(c - 32) : c;
  EXPECT_EQ(Decode(upper), u"ab");
  EXPECT_EQ(Decode(u"VYU6" + std::u16string(u"0x") + scrambled.substr(6, 2)),
            Decode(u"VYU6" + std::u16string(u"00") + scrambled.substr(6, 2)));
  EXPECT_EQ(Decode(u"VYU6 " + scrambled.substr(5, 3)), Decode(u"VYU60" + scrambled.substr(5, 3)));
}

}  // namespace
}  // namespace hv::orv
