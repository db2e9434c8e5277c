/*
 * Checks the functions that append option elements to a text. General content and attribute text
 * are written as given, so the caller must supply valid markup, while file names are escaped. The
 * last test feeds the written names to the reader to show that both sides agree.
 */
#include "xml/OptionWriters.hpp"

#include <gtest/gtest.h>

#include <string>

#include "xml/OptionReaders.hpp"
#include "xml/Text.hpp"

namespace hv::orv {
namespace {

using test::Text;

TEST(OptionWriters, AppendElementsAsTheyAreGiven) {
  tfx::String out(u"<x>1</x>");
  AppendOptionElement(out, u"lockfile", u"no");
  AppendOptionElement(out, u"model", u"<a>&amp;</a>", u"kind='uri'");
  // The attributes come out in the order of the map, A before b, not in the order given here. An
  // empty map adds no space after the name.
  ToAttributeMap attributes{{u"b", u"2"}, {u"A", u"1"}};
  AppendOptionElement(out, u"e", u"", attributes);
  AppendOptionElement(out, u"e", u"", ToAttributeMap());
  EXPECT_EQ(Text(out),
            u"<x>1</x><lockfile>no</lockfile><model kind='uri'><a>&amp;</a></model>"
            u"<e A=\"1\" b=\"2\"></e><e></e>");
}

TEST(OptionWriters, KeepNulUnitsOfAContent) {
  tfx::String out;
  // The explicit length of 3 is needed, because a view made from the bare literal would end at the
  // NUL. The expected text has 5 + 3 + 6 = 14 units.
  AppendOptionElement(out, u"pwd", std::u16string_view(u"a\0b", 3));
  EXPECT_EQ(Text(out), std::u16string(u"<pwd>a\0b</pwd>", 14));
}

TEST(OptionWriters, EscapeOnlyTheFileName) {
  tfx::String out;
  AppendFilenameElement(out, u"C:\\a<b&c.rwf", true);
  EXPECT_EQ(Text(out), u"<filename readonly=\"yes\">C:\\a&lt;b&amp;c.rwf</filename>");
  // The writers append, so the text is emptied between the cases.
  out = u"";
  AppendFilenameElement(out, u"it's \"x\">y", false);
  EXPECT_EQ(Text(out), u"<filename readonly=\"no\">it's \"x\"&gt;y</filename>");
  out = u"";
  // Text that looks escaped is escaped again. Otherwise it would read back as a single "&".
  AppendFilenameElement(out, u"&amp;");
  EXPECT_EQ(Text(out), u"<filename>&amp;amp;</filename>");
}

TEST(OptionWriters, WriteFileNamesThatReadBackUnchanged) {
  // The name containing "</filename>" would end its element early if "<" were not escaped.
  const std::u16string_view names[] = {
      u"C:\\data\\run.rwf",    u"C:\\a<b&c.rwf", u"/data/it's here/x.rwf", u"&amp;&lt;&gt;&",
      u"a</filename>b",        u"<<>>&&",        u"\"quoted\" 'and' more", u"",
      u"\u00E4\U0001F600.rwf",
  };
  for (const std::u16string_view name : names) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    for (const bool readOnly : {false, true}) {
      // The element in front makes the reader search past another one, and shows that appending
      // keeps it.
      tfx::String text(u"<lockfile>no</lockfile>");
      AppendFilenameElement(text, name, readOnly);
      // The opposite start value makes sure the flag really comes from the text.
      bool readBack = !readOnly;
      EXPECT_EQ(Text(ReadFilenameParameter(ToXMLScanner(text, false, true), readBack)), name);
      EXPECT_EQ(readBack, readOnly);
    }
    tfx::String plain;
    AppendFilenameElement(plain, name);
    EXPECT_EQ(Text(ReadFilenameParameter(ToXMLScanner(plain, false, true))), name);
  }
}

}  // namespace
}  // namespace hv::orv
