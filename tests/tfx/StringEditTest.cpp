#include <gtest/gtest.h>

#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/StringBase.hpp"

namespace hv::tfx {
namespace {

constexpr uint32_t npos = String::npos;

TEST(StringEdit, Substr) {
  const String hello(u"hello");
  EXPECT_EQ(hello.substr(2, npos).view(), u"llo");
  EXPECT_EQ(hello.substr(2, 10).view(), u"llo");
  EXPECT_EQ(hello.substr(2, 2).view(), u"ll");
  EXPECT_EQ(hello.substr(2, 2).capacity(), 2u);
  EXPECT_EQ(hello.substr(5, 1).view(), u"");
  EXPECT_EQ(hello.substr().view(), u"hello");
  EXPECT_THROW(hello.substr(6, 1), exception::OutOfRange2);
  // The end position overflows: plain OutOfRange, not the offset failure.
  try {
    hello.substr(2, 0xFFFFFFFE);
    ADD_FAILURE() << "no exception";
  } catch (const exception::OutOfRange2&) {
    ADD_FAILURE() << "the offset failure";
  } catch (const exception::OutOfRange& e) {
    EXPECT_STREQ(e.what(), "Out of range");
  }
}

TEST(StringEdit, OffsetFailureText) {
  try {
    String(u"abc").erase(4, 0);
    ADD_FAILURE() << "no exception";
  } catch (const exception::OutOfRange& e) {
    EXPECT_STREQ(e.what(), "Out of range: String offset out of range");
    EXPECT_EQ(e.code(), 0x8abc7007u);
    EXPECT_NE(e.line(), 0u);
  }
}

TEST(StringEdit, Copy) {
  const String s(u"hello");
  char16_t buffer[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
  EXPECT_EQ(s.copy(buffer, 3, 1), 3u);
  EXPECT_EQ(std::u16string_view(buffer, 4), u"ell#");  // no NUL written
  EXPECT_EQ(s.copy(buffer, 10, 3), 2u);
  EXPECT_EQ(s.copy(buffer, 10, 5), 0u);
  EXPECT_THROW(s.copy(buffer, 1, 6), exception::OutOfRange2);
}

TEST(StringEdit, Append) {
  String s(u"ab");
  s.append(2, u'x');
  EXPECT_EQ(s.view(), u"abxx");
  s.append(String(u"0123"), 1, 2);
  EXPECT_EQ(s.view(), u"abxx12");
  s.append(String(u"0123"), 4, 2);  // pos at the end: nothing
  EXPECT_EQ(s.view(), u"abxx12");
  s.append(u"uvw", 2);
  EXPECT_EQ(s.view(), u"abxx12uv");
  s.append(u"z", 5);  // at most the text's length
  EXPECT_EQ(s.view(), u"abxx12uvz");
  s.append(static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(s.view(), u"abxx12uvz");
  s += u'!';
  s += u"?";
  s += String(u".");
  EXPECT_EQ(s.view(), u"abxx12uvz!?.");

  AnsiString narrow("a");
  narrow.append("bc");
  narrow.append("def", 1);
  narrow.append('g');
  EXPECT_EQ(narrow.view(), "abcdg");
}

// Fault mended: an append from a position beyond the other string is refused, not read past it.
TEST(StringEdit, AppendBeyondTheSourceThrows) {
  String s(u"ab");
  EXPECT_THROW(s.append(String(u"xyz"), 4, 1), exception::OutOfRange2);
  EXPECT_EQ(s.view(), u"ab");
}

TEST(StringEdit, AppendingItselfDoublesIt) {
  String s(u"abc");
  s.append(s);
  EXPECT_EQ(s.view(), u"abcabc");
  s += s;
  EXPECT_EQ(s.view(), u"abcabcabcabc");
  AnsiString narrow("xy");
  narrow += narrow;
  EXPECT_EQ(narrow.view(), "xyxy");
}

// Fault mended: a part of the same string, not at its start, as the source of an append.
TEST(StringEdit, AppendingAPartOfItselfIsSafe) {
  String s(u"abcd");
  s.append(s, 1, 2);  // grows: the block moves
  EXPECT_EQ(s.view(), u"abcdbc");
  s.append(s.c_str() + 4);  // a suffix, NUL-terminated
  EXPECT_EQ(s.view(), u"abcdbcbc");
  String exact(u"hello");
  exact.append(exact.c_str() + 3, 2);
  EXPECT_EQ(exact.view(), u"hellolo");
}

TEST(StringEdit, Concatenation) {
  const String sum = u"a" + String(u"b");
  EXPECT_EQ(sum.view(), u"ab");
  EXPECT_EQ(sum.capacity(), 2u);
  const String both = String(u"abc") + String(u"de");
  EXPECT_EQ(both.view(), u"abcde");
  EXPECT_EQ(both.capacity(), 5u);
  EXPECT_EQ((static_cast<const char16_t*>(nullptr) + String(u"x")).view(), u"x");
  EXPECT_EQ(("n" + AnsiString("arrow")).view(), "narrow");
}

TEST(StringEdit, Erase) {
  String s(u"hello");
  s.erase(1, 2);
  EXPECT_EQ(s.view(), u"hlo");
  String unchanged(u"hello");
  unchanged.erase(5, 1);
  EXPECT_EQ(unchanged.view(), u"hello");
  EXPECT_THROW(unchanged.erase(6, 0), exception::OutOfRange2);
  String all(u"hello");
  all.erase();
  EXPECT_TRUE(all.empty());
  EXPECT_EQ(all.capacity(), 0u);

  // The fit rule runs also when nothing is removed.
  String wide;
  wide.append(u"abcd");  // capacity 8
  wide.erase(0, 3);
  EXPECT_EQ(wide.view(), u"d");
  EXPECT_EQ(wide.capacity(), 1u);
  String big;
  big.append(u"abcd");
  big = u"ab";  // 8 > 4: exact
  String kept;
  kept.append(u"abcd");
  kept.erase(3, 0);
  EXPECT_EQ(kept.capacity(), 8u);  // 4 <= 8 <= 8
  kept.erase(3);
  EXPECT_EQ(kept.capacity(), 3u);

  String byPointers(u"abcdef");
  char16_t* next = byPointers.erase(byPointers.begin() + 1, byPointers.begin() + 3);
  EXPECT_EQ(byPointers.view(), u"adef");
  EXPECT_EQ(next, byPointers.begin() + 1);
  EXPECT_EQ(*next, u'd');
}

TEST(StringEdit, Replace) {
  String s(u"hello");
  s.replace(1, 3, String(u"XY"));
  EXPECT_EQ(s.view(), u"hXYo");
  String c(u"c");
  c.replace(0, 0, String(u"ab"), 1, 5);
  EXPECT_EQ(c.view(), u"bc");
  String same(u"abcd");
  same.replace(1, 2, String(u"XY"));
  EXPECT_EQ(same.view(), u"aXYd");
  String grow(u"abcd");
  grow.replace(2, 1, String(u"12345"));
  EXPECT_EQ(grow.view(), u"ab12345d");
  EXPECT_EQ(grow.capacity(), 8u);
  String shrink(u"abcdefgh");
  shrink.replace(1, 6, String(u"-"));
  EXPECT_EQ(shrink.view(), u"a-h");
  EXPECT_EQ(shrink.capacity(), 3u);
  String tail(u"abc");
  tail.replace(1, npos, String(u"Z"));
  EXPECT_EQ(tail.view(), u"aZ");

  EXPECT_THROW(s.replace(5, 0, String(u"x")), exception::OutOfRange2);
  EXPECT_THROW(s.replace(0, 0, String(u"x"), 2), exception::OutOfRange2);
  EXPECT_EQ(s.view(), u"hXYo");

  AnsiString narrow("hello");
  narrow.replace(0, 1, AnsiString("J"));
  EXPECT_EQ(narrow.view(), "Jello");
}

// Fault mended: the source is a part of the string being edited.
TEST(StringEdit, ReplacingFromAPartOfItselfIsSafe) {
  String grow(u"abcdef");
  grow.replace(1, 1, grow, 2, 4);  // grows past its block
  EXPECT_EQ(grow.view(), u"acdefcdef");
  String shrink(u"abcdef");
  shrink.replace(0, 4, shrink, 4, 2);
  EXPECT_EQ(shrink.view(), u"efef");
  String kept(u"abcdef");
  kept.replace(0, 2, kept, 4, 2);
  EXPECT_EQ(kept.view(), u"efcdef");
  String insert(u"abc");
  insert.replace(1, 0, insert);
  EXPECT_EQ(insert.view(), u"aabcbc");
}

TEST(StringEdit, Resize) {
  String s(u"hello");
  s.resize(2, u'x');
  EXPECT_EQ(s.view(), u"he");
  s.resize(4, u'x');
  EXPECT_EQ(s.view(), u"hexx");
  s.resize(4);
  EXPECT_EQ(s.view(), u"hexx");
  s.resize(5);
  EXPECT_EQ(s.length(), 5u);
  EXPECT_EQ(s[4], u'\0');
}

}  // namespace
}  // namespace hv::tfx
