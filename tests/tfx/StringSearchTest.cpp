/*
 * Runs one table of search cases through the wide String and again through the AnsiString made
 * from it, so both must report the same positions. RunSearch turns a row into one call on the wide
 * string, and the table test repeats the same dispatch for the narrow one. A further test searches
 * a text with embedded NULs, which the table can't hold because its literals are read up to their
 * first NUL.
 */
#include <gtest/gtest.h>

#include "tfx/StringBase.hpp"

namespace hv::tfx {
namespace {

// As a result this means "not found"; as a start position it lies beyond any text. A backward
// search then begins at the last unit, while a forward one finds nothing: "c" in "abc" from npos
// gives npos.
constexpr uint32_t npos = String::npos;

// The forms ending in Char pick the overload that takes a single unit. Failure messages print the
// enumerator's number, counted from Find = 0 to RFindChar = 9, so reordering changes what a logged
// number means.
enum class Search {
  Find,
  FindChar,
  FirstOf,
  FirstNotOf,
  LastOf,
  LastOfChar,
  LastNotOf,
  LastNotOfChar,
  RFind,
  RFindChar
};

// Holds plain pointers to literals so that the whole table can be constexpr.
struct Case {
  const char16_t* text;
  Search search;
  const char16_t* argument;  // a text, or one character for the character forms
  uint32_t pos;
  uint32_t expected;
};

uint32_t RunSearch(const String& s, const Case& c) {
  const std::u16string_view argument(c.argument);
  // An empty view has no element 0 to read, so rows with an empty argument get a NUL here; the
  // text forms never use it.
  const char16_t unit = argument.empty() ? u'\0' : argument[0];
  switch (c.search) {
    case Search::Find:
      return s.find(argument, c.pos);
    case Search::FindChar:
      return s.find(unit, c.pos);
    case Search::FirstOf:
      return s.find_first_of(argument, c.pos);
    case Search::FirstNotOf:
      return s.find_first_not_of(argument, c.pos);
    case Search::LastOf:
      return s.find_last_of(argument, c.pos);
    case Search::LastOfChar:
      return s.find_last_of(unit, c.pos);
    case Search::LastNotOf:
      return s.find_last_not_of(argument, c.pos);
    case Search::LastNotOfChar:
      return s.find_last_not_of(unit, c.pos);
    case Search::RFind:
      return s.rfind(argument, c.pos);
    case Search::RFindChar:
      return s.rfind(unit, c.pos);
  }
  // No enumerator gets here; the return only gives the function a value on its last path.
  return 0;
}

// Backward example: "a" in "abcabc" from 2 looks at units 2, 1, 0 and stops at 0; from npos it
// begins at 5 and stops at 3. For rfind, pos bounds where a match may begin, so "an" in "banana"
// from 2 skips the match at 3 and gives 1. An empty set contains no unit, so the "not of" forms
// stop at the first unit they look at. Note that rfind of an empty text may return the length (6),
// which find never does.
constexpr Case kCases[] = {
    // find: pos at or beyond the end finds nothing, even the empty text
    {u"abc", Search::Find, u"", 0, 0},
    {u"abc", Search::Find, u"", 2, 2},
    {u"abc", Search::Find, u"", 3, npos},
    {u"", Search::Find, u"", 0, npos},
    {u"abcabc", Search::Find, u"bc", 0, 1},
    {u"abcabc", Search::Find, u"bc", 2, 4},
    {u"abcabc", Search::Find, u"bcd", 0, npos},
    {u"abc", Search::Find, u"abcd", 0, npos},
    {u"abc", Search::Find, u"c", npos, npos},
    {u"abc", Search::FindChar, u"c", 0, 2},
    {u"abc", Search::FindChar, u"c", 3, npos},
    {u"abc", Search::FindChar, u"x", 0, npos},
    {u"", Search::FindChar, u"a", 0, npos},
    // find_first_of, find_first_not_of
    {u"abc", Search::FirstOf, u"", 0, npos},
    {u"abc", Search::FirstOf, u"xc", 0, 2},
    {u"abc", Search::FirstOf, u"a", 1, npos},
    {u"abc", Search::FirstOf, u"a", 3, npos},
    {u"abc", Search::FirstNotOf, u"", 1, 1},
    {u"abc", Search::FirstNotOf, u"ab", 0, 2},
    {u"abc", Search::FirstNotOf, u"abc", 0, npos},
    {u"abc", Search::FirstNotOf, u"", 3, npos},
    // find_last_of, find_last_not_of: from min(pos, length - 1) down
    {u"", Search::LastOf, u"a", npos, npos},
    {u"abcabc", Search::LastOf, u"a", npos, 3},
    {u"abcabc", Search::LastOf, u"a", 2, 0},
    {u"abcabc", Search::LastOf, u"", npos, npos},
    {u"abcabc", Search::LastOfChar, u"c", 4, 2},
    {u"aaa", Search::LastNotOf, u"a", npos, npos},
    {u"aab", Search::LastNotOf, u"", npos, 2},
    {u"aab", Search::LastNotOf, u"", 1, 1},
    {u"", Search::LastNotOf, u"", npos, npos},
    {u"abaa", Search::LastNotOfChar, u"a", npos, 1},
    // rfind
    {u"banana", Search::RFindChar, u"a", npos, 5},
    {u"banana", Search::RFindChar, u"a", 4, 3},
    {u"banana", Search::RFindChar, u"b", 0, 0},
    {u"", Search::RFindChar, u"a", npos, npos},
    {u"banana", Search::RFind, u"an", npos, 3},
    {u"banana", Search::RFind, u"an", 2, 1},
    {u"banana", Search::RFind, u"", npos, 6},
    {u"banana", Search::RFind, u"", 2, 2},
    {u"", Search::RFind, u"", npos, 0},
    {u"ban", Search::RFind, u"bana", npos, npos},
    {u"banana", Search::RFind, u"xy", npos, npos},
};

TEST(StringSearch, Table) {
  for (const Case& c : kCases) {
    const String s(c.text);
    EXPECT_EQ(RunSearch(s, c), c.expected)
        << "in \"" << String::View(c.text).size() << " units\" search "
        << static_cast<int>(c.search) << " pos " << c.pos;
    // The narrow twins follow the same rules on bytes.
    const AnsiString narrow(s);
    // Goes through String so that text and argument are narrowed alike. The table holds ASCII
    // only, which keeps one byte per unit and lets the expected positions serve both widths.
    const AnsiString argument{String(c.argument)};
    const char unit = argument.empty() ? '\0' : argument[0];
    uint32_t found = 0;
    switch (c.search) {
      case Search::Find:
        found = narrow.find(argument, c.pos);
        break;
      case Search::FindChar:
        found = narrow.find(unit, c.pos);
        break;
      case Search::FirstOf:
        found = narrow.find_first_of(argument, c.pos);
        break;
      case Search::FirstNotOf:
        found = narrow.find_first_not_of(argument, c.pos);
        break;
      case Search::LastOf:
        found = narrow.find_last_of(argument, c.pos);
        break;
      case Search::LastOfChar:
        found = narrow.find_last_of(unit, c.pos);
        break;
      case Search::LastNotOf:
        found = narrow.find_last_not_of(argument, c.pos);
        break;
      case Search::LastNotOfChar:
        found = narrow.find_last_not_of(unit, c.pos);
        break;
      case Search::RFind:
        found = narrow.rfind(argument, c.pos);
        break;
      case Search::RFindChar:
        found = narrow.rfind(unit, c.pos);
        break;
    }
    EXPECT_EQ(found, c.expected) << "narrow, search " << static_cast<int>(c.search);
  }
}

TEST(StringSearch, SearchesSeeEmbeddedNuls) {
  const char16_t text[] = {u'a', 0, u'b', 0};
  // The explicit length keeps all four units; reading up to a terminator would leave just "a". The
  // final NUL is therefore content, which is why rfind gives 3.
  const String s(text, 4);
  EXPECT_EQ(s.find(u'\0'), 1u);
  EXPECT_EQ(s.rfind(u'\0'), 3u);
  EXPECT_EQ(s.find(u'b'), 2u);
  EXPECT_EQ(s.find(std::u16string_view(text + 1, 2)), 1u);
}

}  // namespace
}  // namespace hv::tfx
