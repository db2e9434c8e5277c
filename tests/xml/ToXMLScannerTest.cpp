#include "xml/ToXMLScanner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/Text.hpp"
#include "xml/ToXMLStream.hpp"

namespace hv::orv {
namespace {

using test::Text;

struct Seen {
  std::u16string name;
  std::u16string content;
  std::u16string attributes;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Walk(std::u16string_view text, bool trim = true) {
  std::vector<Seen> seen;
  ToXMLScanner scanner(text, false, trim);
  while (scanner.NextElement()) {
    seen.push_back({std::u16string(scanner.ElementName()), std::u16string(scanner.ElementContent()),
                    std::u16string(scanner.AttributeText())});
  }
  return seen;
}

TEST(ToXMLScanner, WalksTheElementsAndSkipsWhatLiesBetween) {
  ToXMLScanner scanner(u"<a x='1'>one</a> junk <b>two</b>tail", true, true);
  EXPECT_EQ(scanner.ElementName(), u"a");
  EXPECT_EQ(scanner.ElementContent(), u"one");
  EXPECT_EQ(scanner.AttributeText(), u"x='1'");
  EXPECT_EQ(scanner.Rest(), u" junk <b>two</b>tail");
  ASSERT_TRUE(scanner.NextElement());
  EXPECT_EQ(scanner.ElementName(), u"b");
  EXPECT_EQ(scanner.Rest(), u"tail");
  // The end of the walk changes nothing, however often it is asked for.
  EXPECT_FALSE(scanner.NextElement());
  EXPECT_FALSE(scanner.NextElement());
  EXPECT_EQ(scanner.ElementName(), u"b");
  EXPECT_EQ(scanner.ElementContent(), u"two");
}

TEST(ToXMLScanner, TakesNestedElementsAsContent) {
  EXPECT_EQ(Walk(u"<a><b>1</b></a><c>2</c>"),
            (std::vector<Seen>{{u"a", u"<b>1</b>", u""}, {u"c", u"2", u""}}));
  // The content runs to the first closing tag of the name, not to a matching one.
  EXPECT_EQ(Walk(u"<a><a>1</a>2</a>"), (std::vector<Seen>{{u"a", u"<a>1", u""}}));
}

TEST(ToXMLScanner, SplitsTheTagIntoNameAndAttributeText) {
  EXPECT_EQ(Walk(u"<a\tx=1>v</a>"), (std::vector<Seen>{{u"a", u"v", u"x=1"}}));
  // Only a space or tab opens the attribute text; a line end just ends the name.
  EXPECT_EQ(Walk(u"<a\nx=1 y=2>v</a>"), (std::vector<Seen>{{u"a", u"v", u"y=2"}}));
  EXPECT_EQ(Walk(u"<a\rx=1>v</a>"), (std::vector<Seen>{{u"a", u"v", u""}}));
  EXPECT_EQ(Walk(u"<a  >v</a>"), (std::vector<Seen>{{u"a", u"v", u" "}}));
  EXPECT_EQ(Walk(u"< x>v</>"), (std::vector<Seen>{{u"", u"v", u"x"}}));
}

TEST(ToXMLScanner, TrimsSpacesAndTabsButNotLineEnds) {
  struct Case {
    std::u16string_view text;
    std::u16string_view trimmed;
    std::u16string_view untrimmed;
  };
  const Case cases[] = {
      {u"<f>  C:\\x.rwf\t</f>", u"C:\\x.rwf", u"  C:\\x.rwf\t"},
      {u"<f> \t </f>", u"", u" \t "},
      {u"<f>\n x \r</f>", u"\n x \r", u"\n x \r"},
      {u"<f></f>", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(ToXMLScanner(c.text, true, true).ElementContent(), c.trimmed);
    EXPECT_EQ(ToXMLScanner(c.text, true, false).ElementContent(), c.untrimmed);
  }
}

TEST(ToXMLScanner, FindsAnElementAfterAStrayClosingBracket) {
  EXPECT_EQ(Walk(u"x>y<a>1</a>"), (std::vector<Seen>{{u"a", u"1", u""}}));
  EXPECT_EQ(Walk(u"<a>1</a>>><b>2</b>"), (std::vector<Seen>{{u"a", u"1", u""}, {u"b", u"2", u""}}));
}

TEST(ToXMLScanner, GivesTheExtentOfTheElement) {
  const std::u16string_view text = u"ab<pwd s='0'> x </pwd>cd";
  const ToXMLScanner::Extent at = ToXMLScanner(text, true, true).ElementExtent();
  EXPECT_EQ(text.substr(at.tagOpen, 5), u"<pwd ");
  EXPECT_EQ(text.substr(at.contentBegin, at.closingTag - at.contentBegin), u" x ");
  EXPECT_EQ(text.substr(at.closingTag), u"</pwd>cd");
}

TEST(ToXMLScanner, KeepsNulUnitsOfTheText) {
  const std::u16string text(u"<a>x\0y</a>", 10);
  EXPECT_EQ(ToXMLScanner(text, true, true).ElementContent(), std::u16string_view(u"x\0y", 3));
}

// Outside input, read to its end: each text must be read without running past it, and the
// elements before a malformed one still count. The sanitizers watch every read; a quadratic
// search would show as a test that does not finish.
TEST(ToXMLScanner, ReadsHostileTextsSafely) {
  const std::u16string manyOpens(1 << 16, u'<');
  std::u16string manyTags;
  std::u16string manySame;
  for (int i = 0; i < (1 << 14); ++i) {
    manyTags += u"<a>";
    manySame += u"<a>1</a>";
  }
  const std::u16string oneDeep = manyTags + u"</a>";
  // A name made of "</" makes its own closing tag a near match at every unit of the content.
  std::u16string slashes;
  for (int i = 0; i < (1 << 16); ++i) slashes += u"</";
  slashes = u'<' + slashes + u'>' + slashes + slashes;

  struct Case {
    std::u16string_view label;
    std::u16string text;
    std::u16string read;  // the table written back
  };
  const Case cases[] = {
      {u"lone open", u"<", u""},
      {u"open at the end", u"<a>1</a><", u"<a>1</a>"},
      {u"unterminated tag", u"<a>1</a><b x='1", u"<a>1</a>"},
      {u"unterminated content", u"<a>1</a><b>2</b", u"<a>1</a>"},
      {u"empty tag without close", u"<>", u""},
      {u"empty tag", u"<></>", u"<></>"},
      {u"closing tag first", u"</a><a>1</a>", u""},
      {u"self-closed", u"<filename/><lockfile>no</lockfile>", u""},
      {u"declaration", u"<?xml version='1.0'?><a>1</a>", u""},
      {u"unterminated quote", u"<a x='1>v</a>", u"<a x=\"1\">v</a>"},
      {u"bare equals", u"<a =>v</a>", u"<a =\"\">v</a>"},
      {u"many opens", manyOpens, u""},
      {u"many unclosed tags", manyTags, u""},
      {u"deeply repeated opens", oneDeep, u"<a>" + manyTags.substr(3) + u"</a>"},
      {u"many repeated elements", manySame, u"<a>1</a>"},
      {u"name of closing tags", slashes, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label.begin(), c.label.end()));
    EXPECT_EQ(Text(ToXMLStream(c.text).GetText()), c.read);
  }
}

}  // namespace
}  // namespace hv::orv
