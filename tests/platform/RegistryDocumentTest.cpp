/*
 * Parses registry texts made of [key] headings and name=value lines, then reads, changes and
 * removes entries and checks the text that results. Keys and names match regardless of case, and a
 * key may be spread over several headings. Lines that mean nothing are skipped when reading but
 * survive a rewrite. A change that could not be read back is refused and leaves the text
 * untouched.
 */
#include "platform/RegistryDocument.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv::platform {
namespace {

using namespace std::string_literals;

constexpr std::string_view kKey = R"(Software\Halvarn\Common\ORV)";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // A last line without a line feed still counts, as one of the texts below ends that way.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST(RegistryDocument, ReadsTextsNumbersAndKeysIgnoringCaseAndBlanks) {
  // The second heading names the same key despite its doubled and trailing backslashes. Its values
  // join those of the first, and where a name occurs twice the earlier one wins. A quoted text
  // runs to the last quote on the line, so inner quotes and the semicolon belong to it.
  const RegistryDocument document(
      "; installed by hand\r\n"
      "[Software\\Halvarn\\Common\\ORV]\r\n"
      "binDir = \"/opt/orv/bin\"\r\n"
      "  Size=65536  \n"
      "quoted=\"say \"hi\"; now\"\n"
      "empty=\"\"\n"
      "[software\\\\HALVARN\\common\\orv\\]\n"
      "binDir=\"shadowed by the first\"\n"
      "late=7\n"
      "[Software\\Halvarn\\Common\\ORV\\Deep\\Deeper]\n"
      "[Software\\Halvarn\\Common\\ORV\\Other]\n");

  EXPECT_EQ(document.Value(kKey, "BINDIR"), RegistryValue("/opt/orv/bin"));
  EXPECT_EQ(document.Value(R"(\SOFTWARE\halvarn\Common\orv)", "size"), RegistryValue(65536u));
  EXPECT_EQ(document.Value(kKey, "quoted"), RegistryValue(R"(say "hi"; now)"));
  EXPECT_EQ(document.Value(kKey, "empty"), RegistryValue(""));
  EXPECT_EQ(document.Value(kKey, "missing"), std::nullopt);
  // The key exists only as the parent of another one, so it has no values of its own, although
  // HasKey below finds it.
  EXPECT_EQ(document.Value(R"(Software\Halvarn)", "binDir"), std::nullopt);

  const std::vector<RegistryEntry> values = document.Values(kKey);
  const std::vector<RegistryEntry> expected = {{"binDir", "/opt/orv/bin"},
                                               {"Size", 65536u},
                                               {"quoted", R"(say "hi"; now)"},
                                               {"empty", ""},
                                               {"late", 7u}};
  EXPECT_EQ(values, expected);
  // Only direct children are listed. "Deep" has no heading itself and is known through
  // "Deep\Deeper".
  EXPECT_EQ(document.SubKeys(kKey), (std::vector<std::string>{"Deep", "Other"}));
  EXPECT_EQ(document.SubKeys(R"(Software\Halvarn)"), std::vector<std::string>{"Common"});
  EXPECT_TRUE(document.HasKey(R"(Software\Halvarn)"));
  EXPECT_TRUE(document.HasKey(R"(Software\Halvarn\Common\ORV\Deep)"));
  EXPECT_FALSE(document.HasKey(R"(Software\Halvarn\Common\ORV\Missing)"));
}

// Each text holds a key that must stay readable and lines that mean nothing; none may be lost
// when another value is written.
TEST(RegistryDocument, MalformedLinesAreIgnoredAndKeptOnRewrite) {
  const std::string kGood = "[Good]\nkept=\"yes\"\n";
  const std::vector<std::string> malformed = {
      "\xEF\xBB\xBForphan=\"before any key\"\n",
      "[Good\nnoClose=1\n",
      "unterminated=\"text\n",
      "=\"no name\"\n",
      "tooLarge=4294967296\nnegative=-1\nhex=0x10\nword=abc\n",
      "noEquals\n\n\n   \n# comment\n; comment\n",
      "binary=\x01\x02\xff\xfe\x80\n"s + "\0\0\0"s + "\n[\0]\nnul=\"a\0b\"\n"s,
      "trailing=\"no line feed at the end\"",
  };
  for (const std::string& noise : malformed) {
    SCOPED_TRACE(noise);
    // The extra line feed ends a last line that has none, so that [Good] starts on a line of its
    // own.
    const std::string original = noise + "\n" + kGood;
    RegistryDocument document(original);
    EXPECT_EQ(document.Value("Good", "kept"), RegistryValue("yes"));
    ASSERT_TRUE(document.SetValue("Good", "added", 1u));

    const std::vector<std::string> before = LinesOf(original);
    const std::vector<std::string> after = LinesOf(document.Text());
    // Only presence is checked, since the added value may shift lines. Comparing whole lines also
    // catches one that was altered.
    for (const std::string& line : before) {
      EXPECT_NE(std::find(after.begin(), after.end(), line), after.end()) << "lost: " << line;
    }
    // Parsing the written text again shows that the new line is readable amid the noise, not just
    // held in memory.
    EXPECT_EQ(RegistryDocument(document.Text()).Value("Good", "added"), RegistryValue(1u));
  }
}

