/*
 * Checks comparison, equality and folding of names without regard to case, for UTF-16 and UTF-8
 * text. Equality and a comparison result of 0 have to agree, and two foldings have to be equal
 * exactly when their names are. Unequal texts are ordered by the locale's rules, and several
 * threads may compare at once.
 */
#include "platform/Collation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/NameCaseFold.hpp"

namespace hv::platform {
namespace {

TEST(Collation, EqualOnlyWhenNothingButCaseDiffers) {
  EXPECT_EQ(CompareIgnoringCase(u"Name", u"NAME"), 0);
  EXPECT_TRUE(EqualIgnoringCase(u"Name", u"NAME"));
  EXPECT_TRUE(
      EqualIgnoringCase(u"\u0395\u039B\u039B\u0391\u03A3", u"\u03B5\u03BB\u03BB\u03B1\u03C3"));
  EXPECT_TRUE(EqualIgnoringCase(u"\u212A", u"k"));  // Kelvin sign folds to k
  // In Unicode collation the superscript differs from "2" only at the level where case differs
  // too. A comparison that merely drops that level would call these names equal.
  EXPECT_FALSE(EqualIgnoringCase(u"m\u00B2", u"m2"));
  EXPECT_NE(CompareIgnoringCase(u"m\u00B2", u"m2"), 0);
  EXPECT_FALSE(EqualIgnoringCase(u"a", u"\u00E4"));
  EXPECT_NE(CompareIgnoringCase(u"a", u"\u00E4"), 0);
  // The explicit length keeps the NUL in the view, which would otherwise end at it and hold just
  // "a".
  EXPECT_NE(CompareIgnoringCase(std::u16string_view(u"a\0b", 3), u"ab"), 0);  // NUL is a unit too
  EXPECT_EQ(CompareIgnoringCase(u"", u""), 0);
}

TEST(Collation, NameFoldingsAreEqualExactlyWhenTheNamesAre) {
  const std::u16string longName(300, u'\u00C4');  // longer than a folding's room on the stack
  const std::u16string longFolded(300, u'\u00E4');
  struct Case {
    std::u16string_view a;
    std::u16string_view b;
    bool equal;
  };
  const Case cases[] = {
      {u"Name", u"nAME", true},
      {u"Stra\u00DFe", u"STRASSE", true},  // the full folding: one unit becomes two
      {u"\u212A", u"k", true},
      {longName, longFolded, true},
      {u"m\u00B2", u"m2", false},
      {u"a", u"\u00E4", false},
      {u"", u"", true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(EqualIgnoringCase(cases[i].a, cases[i].b), cases[i].equal) << "case " << i;
    // This agreement is what lets a folded name stand in for the name itself, for instance as a
    // lookup key.
    EXPECT_EQ(FoldNameCase(cases[i].a) == FoldNameCase(cases[i].b), cases[i].equal) << "case " << i;
  }
  EXPECT_EQ(FoldNameCase(u"Stra\u00DFe"), u"strasse");
  EXPECT_EQ(FoldNameCase(longName), longFolded);
}

TEST(Collation, OrdersCaseFoldedTextByTheLocale) {
  // The results are compared with exactly -1 and 1, so the sign alone would not do.
  EXPECT_EQ(CompareIgnoringCase(u"apple", u"Banana"), -1);
  EXPECT_EQ(CompareIgnoringCase(u"Banana", u"apple"), 1);
  EXPECT_EQ(CompareIgnoringCase(u"a", u"AB"), -1);
  // By code point U+00C4 would come after "Z".
  EXPECT_EQ(CompareIgnoringCase(u"\u00C4pfel", u"Zebra"), -1);  // not by code point
}

TEST(Collation, NarrowFormsAreUtf8) {
  EXPECT_EQ(CompareIgnoringCase("Name", "nAME"), 0);
  EXPECT_TRUE(EqualIgnoringCase("\xC3\x84", "\xC3\xA4"));
  // Each of these letters takes a surrogate pair in UTF-16, so folding unit by unit would miss
  // that they are one letter in two cases.
  EXPECT_TRUE(EqualIgnoringCase("\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"));  // Deseret, beyond U+FFFF
  EXPECT_FALSE(EqualIgnoringCase("\xC3", "\xC4"));  // no valid sequences: the bytes decide
  EXPECT_NE(CompareIgnoringCase("\xC3", "\xC4"), 0);
  // The first text is an encoded surrogate, which is not valid UTF-8; the second is a valid
  // U+FFFD. Decoding with replacement characters could make them look alike.
  EXPECT_FALSE(EqualIgnoringCase("\xED\xA0\x80", "\xEF\xBF\xBD"));
  EXPECT_EQ(CompareIgnoringCase("apple", "Banana"), -1);
}

TEST(Collation, AnyThreadMayCompare) {
  std::vector<std::thread> threads;
  threads.reserve(8);
  // Each thread counts in its own element, so no lock is needed, and the counts are read only
  // after all threads are joined.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 500; ++i) {
        if (CompareIgnoringCase(u"\u00E4pfel", u"\u00C4PFEL") != 0) ++wrong[t];
        if (CompareIgnoringCase(u"apple", u"Banana") != -1) ++wrong[t];
        if (CompareIgnoringCase("zebra", "\xC3\x84pfel") != 1) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace hv::platform
