/*
 * Checks the conversions between UTF-16 and byte strings for UTF-8, US-ASCII and cp932. The
 * helpers Ansi and Wide wrap the forms that return a buffer with its length, and they check the
 * terminator on each call. Further tests cover the forms that return a terminated buffer alone,
 * the Latin forms, refused names and ranges, and use by many threads at once.
 */
#include "tfx/osdep/CodePage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/StringBase.hpp"

namespace hv::tfx::osdep {
namespace {

std::string Ansi(std::u16string_view text, const char* codePage) {
  const Converted<char> converted = WideToAnsi(text.data(), text.data() + text.size(), codePage);
  // The terminator stands at index length and is not counted in it.
  EXPECT_EQ(converted.text[converted.length], '\0');
  // Built from pointer and length, so a NUL inside the text does not cut it short.
  return {converted.text.get(), converted.length};
}

std::u16string Wide(std::string_view text, const char* codePage) {
  const Converted<char16_t> converted =
      AnsiToWide(text.data(), text.data() + text.size(), codePage);
  EXPECT_EQ(converted.text[converted.length], u'\0');
  return {converted.text.get(), converted.length};
}

TEST(CodePage, Names) {
  EXPECT_EQ(GetCodePageID(""), 0u);
  EXPECT_EQ(GetCodePageID("US-ASCII"), 20127u);
  EXPECT_EQ(GetCodePageID("cp932"), 932u);
  // Names must match exactly: a different case or a leading space is enough to be refused.
  for (const char* name : {"us-ascii", "CP932", "utf-8", "x", " US-ASCII"}) {
    EXPECT_THROW(GetCodePageID(name), exception::InvalidLocale) << name;
  }
  EXPECT_THROW(GetCodePageID(nullptr), exception::InvalidLocale);
}

TEST(CodePage, NameIsTestedFirst) {
  const char16_t* none = u"";
  // An empty range leaves nothing to convert, yet a bad name still throws.
  EXPECT_THROW(WideToAnsi(none, none, "x"), exception::InvalidLocale);
  EXPECT_THROW(AnsiToWide("", "", "x"), exception::InvalidLocale);
  const Converted<char> empty = WideToAnsi(none, none, "");
  EXPECT_EQ(empty.length, 0u);
  EXPECT_EQ(empty.text[0], '\0');
}

TEST(CodePage, AnsiIsStandardUtf8) {
  EXPECT_EQ(Ansi(u"abc", ""), "abc");
  EXPECT_EQ(Ansi(u"\u00E4", ""), "\xC3\xA4");
  EXPECT_EQ(Ansi(u"\U0001F600", ""), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Ansi(std::u16string(1, 0xD800), ""), "\xEF\xBF\xBD");  // a lone surrogate: U+FFFD
  EXPECT_EQ(Wide("\xF0\x9F\x98\x80", ""), u"\U0001F600");
  // ED A0 BD would encode the surrogate U+D83D. It is refused byte by byte, which gives three
  // replacement characters rather than one.
  EXPECT_EQ(Wide("\xED\xA0\xBD", ""), u"\uFFFD\uFFFD\uFFFD");  // CESU-8 is no standard UTF-8
  // The literal is split because b is a hex digit and would otherwise be read as part of \xFF.
  EXPECT_EQ(Wide("a\xFF"
                 "b",
                 ""),
            u"a\uFFFDb");
  EXPECT_EQ(Wide(std::string_view("a\0b", 3), ""), std::u16string(u"a\0b", 3));
}

TEST(CodePage, UsAscii) {
  EXPECT_EQ(Ansi(u"abc", "US-ASCII"), "abc");
  // The last character takes two UTF-16 units but gives one question mark: substitution goes by
  // character, not by unit.
  EXPECT_EQ(Ansi(u"a\u00E4\U0001F600", "US-ASCII"), "a??");
  EXPECT_EQ(Wide("abc", "US-ASCII"), u"abc");
  EXPECT_EQ(Wide("a\xE4", "US-ASCII"), u"a\uFFFD");
}

TEST(CodePage, ShiftJis) {
  EXPECT_EQ(Ansi(u"\u65E5\u672C", "cp932"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(Ansi(u"a\uFF71", "cp932"), "a\xB1");  // half-width katakana: one byte
  EXPECT_EQ(Wide("\x93\xFA\x96\x7B", "cp932"), u"\u65E5\u672C");
  EXPECT_EQ(Ansi(u"\U0001F600", "cp932"), "?");
  // Only the length is checked: the incomplete pair must give one unit, whichever it is.
  EXPECT_EQ(Wide("\x81", "cp932").size(), 1u);  // a lead byte alone: substituted
}

TEST(CodePage, NulTerminatedForms) {
  EXPECT_STREQ(WideToAnsi(u"\u00E4x", "").get(), "\xC3\xA4x");
  EXPECT_STREQ(WideToAnsi(static_cast<const char16_t*>(nullptr), "").get(), "");
  // A string built from a bare pointer ends at the first NUL, so def is not seen here. The count
  // limits the input: 2 of abcdef gives ab, and zero or a negative count gives an empty text.
  EXPECT_EQ(std::u16string(AnsiToWide("abc\0def", 7, "").get()), u"abc");
  EXPECT_EQ(std::u16string(AnsiToWide("abcdef", 2, "").get()), u"ab");
  EXPECT_EQ(std::u16string(AnsiToWide("abcdef", 0, "").get()), u"");
  EXPECT_EQ(std::u16string(AnsiToWide("abcdef", -3, "").get()), u"");
  EXPECT_THROW(AnsiToWide("abc", 3, "utf-8"), exception::InvalidLocale);
}

TEST(CodePage, Latin) {
  const char16_t text[] = {0x00E9, 0x0100, u'a'};
  // U+00E9 fits into one byte and stays E9. U+0100 is the first value beyond a byte, so it becomes
  // a question mark.
  EXPECT_STREQ(WideToAnsiLatin(text, text + 3, "").get(), "\xE9?a");
  // US-ASCII does not narrow the Latin forms to seven bits: E9 passes here, while WideToAnsi turns
  // U+00E4 into a question mark.
  EXPECT_STREQ(WideToAnsiLatin(text, text + 3, "US-ASCII").get(), "\xE9?a");
  EXPECT_THROW(WideToAnsiLatin(text, text + 3, "cp932"), exception::InvalidLocale);
  const char bytes[] = "\xE9z";
  EXPECT_EQ(std::u16string(AnsiToWideLatin(bytes, bytes + 2, "").get()), u"\u00E9z");
  EXPECT_THROW(AnsiToWideLatin(bytes, bytes + 2, "cp932"), exception::InvalidLocale);
  EXPECT_THROW(AnsiToWideLatin(bytes, bytes + 2, "y"), exception::InvalidLocale);
}

TEST(CodePage, ReversedRangeThrows) {
  const char16_t text[] = u"ab";
  EXPECT_THROW(WideToAnsi(text + 2, text, ""), exception::OutOfRange);
}

TEST(CodePage, ConvertersServeManyThreads) {
  std::vector<std::thread> threads;
  threads.reserve(8);
  // Each thread counts in its own element, so no lock is needed, and the vector is read only after
  // the joins.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 200; ++i) {
        // Threads with even and odd t start on different pages and switch in each round, so both
        // converters are used from several threads. The kanji survives cp932 and becomes a
        // question mark in US-ASCII.
        const char* page = (i + t) % 2 == 0 ? "cp932" : "US-ASCII";
        const String wide(u"\u65E5x");
        const Converted<char> bytes = WideToAnsi(wide.begin(), wide.end(), page);
        const Converted<char16_t> back =
            AnsiToWide(bytes.text.get(), bytes.text.get() + bytes.length, page);
        const std::u16string expected = (i + t) % 2 == 0 ? u"\u65E5x" : u"?x";
        if (std::u16string(back.text.get(), back.length) != expected) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace hv::tfx::osdep
