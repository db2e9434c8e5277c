/*
 * Runs a table of patterns against names, then repeats the idea for UTF-16. Matching is
 * case-sensitive and covers the whole name, and a question mark takes exactly one character
 * however many code units encode it.
 */
#include "platform/Wildcard.hpp"

#include <gtest/gtest.h>

namespace hv::platform {
namespace {

struct Case {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(Wildcard, MatchesStarsAndQuestionMarks) {
  const Case cases[] = {
      {"*", "", true},
      {"*", "..", true},
      {"*.txt", "a.txt", true},
      {"*.txt", "a.txt.bak", false},
      {"*.txt", ".txt", true},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a?c", "abbc", false},
      {"?", "\xC3\xA4", true},  // one character of two bytes
      {"??", "\xC3\xA4", false},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
      {"*ab", "aaab", true},
      {"**", "x", true},
      {"", "", true},
      {"", "a", false},
      {"A", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(Wildcard, TakesASurrogatePairForOneCharacter) {
  // In UTF-16 this character is two units, a surrogate pair, and one question mark has to take
  // both. Matching by unit would turn the first two results around.
  EXPECT_TRUE(MatchesWildcard(u"a?b", u"a\U0001F600b"));
  EXPECT_FALSE(MatchesWildcard(u"a??b", u"a\U0001F600b"));
  EXPECT_TRUE(MatchesWildcard(u"*\U0001F600", u"x\U0001F600"));
}

}  // namespace
}  // namespace hv::platform
