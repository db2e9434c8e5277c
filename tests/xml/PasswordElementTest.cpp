#include "xml/PasswordElement.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;

std::u16string Appended(std::u16string_view password, bool save, bool scrambled,
                        const ToAttributeMap& further = {}) {
  tfx::String out(u"<x>1</x>");
  EXPECT_TRUE(AppendPasswordElement(out, password, save, scrambled, further));
  return Text(out);
}

tfx::String Read(std::u16string_view text) {
  return ReadPasswordParameter(ToXMLScanner(text, false, true));
}

TEST(PasswordElement, WritesTheFlagsAsAttributes) {
  EXPECT_EQ(Appended(u"abc", false, false), u"<x>1</x><pwd c=\"0\" e=\"1\" s=\"0\">abc</pwd>");
  EXPECT_EQ(Appended(u"abc", true, false), u"<x>1</x><pwd c=\"0\" s=\"1\">abc</pwd>");
  // Further attributes sort among the flags, which replace theirs whatever the case.
  EXPECT_EQ(Appended(u"abc", false, false, {{u"S", u"7"}, {u"x", u"y"}, {u"C", u"1"}}),
            u"<x>1</x><pwd C=\"0\" e=\"1\" S=\"0\" x=\"y\">abc</pwd>");

  const std::u16string scrambled = Appended(u"abc", true, true);
  const std::u16string_view start = u"<x>1</x><pwd c=\"1\" s=\"1\">";
  ASSERT_EQ(scrambled.size(), start.size() + 40 + 6);
  EXPECT_EQ(scrambled.substr(0, start.size()), start);
  EXPECT_EQ(Text(Read(scrambled)), u"abc");
}

