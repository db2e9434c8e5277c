#include "xml/XmlTextWriter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "orv/Exception.hpp"

namespace hv::orv {
namespace {

constexpr std::u16string_view kDeclaration = u"<?xml version='1.0' encoding='UTF-16'?>";

std::u16string Document(std::u16string_view body) {
  std::u16string document(kDeclaration);
  return document += body;
}
std::u16string Text(const tfx::String& text) { return std::u16string(text.view()); }

TEST(XmlTextWriter, WritesAnElementWithoutContentAsEmptyTag) {
  XmlTextWriter writer;
  writer.BeginElement(u"root");
  EXPECT_EQ(Text(writer.GetDocument()), Document(u"<root/>"));
}

TEST(XmlTextWriter, DelimitsAttributesWithApostrophesOrDoubleQuotes) {
  XmlTextWriter writer;
  writer.BeginElement(u"a");
  writer.AddAttribute(u"n", u"v");
  writer.AddText(u"");
  writer.EndElement();
  EXPECT_EQ(Text(writer.GetDocument()), Document(u"<a n='v'></a>"));
  EXPECT_EQ(Text(writer.GetDocumentWithDoubleQuotes()), Document(u"<a n=\"v\"></a>"));
  EXPECT_EQ(Text(writer.GetFragment()), u"<a n='v'></a>");
}

TEST(XmlTextWriter, NestsElementsAndClosesThemAtTheEnd) {
  XmlTextWriter writer;
  writer.BeginElement(u"group");
  writer.AddAttribute(u"version", u"1.7");
  writer.BeginElement(u"list");
  writer.BeginElement(u"point");
  writer.AddAttribute(u"name", u"theStore");
  writer.AddAttribute(u"kind", u"");
  writer.EndElement();
  writer.BeginElement(u"type");
  writer.AddText(u"RWF");
  writer.AddCData(u"<raw> & \"as is\"");
  writer.BeginElement(u"inner");
  EXPECT_EQ(Text(writer.GetFragment()),
            u"<group version='1.7'><list><point name='theStore' kind=''/><type>RWF"
            u"<![CDATA[<raw> & \"as is\"]]><inner/></type></list></group>");
}

TEST(XmlTextWriter, EscapesTextAndAttributeValues) {
  struct Case {
    std::u16string_view value;
    std::u16string_view inText;
    std::u16string_view inDoubleQuotes;  // as an attribute value
    std::u16string_view inApostrophes;
  };
  const Case cases[] = {
      {u"<", u"&lt;", u"&lt;", u"&lt;"},
      {u">", u"&gt;", u">", u">"},
      {u"&", u"&amp;", u"&amp;", u"&amp;"},
      {u"\"", u"&quot;", u"&quot;", u"&quot;"},
      {u"'", u"'", u"'", u"&apos;"},
      {u"&amp;", u"&amp;amp;", u"&amp;amp;", u"&amp;amp;"},
      {u"a<b>c&d\"e'f", u"a&lt;b&gt;c&amp;d&quot;e'f", u"a&lt;b>c&amp;d&quot;e'f",
       u"a&lt;b>c&amp;d&quot;e&apos;f"},
      // A reader would turn these into blanks in a value and a carriage return into a line feed.
      {u"a\tb\nc\rd", u"a\tb\nc&#13;d", u"a&#9;b&#10;c&#13;d", u"a&#9;b&#10;c&#13;d"},
      {u"", u"", u"", u""},
  };
  for (const Case& c : cases) {
    const auto element = [&](std::u16string_view quote, std::u16string_view attribute) {
      return u"<e v=" + std::u16string(quote) + std::u16string(attribute) + std::u16string(quote) +
             u">" + std::u16string(c.inText) + u"</e>";
    };
    XmlTextWriter writer;
    writer.BeginElement(u"e");
    writer.AddAttribute(u"v", c.value);
    writer.AddText(c.value);
    EXPECT_EQ(Text(writer.GetDocumentWithDoubleQuotes()),
              Document(element(u"\"", c.inDoubleQuotes)));
    EXPECT_EQ(Text(writer.GetDocument()), Document(element(u"'", c.inApostrophes)));
  }
}

TEST(XmlTextWriter, ApostropheFormsChangeOnlyAttributeDelimiters) {
  XmlTextWriter writer;
  writer.BeginElement(u"e");
  writer.AddAttribute(u"a", u"it's");
  writer.AddText(u"it's");
  writer.AddCData(u"say \"it's\"");
  EXPECT_EQ(Text(writer.GetFragment()), u"<e a='it&apos;s'>it's<![CDATA[say \"it's\"]]></e>");
}

TEST(XmlTextWriter, AcceptsAnyNameWithoutBlank) {
  XmlTextWriter writer;
  writer.BeginElement(u"a\tb");
  writer.AddAttribute(u"x\ty", u"1");
  writer.AddAttribute(u"", u"2");
  writer.BeginElement(u"child");
  writer.AddAttribute(u"X\tY", u"3");  // the same name on another element
  EXPECT_EQ(Text(writer.GetFragment()), u"<a\tb x\ty='1' ='2'><child X\tY='3'/></a\tb>");
}

TEST(XmlTextWriter, IgnoresContentOutsideTheRoot) {
  XmlTextWriter writer;
  writer.AddText(u"before");
  writer.AddAttribute(u"n", u"before");
  writer.AddCData(u"before");
  writer.EndElement();
  writer.BeginElement(u"r");
  writer.EndElement();
  writer.AddText(u"after");
  writer.AddAttribute(u"n", u"after");
  writer.AddCData(u"]]>");
  writer.EndElement();
  EXPECT_EQ(Text(writer.GetDocument()), Document(u"<r/>"));
}

TEST(XmlTextWriter, ResultsCloseTheDocumentForGood) {
  XmlTextWriter writer;
  writer.BeginElement(u"r");
  writer.BeginElement(u"c");
  const std::u16string first = Text(writer.GetDocument());
  EXPECT_EQ(first, Document(u"<r><c/></r>"));
  EXPECT_EQ(Text(writer.GetDocument()), first);
  EXPECT_EQ(Text(writer.GetFragment()), u"<r><c/></r>");
  EXPECT_THROW(writer.BeginElement(u"r"), Exception);
}

// A refused call must leave the writer as if it had not been made: what the writer does next is
// compared with a writer that never saw the call.
TEST(XmlTextWriter, RefusesWithoutChangingAnything) {
  using Step = std::function<void(XmlTextWriter&)>;
  struct Case {
    Step before;
    Step refused;
    Step after;
    Status code;
    std::u16string_view message;
  };
  const Case cases[] = {
      {[](auto& w) {
         w.BeginElement(u"r");
         w.EndElement();
       },
       [](auto& w) { w.BeginElement(u"s"); }, [](auto& w) { w.AddText(u"t"); },
       Status::InternalError, u"tried to create a second root elemenet. not allowed in XML!"},
      {[](auto& w) {
         w.BeginElement(u"r");
         w.AddAttribute(u"a", u"1");
       },
       [](auto& w) { w.BeginElement(u"a b"); }, [](auto& w) { w.AddAttribute(u"b", u"2"); },
       Status::IllegalContent, u"illegal tagName"},
      {[](auto& w) {
         w.BeginElement(u"r");
         w.AddText(u"x");
       },
       [](auto& w) { w.AddAttribute(u"n", u"v"); }, [](auto& w) { w.AddText(u"y"); },
       Status::IllegalContent, u"wrong place for attribute"},
      {[](auto& w) { w.BeginElement(u"r"); }, [](auto& w) { w.AddAttribute(u"a b", u"1"); },
       [](auto& w) { w.AddAttribute(u"a", u"2"); }, Status::IllegalContent,
       u"illegal attribute name"},
      {[](auto& w) {
         w.BeginElement(u"r");
         w.AddAttribute(u"Name", u"1");
       },
       [](auto& w) { w.AddAttribute(u"nAME", u"2"); },
       [](auto& w) { w.AddAttribute(u"other", u"3"); }, Status::IllegalContent,
       u"attribute name already used"},
      {[](auto& w) { w.BeginElement(u"r"); }, [](auto& w) { w.AddCData(u"a]]>b"); },
       [](auto& w) { w.AddAttribute(u"n", u"1"); }, Status::IllegalContent,
       u"invalid cdata string"},
  };
  for (const Case& c : cases) {
    XmlTextWriter refused;
    c.before(refused);
    try {
      c.refused(refused);
      ADD_FAILURE() << "not refused: " << testing::PrintToString(std::u16string(c.message));
    } catch (const Exception& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_TRUE(e.Message().ends_with(c.message)) << testing::PrintToString(e.Message());
    }
    c.after(refused);

    XmlTextWriter untouched;
    c.before(untouched);
    c.after(untouched);
    EXPECT_EQ(Text(refused.GetDocumentWithDoubleQuotes()),
              Text(untouched.GetDocumentWithDoubleQuotes()));
  }
}

}  // namespace
}  // namespace hv::orv
