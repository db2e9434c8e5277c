#include "xml/ToAttributeMap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;
using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// The pairs in map order, with the names as the map keeps them.
Pairs PairsOf(const ToAttributeMap& attributes) {
  Pairs pairs;
  for (const auto& [name, value] : attributes) pairs.emplace_back(Text(name), Text(value));
  return pairs;
}

TEST(ToAttributeMap, ParsesQuotedBareAndMissingValues) {
  struct Case {
    std::u16string_view text;
    Pairs pairs;
  };
  const Case cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"a = \"x  y\" b='z' c", {{u"a", u"x  y"}, {u"b", u"z"}, {u"c", u""}}},
      {u"readonly=yes", {{u"readonly", u"yes"}}},
      {u"a='x y z'", {{u"a", u"x y z"}}},
      {u"a=\"it's\"", {{u"a", u"it's"}}},
      {u"a=\"\" b=''", {{u"a", u""}, {u"b", u""}}},
      {u"a=1\tb=2\nc=3\rd=4", {{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}, {u"d", u"4"}}},
      {u"a=\"unterminated", {{u"a", u"unterminated"}}},
      {u"a=\"open b=2", {{u"a", u"open b=2"}}},
      {u"=x", {{u"", u"x"}}},
      {u"a==b", {{u"a", u"b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(PairsOf(ParseAttributes(c.text)), c.pairs);
  }
}

TEST(ToAttributeMap, FoldsOnlyAsciiCapitalsInNames) {
  // A later spelling in another ASCII case sets the value under the first spelling.
  EXPECT_EQ(PairsOf(ParseAttributes(u"READONLY='yes' readonly='no'")),
            (Pairs{{u"READONLY", u"no"}}));
  EXPECT_EQ(ParseAttributes(u"\u00C4=1 \u00E4=2").size(), 2u);

  const LessNoCaseAscii less;
  EXPECT_TRUE(less(u"a", u"B"));
  EXPECT_FALSE(less(u"B", u"b"));
  EXPECT_FALSE(less(u"b", u"B"));
  EXPECT_TRUE(less(u"ab", u"ABC"));
  // Folded, "Z" is "z", which comes after "[".
  EXPECT_TRUE(less(u"[", u"Z"));
  EXPECT_FALSE(less(u"Z", u"["));
}

TEST(ToAttributeMap, WritesSortedPairsInDoubleQuotes) {
  ToAttributeMap attributes;
  SetAttributeValue(attributes, u"s", u"0");
  SetAttributeValue(attributes, u"C", u"1");
  SetAttributeValue(attributes, u"e", u"say 'x' & <y>");
  SetAttributeValue(attributes, u"c", u"0");
  EXPECT_EQ(Text(AttributesToText(attributes)), u"C=\"0\" e=\"say 'x' & <y>\" s=\"0\"");
  EXPECT_TRUE(AttributesToText({}).empty());
}

}  // namespace
}  // namespace hv::orv