TEST(PasswordElement, ReadsThePasswordInEitherForm) {
  struct Case {
    std::u16string text;
    std::u16string_view password;
  };
  const Case cases[] = {
      {Appended(u"plain", false, false), u"plain"},
      {Appended(u"abcdefghijklmnopqrstuvwxy", true, true), u"abcdefghijklmnopqrst"},
      {Appended(u"abcdefghijklmnopqrst", true, true), u"abcdefghijklmnopqrst"},
      {Appended(u"", true, true), u""},
      {u"<pwd>as is</pwd>", u"as is"},
      {u"<pwd c='1'></pwd>", u""},
      // Only 1 means scrambled: a count that wraps round to 1 in 32 bits does not.
      {u"<pwd c='2'>as is</pwd>", u"as is"},
      {u"<pwd c='4294967297'>as is</pwd>", u"as is"},
      {u"<pwd2>a</pwd2><PWD>b</PWD><pwd>c</pwd><pwd>d</pwd>", u"c"},
      {u"<user>u</user>", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(Text(Read(c.text)), c.password);
  }
}

TEST(PasswordElement, ReadsTheFlagsAsDecimalNumbers) {
  struct Case {
    std::u16string_view text;
    int32_t save;
    int32_t scramble;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      {u"<pwd s='2' c='1'>x</pwd>", 2, 1},
      {u"<pwd>x</pwd>", 0, 0},
      {u"<x>1</x>", 0, 0},
      {u"<pwd S=\"+12x\" C=' 1'>x</pwd>", 12, 1},
      {u"<pwd s='x7' c='-'>x</pwd>", 0, 0},
      {u"<pwd s='-3' c=''>x</pwd>", -3, 0},
      {u"<pwd s='99999999999999999999' c='-99999999999999999999'>x</pwd>", kMax, kMin},
      {u"<pwd s='2147483647' c='-2147483648'>x</pwd>", kMax, kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(ReadPasswordSaveFlag(c.text), c.save);
    EXPECT_EQ(ReadPasswordScrambleFlag(c.text), c.scramble);
  }

  int32_t save = -5;
  EXPECT_TRUE(ReadPasswordParameter(ToXMLScanner(u"<x>1</x>", false, true), save).empty());
  EXPECT_EQ(save, -5);
  ReadPasswordParameter(ToXMLScanner(u"<pwd s='4'>p</pwd>", false, true), save);
  EXPECT_EQ(save, 4);
}

TEST(PasswordElement, StripsAndInsertsAnUnsavedPassword) {
  const std::u16string text = Appended(u"abc", false, false);
  const tfx::String stripped = StripUnsavedPassword(text);
  EXPECT_EQ(Text(stripped), u"<x>1</x><pwd c=\"0\" s=\"0\"></pwd>");
  EXPECT_FALSE(IsPasswordMissing(text));
  EXPECT_TRUE(IsPasswordMissing(stripped));

  tfx::String restored = stripped;
  EXPECT_TRUE(InsertPassword(restored, u"abc"));
  EXPECT_EQ(Text(restored), u"<x>1</x><pwd c=\"0\" s=\"0\">abc</pwd>");
  EXPECT_TRUE(IsPasswordMissing(restored));

  tfx::String scrambled = StripUnsavedPassword(Appended(u"abc", false, true));
  EXPECT_TRUE(InsertPassword(scrambled, u"secret"));
  EXPECT_EQ(scrambled.length(),
            std::u16string_view(u"<x>1</x><pwd c=\"1\" s=\"0\"></pwd>").size() + 40);
  EXPECT_EQ(Text(Read(scrambled)), u"secret");
}

TEST(PasswordElement, LeavesSavedAndMissingPasswordsAlone) {
  const std::u16string_view untouched[] = {
      u"<pwd c=\"0\" s=\"1\">abc</pwd>",
      u"<x>1</x>",
      u"<pwd s='0' e='1'>abc",
      u"",
  };
  for (const std::u16string_view text : untouched) {
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    EXPECT_EQ(Text(StripUnsavedPassword(text)), text);
    EXPECT_FALSE(IsPasswordMissing(text));
    tfx::String edited(text);
    EXPECT_FALSE(InsertPassword(edited, u"new"));
    EXPECT_EQ(Text(edited), text);
  }
  EXPECT_FALSE(IsPasswordMissing(u"<pwd s='0' e='1'>abc</pwd>"));
  EXPECT_TRUE(IsPasswordMissing(u"<pwd s='0' e='2'>abc</pwd>"));
  EXPECT_TRUE(IsPasswordMissing(u"<pwd>abc</pwd>"));
}

// The element stripped is the one whose flags were read, and its start tag stays well formed
// however its attributes were written.
TEST(PasswordElement, StripsOnlyThePasswordElement) {
  struct Case {
    std::u16string_view text;
    std::u16string_view stripped;
  };
  const Case cases[] = {
      {u"<pwdhint>abc</pwdhint><pwd c=\"0\" e=\"1\" s=\"0\">secret</pwd>",
       u"<pwdhint>abc</pwdhint><pwd c=\"0\" s=\"0\"></pwd>"},
      {u"<note><pwd s='1'>x</pwd></note><pwd e='1' s='0'>secret</pwd>tail",
       u"<note><pwd s='1'>x</pwd></note><pwd s=\"0\"></pwd>tail"},
      {u"<pwd e=1 s=0>secret</pwd>", u"<pwd s=\"0\"></pwd>"},
      {u"<pwd E=\"10\">secret</pwd>", u"<pwd></pwd>"},
      {u"<pwd c='1'> secret </pwd>", u"<pwd c='1'></pwd>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(Text(StripUnsavedPassword(c.text)), c.stripped);
  }
}

TEST(PasswordElement, TransfersAPasswordFromAnotherText) {
  tfx::String target(u"<filename>a.rwf</filename><pwd c=\"0\" s=\"0\"></pwd>");
  EXPECT_TRUE(TransferPassword(target, u""));
  EXPECT_EQ(Text(target), u"<filename>a.rwf</filename><pwd c=\"0\" s=\"0\"></pwd>");

  EXPECT_TRUE(TransferPassword(target, Appended(u"from source", true, true)));
  EXPECT_EQ(Text(target), u"<filename>a.rwf</filename><pwd c=\"0\" s=\"0\">from source</pwd>");
  // The target still misses its password, as no `e` says otherwise: a second transfer replaces it.
  EXPECT_TRUE(TransferPassword(target, Appended(u"again", true, true)));
  EXPECT_EQ(Text(target), u"<filename>a.rwf</filename><pwd c=\"0\" s=\"0\">again</pwd>");

  tfx::String saved(u"<pwd s='1'>kept</pwd>");
  EXPECT_FALSE(TransferPassword(saved, u"<pwd>other</pwd>"));
  EXPECT_EQ(Text(saved), u"<pwd s='1'>kept</pwd>");
}

}  // namespace
}  // namespace hv::orv
