#include "xml/ToXMLStream.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;

std::vector<std::u16string> Names(ToXMLStream& stream) {
  std::vector<std::u16string> names;
  for (tfx::String name = stream.NextName(); !name.empty(); name = stream.NextName()) {
    names.push_back(Text(name));
  }
  return names;
}

TEST(ToXMLStream, ReadsOnlyTextsWithMarkup) {
  ToXMLStream stream(u"<a>1</a>");
  EXPECT_TRUE(stream.ParseOptionText(u""));
  EXPECT_FALSE(stream.ParseOptionText(u"plain text"));
  EXPECT_FALSE(stream.ParseOptionText(u"a>b<c"));
  EXPECT_EQ(Text(stream.GetText()), u"<a>1</a>");
  EXPECT_FALSE(stream.Assign(u"plain text"));
  EXPECT_TRUE(stream.GetText().empty());
}

TEST(ToXMLStream, WritesBackSortedWithoutDuplicates) {
  struct Case {
    std::u16string_view text;
    std::u16string_view written;
  };
  const Case cases[] = {
      {u"<b x='1'>2</b><a>1</a>", u"<a>1</a><b x=\"1\">2</b>"},
      {u"<a>1</a><a>2</a>", u"<a>1</a>"},
      {u"<a><b>1</b></a>", u"<a><b>1</b></a>"},
      {u"junk<m> \tv\t </m>more<B>x</B>", u"<B>x</B><m>v</m>"},
      {u"<a  >x</a>", u"<a >x</a>"},
      {u"<a>1</a><filename/><b>2</b>", u"<a>1</a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(Text(ToXMLStream(c.text).GetText()), c.written);
  }
}

TEST(ToXMLStream, ComparesElementNamesExactly) {
  ToXMLStream stream(u"<A>1</A><a><b>1</b></a>");
  EXPECT_TRUE(stream.HasElement(u"A"));
  EXPECT_TRUE(stream.HasElement(u"a"));
  EXPECT_FALSE(stream.HasElement(u"b"));
  EXPECT_FALSE(ToXMLStream(u"<A>1</A>").HasElement(u"a"));
}

TEST(ToXMLStream, WalksTheNamesWithItsCursor) {
  ToXMLStream stream(u"<b>2</b><a>1</a><c>3</c>");
  EXPECT_EQ(Text(stream.NextName()), u"a");
  // Reading more text leaves the cursor; removing an element rewinds it.
  stream.ParseOptionText(u"<0>0</0>");
  EXPECT_EQ(Names(stream), (std::vector<std::u16string>{u"b", u"c"}));
  EXPECT_TRUE(stream.NextName().empty());
  stream.Rewind();
  EXPECT_EQ(Names(stream), (std::vector<std::u16string>{u"0", u"a", u"b", u"c"}));
  EXPECT_TRUE(stream.RemoveElement(u"b"));
  EXPECT_EQ(Names(stream), (std::vector<std::u16string>{u"0", u"a", u"c"}));
  stream.Clear();
  EXPECT_TRUE(stream.NextName().empty());
}

TEST(ToXMLStream, EditsElements) {
  ToXMLStream stream(u"filename", u"a.rwf", u"readonly='yes'");
  EXPECT_TRUE(stream.AddElement(u"filename", u"b.rwf", u""));
  EXPECT_EQ(Text(stream.GetValue(u"filename")), u"a.rwf");
  EXPECT_TRUE(stream.AddElement(u"lockfile", u"no", u""));

  EXPECT_FALSE(stream.ReplaceElement(u"model", u"m", u""));
  EXPECT_FALSE(stream.HasElement(u"model"));
  EXPECT_TRUE(stream.SetElement(u"model", u"m", u""));
  EXPECT_TRUE(stream.ReplaceElement(u"filename", u"c.rwf", u""));
  EXPECT_TRUE(stream.SetValue(u"lockfile", u"yes"));
  EXPECT_FALSE(stream.SetValue(u"pwd", u"x"));
  EXPECT_FALSE(stream.RemoveElement(u"pwd"));
  EXPECT_TRUE(stream.GetValue(u"pwd").empty());
  EXPECT_EQ(Text(stream.GetText()),
            u"<filename>c.rwf</filename><lockfile>yes</lockfile><model>m</model>");
}

TEST(ToXMLStream, EditsAttributes) {
  ToXMLStream stream(u"<f READONLY='yes' x=1>a</f><g>b</g>");
  EXPECT_EQ(Text(stream.GetAttribute(u"f", u"readonly")), u"yes");
  EXPECT_TRUE(stream.GetAttribute(u"f", u"y").empty());
  EXPECT_TRUE(stream.GetAttribute(u"g", u"x").empty());
  EXPECT_TRUE(stream.GetAttribute(u"h", u"x").empty());
  EXPECT_EQ(Text(stream.GetAttributesText(u"f")), u"READONLY=\"yes\" x=\"1\"");
  EXPECT_TRUE(stream.GetAttributesText(u"g").empty());
  EXPECT_TRUE(stream.GetAttributes(u"g").empty());

  EXPECT_TRUE(stream.SetAttribute(u"f", u"readonly", u"no"));
  EXPECT_TRUE(stream.SetAttribute(u"g", u"k", u"v"));
  EXPECT_FALSE(stream.SetAttribute(u"h", u"k", u"v"));
  EXPECT_EQ(stream.GetAttributes(u"f").size(), 2u);
  EXPECT_EQ(Text(stream.GetText()), u"<f READONLY=\"no\" x=\"1\">a</f><g k=\"v\">b</g>");
}

TEST(ToXMLStream, CopiesOwnTheirElements) {
  ToXMLStream original(u"<a x='1'>1</a><b>2</b>");
  original.NextName();
  ToXMLStream copy(original);
  EXPECT_EQ(Text(copy.NextName()), u"a");
  copy.SetAttribute(u"a", u"x", u"2");
  copy.SetValue(u"b", u"3");
  EXPECT_EQ(Text(original.GetText()), u"<a x=\"1\">1</a><b>2</b>");

  ToXMLStream assigned(u"<z>9</z>");
  assigned = original;
  EXPECT_EQ(Names(assigned), (std::vector<std::u16string>{u"a", u"b"}));
  assigned = copy;
  EXPECT_EQ(Text(assigned.GetText()), u"<a x=\"2\">1</a><b>3</b>");
  assigned = u"<q>1</q>";
  EXPECT_EQ(Names(assigned), (std::vector<std::u16string>{u"q"}));
  EXPECT_EQ(Text(original.NextName()), u"b");
}

}  // namespace
}  // namespace hv::orv
