#include "xml/PasswordScrambler.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;

bool IsScrambledForm(const tfx::String& s) {
  return s.length() == 40 &&
         s.view().find_first_not_of(u"0123456789ABCDEF") == std::u16string::npos;
}

void ExpectRoundTrip(const std::u16string& password) {
  const tfx::String scrambled = ScramblePassword(password);
  ASSERT_TRUE(IsScrambledForm(scrambled)) << testing::PrintToString(Text(scrambled));
  EXPECT_EQ(Text(UnscramblePassword(scrambled)), password)
      << "scrambled as " << testing::PrintToString(Text(scrambled));
}

// Every length the form has room for, each character from U+0001 to U+00FF at some place among
// random ones, and runs of the edge characters.
TEST(PasswordScrambler, BringsBackEveryPasswordItCanCarry) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> character(1, 0xFF);
  const char16_t edges[] = {0x01, 0x09, 0x20, 0x30, 0x7F, 0x80, 0xA0, 0xFE, 0xFF};
  for (std::size_t length = 0; length <= 20; ++length) {
    SCOPED_TRACE(length);
    for (const char16_t edge : edges) ExpectRoundTrip(std::u16string(length, edge));
    if (length == 0) continue;
    for (char16_t c = 1; c <= 0xFF; ++c) {
      std::u16string password;
      for (std::size_t i = 0; i < length; ++i) {
        password += static_cast<char16_t>(character(random));
      }
      password[c % length] = c;
      ExpectRoundTrip(password);
    }
  }
}

// The value written for unit i, read back from the digits.
int WrittenAt(const tfx::String& scrambled, std::size_t i) {
  return std::stoi(std::string(scrambled.begin() + 2 * i, scrambled.begin() + 2 * i + 2), nullptr,
                   16);
}

// The key grows with what is written. Built unit by unit, choosing each time the character after
// which the key is largest (seen through the digits of a probe unit), this password takes the key
// as high as any can.
TEST(PasswordScrambler, BringsBackThePasswordThatGrowsTheKeyMost) {
  constexpr char16_t kProbe = u'a';
  std::u16string password;
  for (std::size_t i = 0; i + 1 < 20; ++i) {
    char16_t best = 1;
    int largestKey = -1;
    for (char16_t c = 1; c <= 0xFF; ++c) {
      const int key = WrittenAt(ScramblePassword(password + c + kProbe), i + 1) ^ kProbe;
      if (key > largestKey) {
        largestKey = key;
        best = c;
      }
    }
    password += best;
  }
  password += kProbe;
  ExpectRoundTrip(password);
}

TEST(PasswordScrambler, KeepsItsStoredForm) {
  // The digits up to the terminating 0 follow from the password and the scrambler's constants
  // alone. If they change, every stored scrambled password reads back wrong.
  EXPECT_EQ(Text(ScramblePassword(u"abc")).substr(0, 8), u"545E2142");
}

TEST(PasswordScrambler, DocumentsWhatItCannotCarry) {
  const std::u16string twentyFive = u"abcdefghijklmnopqrstuvwxy";
  EXPECT_EQ(Text(UnscramblePassword(ScramblePassword(twentyFive))), twentyFive.substr(0, 20));
  EXPECT_EQ(Text(UnscramblePassword(ScramblePassword(std::u16string(u"ab\0cd", 5)))), u"ab");
  EXPECT_EQ(Text(UnscramblePassword(ScramblePassword(u"\u20AC1\u0100"))), u"?1?");
}

TEST(PasswordScrambler, ReadsWhatItCanOfDamagedDigits) {
  const tfx::String scrambled = ScramblePassword(u"secret");
  std::u16string lower = Text(scrambled);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  EXPECT_EQ(Text(UnscramblePassword(lower)), u"secret");

  // The password ends at the first group that is missing or not two hex digits.
  std::u16string damaged = Text(scrambled);
  damaged[6] = u'G';
  EXPECT_EQ(Text(UnscramblePassword(damaged)), u"sec");
  EXPECT_EQ(Text(UnscramblePassword(Text(scrambled).substr(0, 5))), u"se");
  EXPECT_TRUE(UnscramblePassword(u"").empty());
  damaged = Text(scrambled);
  damaged[1] = u' ';
  EXPECT_TRUE(UnscramblePassword(damaged).empty());
}

TEST(PasswordScrambler, ScramblesTextsOnlyForFlagOne) {
  const std::u16string password = u"pass word";
  const tfx::String scrambled = ScramblePasswordText(password, 1);
  EXPECT_TRUE(IsScrambledForm(scrambled));
  EXPECT_EQ(Text(UnscramblePasswordText(Text(scrambled) + u"FFFF", 1)), password);
  for (const int32_t flag : {0, 2, -1}) {
    EXPECT_EQ(Text(ScramblePasswordText(password, flag)), password);
    EXPECT_EQ(Text(UnscramblePasswordText(scrambled, flag)), Text(scrambled));
  }
}

}  // namespace
}  // namespace hv::orv
