/*
 * Checks the functions that read option elements, their attributes and the file name out of a
 * piece of markup. Most take a scanner holding the text, and some also accept the text directly.
 * Searches start at the beginning of the text and compare element names by case, and a failed
 * search leaves the caller's outputs alone.
 */
#include "xml/OptionReaders.hpp"

#include <gtest/gtest.h>

#include <string>

#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;

ToXMLScanner Holder(std::u16string_view text, bool trim = true) {
  return ToXMLScanner(text, false, trim);
}

TEST(OptionReaders, ReadTheFirstElementOfAName) {
  const ToXMLScanner holder =
      Holder(u"<model>m1</model><lockfile x='1' Y=\"2\"> no </lockfile><model>m2</model>");
  tfx::String content;
  ToAttributeMap attributes;
  // The holder trims, so " no " is read as "no". Attribute names keep their case, and both kinds
  // of quotes are removed.
  ASSERT_TRUE(ReadOptionElement(holder, u"lockfile", content, attributes));
  EXPECT_EQ(Text(content), u"no");
  EXPECT_EQ(attributes, (ToAttributeMap{{u"x", u"1"}, {u"Y", u"2"}}));

  tfx::String attributeText;
  ASSERT_TRUE(ReadOptionElementText(holder, u"lockfile", content, attributeText));
  // This variant gives the attribute text as written, with its order and quotes.
  EXPECT_EQ(Text(attributeText), u"x='1' Y=\"2\"");

  EXPECT_EQ(Text(ReadOptionContent(holder, u"model")), u"m1");
  EXPECT_EQ(Text(ReadOptionAttributes(holder, u"lockfile")[u"Y"]), u"2");
  EXPECT_TRUE(HasOptionElement(holder, u"model"));
  // Without trimming, the same element keeps its spaces.
  EXPECT_EQ(Text(ReadOptionContent(Holder(holder.Text(), false), u"lockfile")), u" no ");
}

TEST(OptionReaders, ReportAMissingElementAndLeaveTheOutputs) {
  // All three names are near misses: one differs in case, one is longer and one shorter than the
  // name searched for.
  const ToXMLScanner holder = Holder(u"<Model>m</Model><model2>m</model2><mode>m</mode>");
  tfx::String content(u"before");
  ToAttributeMap attributes{{u"kept", u"1"}};
  EXPECT_FALSE(ReadOptionElement(holder, u"model", content, attributes));
  EXPECT_EQ(Text(content), u"before");
  EXPECT_EQ(attributes.size(), 1u);
  EXPECT_TRUE(ReadOptionContent(holder, u"model").empty());
  EXPECT_TRUE(ReadOptionAttributes(holder, u"model").empty());
  EXPECT_FALSE(HasOptionElement(holder, u"model"));
  EXPECT_FALSE(HasOptionElement(holder.Text(), u"model"));
}

TEST(OptionReaders, SearchFromTheStartWhereverTheHolderStands) {
  ToXMLScanner holder(u"<a>1</a><b>2</b>", true, true);
  // This step moves the scanner on to b. Reading a, which lies behind it, must still work and must
  // leave the scanner standing on b.
  ASSERT_TRUE(holder.NextElement());
  EXPECT_EQ(Text(ReadOptionContent(holder, u"a")), u"1");
  EXPECT_EQ(holder.ElementName(), u"b");
}

TEST(OptionReaders, StopTheSearchAtAnEmptyName) {
  // The search by holder stops at the empty name; the search of a text goes past it, but not
  // past a closing tag that never comes.
  const std::u16string_view closed = u"< x>1</><filename>f</filename>";
  // In "< x>" a space follows the bracket, so the element's name is empty and "</>" closes it.
  EXPECT_FALSE(HasOptionElement(Holder(closed), u"filename"));
  EXPECT_TRUE(HasOptionElement(closed, u"filename"));
  const std::u16string_view unclosed = u"< x>1</ x><filename>f</filename>";
  EXPECT_FALSE(HasOptionElement(Holder(unclosed), u"filename"));
  EXPECT_FALSE(HasOptionElement(unclosed, u"filename"));
}

TEST(OptionReaders, TellMarkupFromPlainText) {
  // Markup needs a "<" with a ">" somewhere after it. In "a>b<c" the order is wrong, while "<>" is
  // enough.
  EXPECT_FALSE(HasMarkup(u""));
  EXPECT_FALSE(HasMarkup(u"plain text"));
  EXPECT_FALSE(HasMarkup(u"a>b<c"));
  EXPECT_FALSE(HasMarkup(u"a<b"));
  EXPECT_TRUE(HasMarkup(u"x<y>z"));
  EXPECT_TRUE(HasMarkup(u"<>"));
}

TEST(OptionReaders, ReadTheFileNameAndTheReadOnlyFlag) {
  struct Case {
    std::u16string_view text;
    std::u16string_view fileName;
    bool readOnly;
  };
  // Entities are decoded once, so "&amp;lt;" becomes "&lt;" and not "<". "&quot;" and an "&amp"
  // without its semicolon stay as they are. The readonly attribute's name ignores case, but its
  // value must be exactly yes, quoted or not. Spaces around the name survive even though the
  // holder trims.
  const Case cases[] = {
      {u"<filename readonly='yes'>C:\\x&amp;lt;y.rwf</filename>", u"C:\\x&lt;y.rwf", true},
      {u"<filename READONLY=\"yes\">C:\\a&amp;b.rwf</filename>", u"C:\\a&b.rwf", true},
      {u"<filename readonly='Yes'>C:\\a.rwf</filename>", u"C:\\a.rwf", false},
      {u"<filename readonly=true>a.rwf</filename>", u"a.rwf", false},
      {u"<filename readonly=yes>a.rwf</filename>", u"a.rwf", true},
      {u"<filename>a&lt;b&gt;c&amp;d&quot;e&amp</filename>", u"a<b>c&d&quot;e&amp", false},
      {u"<lockfile>no</lockfile><filename>  /data/run.rwf\t</filename>", u"  /data/run.rwf\t",
       false},
      {u"<Filename readonly='yes'>a.rwf</Filename>", u"", false},
      {u"", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Starting from the opposite value proves that the reader sets the flag each time, even to
    // false when there is no filename element.
    bool readOnly = !c.readOnly;
    EXPECT_EQ(Text(ReadFilenameParameter(Holder(c.text), readOnly)), c.fileName);
    EXPECT_EQ(readOnly, c.readOnly);
    EXPECT_EQ(Text(ReadFilenameParameter(Holder(c.text))), c.fileName);
  }
}

}  // namespace
}  // namespace hv::orv
