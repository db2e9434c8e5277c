#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/StringBase.hpp"

namespace hv::tfx {
namespace {

int Sign(int32_t value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

TEST(StringCompare, OrdinalComparison) {
  EXPECT_EQ(String(u"ab").compare(String(u"abc")), -1);  // the length difference
  EXPECT_EQ(String(u"abcde").compare(String(u"ab")), 3);
  EXPECT_LT(String(u"abc").compare(String(u"abd")), 0);
  EXPECT_EQ(String(u"abc").compare(String(u"abc")), 0);
  EXPECT_GT(String(u"b").compare(String(u"abc")), 0);
  EXPECT_LT(String(u"B").compare(String(u"a")), 0);  // code units, not the locale
  EXPECT_GT(String(u"\uFFFF").compare(String(u"a")), 0);
  // Narrow units compare as unsigned bytes.
  EXPECT_GT(AnsiString("\xC3").compare(AnsiString("a")), 0);
  const char16_t withNul[] = {u'a', 0, u'b'};
  EXPECT_GT(String(withNul, 3).compare(String(u"a")), 0);
}

TEST(StringCompare, IgnoringCaseEqualOnlyWhenNothingButCaseDiffers) {
  EXPECT_TRUE(EqualsNoCase(String(u"Name"), String(u"NAME")));
  EXPECT_TRUE(EqualsNoCase(String(u"Name"), u"nAmE"));
  EXPECT_TRUE(EqualsNoCase(String(u"\u00C4rger"), String(u"\u00E4RGER")));
  EXPECT_TRUE(EqualsNoCase(String(u"Stra\u00DFe"), String(u"STRASSE")));
  EXPECT_FALSE(EqualsNoCase(String(u"m\u00B2"), String(u"m2")));
  EXPECT_FALSE(EqualsNoCase(String(u"e\u0301"), String(u"\u00E9")));
  EXPECT_FALSE(EqualsNoCase(String(u"abc"), String(u"abd")));
  EXPECT_FALSE(EqualsNoCase(String(u"abc"), String(u"ab")));
  EXPECT_TRUE(NotEqualsNoCase(String(u"m\u00B2"), u"M2"));
  EXPECT_EQ(String(u"m\u00B2").compareNoCase(String(u"m2")) == 0, false);
  EXPECT_EQ(String(u"Name").compareNoCase(String(u"NAME")), 0);
  EXPECT_EQ(String(u"").compareNoCase(String(u"")), 0);
}

TEST(StringCompare, IgnoringCaseOrdersByTheLocale) {
  EXPECT_TRUE(LessNoCase(String(u"apple"), String(u"Banana")));  // code units would put 'B' first
  EXPECT_FALSE(LessNoCase(String(u"Banana"), String(u"apple")));
  EXPECT_TRUE(GreaterNoCase(String(u"Banana"), u"apple"));
  EXPECT_TRUE(LessNoCase(String(u"a"), u"AB"));
  EXPECT_FALSE(LessNoCase(String(u"NAME"), String(u"name")));
  EXPECT_FALSE(GreaterNoCase(String(u"NAME"), String(u"name")));
  EXPECT_EQ(String(u"b").compareNoCase(u"A"), 1);
  EXPECT_EQ(String(u"A").compareNoCase(u"b"), -1);
}

TEST(StringCompare, NarrowFormsCompareTheirUtf8) {
  EXPECT_TRUE(EqualsNoCase(AnsiString("Name"), AnsiString("NAME")));
  EXPECT_TRUE(EqualsNoCase(AnsiString("\xC3\x84rger"), "\xC3\xA4RGER"));  // "Ärger", "äRGER"
  EXPECT_FALSE(EqualsNoCase(AnsiString("m\xC2\xB2"), AnsiString("m2")));
  EXPECT_TRUE(LessNoCase(AnsiString("apple"), AnsiString("Banana")));
  EXPECT_TRUE(EqualsNoCase(AsciiString("Name"), "name"));
  EXPECT_TRUE(LessNoCase(AsciiString("apple"), "Banana"));
  // Bytes that are no UTF-8 stay themselves: different bytes, different texts.
  EXPECT_FALSE(EqualsNoCase(AnsiString("\xFF"), AnsiString("\xFE")));
  EXPECT_NE(AnsiString("\xFF").compareNoCase(AnsiString("\xFE")), 0);
  EXPECT_TRUE(EqualsNoCase(AnsiString("A\xFF"), AnsiString("a\xFF")));
}

TEST(StringCompare, TextFormsStopAtTheFirstNul) {
  const char16_t withNul[] = {u'a', 0, u'b'};
  const String s(withNul, 3);
  EXPECT_TRUE(EqualsNoCase(s, u"A"));           // the text form: up to the NUL
  EXPECT_FALSE(EqualsNoCase(s, String(u"A")));  // the string form: the whole range
  EXPECT_EQ(s.compareNoCase(u"a"), 0);
  EXPECT_NE(s.compareNoCase(String(u"a")), 0);
  EXPECT_TRUE(EqualsNoCase(String(), static_cast<const char16_t*>(nullptr)));
  EXPECT_FALSE(EqualsNoCase(String(u"x"), static_cast<const char16_t*>(nullptr)));
}

TEST(StringCompare, PartComparison) {
  const String s(u"HelloWorld");
  EXPECT_EQ(s.compareNoCase(5, 5, u"world", String::npos), 0);
  EXPECT_EQ(s.compareNoCase(5, 100, u"WORLD", String::npos), 0);
  EXPECT_EQ(s.compareNoCase(0, 5, u"hello there", 5), 0);
  EXPECT_NE(s.compareNoCase(0, 5, u"hello there", 6), 0);
  EXPECT_EQ(s.compareNoCase(10, 1, u"", String::npos), 0);
  EXPECT_THROW(s.compareNoCase(11, 1, u"", String::npos), exception::OutOfRange2);
}

// The order is a strict weak ordering whose classes are the texts equal but for case, so a sorted
// map finds every spelling of a name.
TEST(StringCompare, IgnoringCaseIsAStrictWeakOrdering) {
  const std::vector<String> texts = {String(u"apple"),
                                     String(u"APPLE"),
                                     String(u"Banana"),
                                     String(u"m2"),
                                     String(u"m\u00B2"),
                                     String(u"M\u00B2"),
                                     String(u"\u00E9t\u00E9"),
                                     String(u"e\u0301te\u0301"),
                                     String(u"Stra\u00DFe"),
                                     String(u"strasse"),
                                     String(u"_x"),
                                     String(u"a\u0000b"),
                                     String(u"ab"),
                                     String(u""),
                                     String(u"10"),
                                     String(u"9"),
                                     String(u"\u0130"),
                                     String(u"i")};
  for (const String& a : texts) {
    EXPECT_FALSE(LessNoCase(a, a));
    for (const String& b : texts) {
      const int ab = Sign(a.compareNoCase(b));
      EXPECT_EQ(ab, -Sign(b.compareNoCase(a)));
      EXPECT_EQ(ab == 0, EqualsNoCase(a, b));
      for (const String& c : texts) {
        if (ab < 0 && Sign(b.compareNoCase(c)) < 0) {
          EXPECT_LT(a.compareNoCase(c), 0);
        }
        if (ab == 0 && Sign(b.compareNoCase(c)) == 0) {
          EXPECT_EQ(a.compareNoCase(c), 0);
        }
      }
    }
  }
  std::map<String, int, LessNoCaseOrder> map;
  map[String(u"Name")] = 1;
  map[String(u"NAME")] = 2;
  map[String(u"m2")] = 3;
  map[String(u"m\u00B2")] = 4;
  EXPECT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at(String(u"name")), 2);
}

}  // namespace
}  // namespace hv::tfx
