#include "tfx/StringBase.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/TaskMemory.hpp"
#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/TaskMemory.hpp"

namespace hv::tfx {
namespace {

/// A string of `length` characters whose capacity the growth rule made `2 * length`.
String Grown(const char16_t* text) {
  String s;
  s.append(text);
  return s;
}

TEST(StringBase, DefaultIsEmptyAndOwnsABlock) {
  const String s;
  EXPECT_EQ(s.length(), 0u);
  EXPECT_EQ(s.capacity(), 0u);
  EXPECT_TRUE(s.empty());
  ASSERT_NE(s.c_str(), nullptr);
  EXPECT_EQ(*s.c_str(), u'\0');
  EXPECT_EQ(s.begin(), s.end());
}

TEST(StringBase, NullTextsGiveTheEmptyString) {
  EXPECT_EQ(String(static_cast<const char16_t*>(nullptr)), String());
  EXPECT_EQ(String(static_cast<const char*>(nullptr)), String());
  EXPECT_EQ(AnsiString(static_cast<const char*>(nullptr)), AnsiString());
  EXPECT_EQ(AnsiString(static_cast<const char16_t*>(nullptr)), AnsiString());
  EXPECT_NE(String(static_cast<const char16_t*>(nullptr)).c_str(), nullptr);
}

TEST(StringBase, ConstructorsMakeExactBlocks) {
  const char16_t text[] = u"hello";
  const String fromText(text);
  EXPECT_EQ(fromText.view(), u"hello");
  EXPECT_EQ(fromText.capacity(), 5u);

  const String range(text + 1, text + 4);
  EXPECT_EQ(range.view(), u"ell");
  EXPECT_EQ(range.capacity(), 3u);

  const String counted(text, 2);
  EXPECT_EQ(counted.view(), u"he");

  const String repeated(3, u'x');
  EXPECT_EQ(repeated.view(), u"xxx");
  EXPECT_EQ(repeated.capacity(), 3u);

  const String fromView(std::u16string_view(u"view"));
  EXPECT_EQ(fromView.view(), u"view");
  EXPECT_EQ(*fromView.end(), u'\0');
}

TEST(StringBase, KeepsEmbeddedNuls) {
  const char16_t text[] = {u'a', 0, u'b'};
  const String s(text, 3);
  EXPECT_EQ(s.length(), 3u);
  EXPECT_EQ(s[1], u'\0');
  EXPECT_EQ(String(s.c_str()).length(), 1u);  // NUL-terminated text stops at the first NUL
}

TEST(StringBase, ReversedRangeThrowsOutOfRange) {
  const char text[] = "abc";
  EXPECT_THROW(String(text + 2, text), exception::OutOfRange);
  const char16_t wide[] = u"abc";
  EXPECT_THROW(String(wide + 2, wide), exception::OutOfRange);
}

TEST(StringBase, CopyIsExact) {
  String s(u"ab");
  s.append(u'c');
  ASSERT_EQ(s.capacity(), 6u);
  const String copy(s);  // NOLINT(performance-unnecessary-copy-initialization): the test
  EXPECT_EQ(copy.view(), u"abc");
  EXPECT_EQ(copy.capacity(), 3u);
  EXPECT_NE(copy.c_str(), s.c_str());
}

TEST(StringBase, AssignmentFollowsTheFitRule) {
  String s = Grown(u"abcd");
  ASSERT_EQ(s.capacity(), 8u);
  const char16_t* block = s.c_str();

  s = u"wxyz";  // 4 <= 8 <= 8: kept
  EXPECT_EQ(s.view(), u"wxyz");
  EXPECT_EQ(s.capacity(), 8u);
  EXPECT_EQ(s.c_str(), block);

  String three = Grown(u"abcd");
  three = u"abc";  // 8 > 6: exact
  EXPECT_EQ(three.view(), u"abc");
  EXPECT_EQ(three.capacity(), 3u);

  String nine = Grown(u"abcd");
  nine = u"123456789";
  EXPECT_EQ(nine.view(), u"123456789");
  EXPECT_EQ(nine.capacity(), 9u);

  String empty;
  empty = u"";
  EXPECT_EQ(empty.capacity(), 0u);
  String large = Grown(u"abcd");
  large = static_cast<const char16_t*>(nullptr);
  EXPECT_TRUE(large.empty());
  EXPECT_EQ(large.capacity(), 0u);
}

TEST(StringBase, SelfAssignmentChangesNothing) {
  String s = Grown(u"abcd");
  const char16_t* block = s.c_str();
  const String& same = s;
  s = same;
  EXPECT_EQ(s.view(), u"abcd");
  EXPECT_EQ(s.c_str(), block);
  s = s.c_str();
  EXPECT_EQ(s.view(), u"abcd");
  EXPECT_EQ(s.capacity(), 8u);
  EXPECT_EQ(s.c_str(), block);
}

// Fault mended: a source inside the string's own block, not at its start.
TEST(StringBase, AssigningAPartOfItselfIsSafe) {
  String kept = Grown(u"abcdefgh");  // capacity 16
  kept = u"abcdefghijkl";            // 12 <= 16 <= 24: kept
  kept = kept.c_str() + 3;           // 9 <= 16 <= 18: kept, the text moves down
  EXPECT_EQ(kept.view(), u"defghijkl");
  EXPECT_EQ(kept.capacity(), 16u);

  String shrunk = Grown(u"abcdefgh");
  shrunk = shrunk.c_str() + 6;  // 16 > 4: a new exact block, read before the old one goes
  EXPECT_EQ(shrunk.view(), u"gh");
  EXPECT_EQ(shrunk.capacity(), 2u);

  AnsiString narrow("abcdef");
  narrow.append("ghij");
  narrow = narrow.c_str() + 8;
  EXPECT_EQ(narrow.view(), "ij");
}

TEST(StringBase, AssignCountMakesANewExactBlock) {
  String s = Grown(u"abcd");
  s.assign(s.c_str() + 1, 2);
  EXPECT_EQ(s.view(), u"bc");
  EXPECT_EQ(s.capacity(), 2u);
}

TEST(StringBase, GrowthDoublesTheNeededLength) {
  String s;
  std::u16string capacities;
  for (int i = 0; i < 16; ++i) {
    const uint32_t before = s.capacity();
    s.append(u'x');
    if (s.capacity() != before) capacities += static_cast<char16_t>(s.capacity());
  }
  EXPECT_EQ(capacities, (std::u16string{2, 6, 14, 30}));

  String five;
  five.append(u"abcde");
  EXPECT_EQ(five.capacity(), 10u);

  AnsiString narrow;
  for (int i = 0; i < 7; ++i) narrow.append('x');
  EXPECT_EQ(narrow.capacity(), 14u);
}

TEST(StringBase, GrowthFallsBackToTheExactSize) {
  String s(u"abc");
  platform::FailAllocation(1);  // the doubled block is refused, the exact one is not
  s.append(u'd');
  EXPECT_FALSE(platform::AllocationFailurePending());
  EXPECT_EQ(s.view(), u"abcd");
  EXPECT_EQ(s.capacity(), 4u);
}

TEST(StringBase, FailedGrowthLeavesTheStringUnchanged) {
  String s(u"abc");
  const char16_t* block = s.c_str();
  platform::FailAllocation(1, true);
  try {
    s.append(u"def");
    ADD_FAILURE() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  platform::FailAllocation(0);
  EXPECT_EQ(s.c_str(), block);
  EXPECT_EQ(s.view(), u"abc");
  EXPECT_EQ(s.capacity(), 3u);
}

TEST(StringBase, FailedAssignmentLeavesTheStringUnchanged) {
  String s(u"abc");
  platform::FailAllocation(1);
  EXPECT_THROW(s = u"a much longer text", BadAllocation);
  EXPECT_EQ(s.view(), u"abc");
  platform::FailAllocation(1);
  EXPECT_THROW(s = "narrow text", BadAllocation);
  EXPECT_EQ(s.view(), u"abc");
  platform::FailAllocation(1);
  EXPECT_THROW(String(u"text"), BadAllocation);
}

// Every allocation of a few operations is failed in turn, until none is left to fail.
TEST(StringBase, SweptAllocationFailuresLeaveValidStrings) {
  for (uint64_t n = 1;; ++n) {
    String s(u"ab");
    platform::FailAllocation(n);
    try {
      s.append(s);
      s = u"cd";
      s.append(u"efghijklmnop");
      s.replace(1, 2, s, 3, 9);
      s.erase(0, 10);
      const String t = s + s;
      s = "narrow";
      const AnsiString narrow(s);
      s = String(narrow);
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(*s.end(), u'\0');
      EXPECT_LE(s.length(), s.capacity());
      continue;
    }
    const bool done = platform::AllocationFailurePending();
    platform::FailAllocation(0);
    if (!done) continue;  // the failure fell where the growth rule falls back
    EXPECT_EQ(s.view(), u"narrow");
    EXPECT_GT(n, 5u);  // the sweep failed that many allocations before none was left
    break;
  }
}

TEST(StringBase, SwapExchangesBlocks) {
  String a(u"one");
  String b(u"three");
  const char16_t* blockA = a.c_str();
  a.swap(b);
  EXPECT_EQ(a.view(), u"three");
  EXPECT_EQ(b.view(), u"one");
  EXPECT_EQ(b.c_str(), blockA);
}

TEST(StringBase, AccessDoesNotAllocate) {
  String s(u"abc");
  s[1] = u'X';
  *s.begin() = u'Y';
  EXPECT_EQ(s.view(), u"YXc");
  EXPECT_EQ(s.end() - s.begin(), 3);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(std::u16string_view(s), u"YXc");
  EXPECT_TRUE(s == u"YXc");
  EXPECT_FALSE(s == static_cast<const char16_t*>(nullptr));
  EXPECT_TRUE(String() == static_cast<const char16_t*>(nullptr));
}

TEST(StringBase, ConvertsBetweenWideAndNarrow) {
  const String wide("gr\xC3\xBC\xC3\x9F");  // "grüß" in UTF-8, the ANSI code page of this host
  EXPECT_EQ(wide.view(), u"gr\u00FC\u00DF");
  EXPECT_EQ(wide.capacity(), 4u);

  const AnsiString narrow(wide);
  EXPECT_EQ(narrow.view(), "gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(narrow.capacity(), 6u);

  const AnsiString fromText(u"\U0001F600");  // four bytes in standard UTF-8
  EXPECT_EQ(fromText.view(), "\xF0\x9F\x98\x80");

  const AsciiString ascii(u"abc\u00E9");
  EXPECT_EQ(ascii.view(), "abc?");  // substituted, not an error
  EXPECT_EQ(String(ascii).view(), u"abc?");

  const char bytes[] = "abcdef";
  EXPECT_EQ(String(bytes + 1, bytes + 3).view(), u"bc");
  EXPECT_EQ(String(bytes, 0u), String());
  EXPECT_EQ(AnsiString(u"", 0u), AnsiString());
  EXPECT_EQ(AnsiString(static_cast<const char16_t*>(u"")), AnsiString());

  String assigned(u"old");
  assigned = "new text";
  EXPECT_EQ(assigned.view(), u"new text");
  AnsiString narrowAssigned("old");
  narrowAssigned = u"\u00E4";
  EXPECT_EQ(narrowAssigned.view(), "\xC3\xA4");
}

TEST(StringBase, InvalidUtf8IsSubstituted) {
  const String s(
      "a\xFF"
      "b");
  EXPECT_EQ(s.view(), u"a\uFFFDb");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(AnsiString(lone).view(),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace hv::tfx