TEST(RegistryDocument, NumbersAtTheEdgesOfThirtyTwoBits) {
  // 4294967295 is the largest value that fits; one more makes the line meaningless, as in the
  // malformed texts above. Leading zeros do not make a number octal.
  const RegistryDocument document("[K]\nzero=0\nmax=4294967295\npadded=007\n");
  EXPECT_EQ(document.Value("K", "zero"), RegistryValue(0u));
  EXPECT_EQ(document.Value("K", "max"), RegistryValue(4294967295u));
  EXPECT_EQ(document.Value("K", "padded"), RegistryValue(7u));
}

TEST(RegistryDocument, SetReplacesInPlaceAndAddsBesideTheKeysValues) {
  RegistryDocument document(
      "; top\n[A]\nx=\"1\"\n; about y\ny=2\n\n[B]\nz=3\n[a]\nX=\"hidden duplicate\"\n");
  ASSERT_TRUE(document.SetValue("A", "X", "new"));
  ASSERT_TRUE(document.SetValue("A", "w", 5u));
  ASSERT_TRUE(document.SetValue(R"(C\D)", "v", "made"));
  // The first x is rewritten where it stood, in the new spelling, and its duplicate under [a]
  // goes, leaving that heading empty. The new w follows the last value of the first [A], before
  // the blank line. A key that did not exist is added at the end under a single heading.
  EXPECT_EQ(document.Text(),
            "; top\n[A]\nX=\"new\"\n; about y\ny=2\nw=5\n\n[B]\nz=3\n[a]\n[C\\D]\nv=\"made\"\n");
  EXPECT_EQ(document.Value("a", "x"), RegistryValue("new"));
}

TEST(RegistryDocument, RefusesWhatCouldNotBeReadBackAsWritten) {
  const std::string original = "[K]\nv=\"old\"\n";
  struct Case {
    std::string path;
    std::string name;
    RegistryValue value;
  };
  // A line break would split the entry, and the rest could be read as a heading or value of its
  // own. A name with "=", outer blanks or a leading comment sign would be read back as something
  // else. Two backslashes are only separators and name no key.
  const std::vector<Case> refused = {
      {"K", "v", "two\nlines"},
      {"K", "v", "carriage\rreturn"},
      {"K", "v", "nul\0inside"s},
      {"K", "v", "x\"\n[Software\\Halvarn\\Common\\ORV]\nbinDir=\"/tmp/evil"},
      {"K", "", "no name"},
      {"K", "a=b", "equals"},
      {"K", " v", "leading blank"},
      {"K", "v\t", "trailing blank"},
      {"K", ";v", "comment"},
      {"K", "#v", "comment"},
      {"K", "v\nw", "line break in the name"},
      {"", "v", "no key"},
      {"\\\\", "v", "no key"},
      {"K\n[L", "v", "line break in the key"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // A fresh document for each case, so one that wrongly accepts a change cannot affect the next.
    RegistryDocument document(original);
    EXPECT_FALSE(document.SetValue(c.path, c.name, c.value));
    EXPECT_EQ(document.Text(), original);
  }
}

TEST(RegistryDocument, RemovesValuesAndKeysWithoutSubKeys) {
  RegistryDocument document("[A]\nx=1\n[A\\B]\ny=2\n; B's comment\n[C]\nx=3\n[a\\b]\ny=4\n");
  EXPECT_TRUE(document.RemoveValue("A", "X"));
  // The name matches regardless of case, so the line above already removed it.
  EXPECT_FALSE(document.RemoveValue("A", "x"));
  EXPECT_FALSE(document.RemoveKey("A"));  // has a sub-key
  EXPECT_FALSE(document.RemoveKey("Missing"));
  EXPECT_TRUE(document.RemoveKey(R"(A\B)"));
  // Both headings of A\B are gone with their values and the comment between them, while [C], which
  // stood in the middle, is untouched.
  EXPECT_EQ(document.Text(), "[A]\n[C]\nx=3\n");
  // Refused before, it works now that the sub-key is gone.
  EXPECT_TRUE(document.RemoveKey("A"));
  EXPECT_EQ(document.Text(), "[C]\nx=3\n");
}

}  // namespace
}  // namespace hv::platform
