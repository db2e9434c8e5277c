/*
 * Feeds path texts to PathParse and checks the result code and the token chain handed over through
 * its last parameter. Accepted paths are compared as text, with ChainText walking the chain;
 * refused paths must leave the caller's chain pointer as it was; lexer errors must arrive as an
 * Exception. The other tests follow GetNext through the chain to check contexts, positions in the
 * source text, the limit on names and the destruction of a very long chain. Names and filters are
 * views into the parsed text, so the text has to outlive the chain.
 */
#include "path/PathParse.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ChainText.hpp"
#include "Printable.hpp"
#include "orv/Exception.hpp"
#include "path/PathTokenAttribute.hpp"

namespace hv::orv {
namespace {

using test::ChainText;
using test::Printable;

struct Case {
  std::u16string_view path;
  std::string chain;
};

TEST(PathParse, BuildsTheChainOfEveryNodePath) {
  // The expected text joins names with " . ", puts the filter before the index and writes ranges
  // with "-". Blanks between tokens vanish, and an empty filter leaves no trace. Numbers may be
  // hexadecimal, but a leading zero does not mean octal: "0x10, 010" gives 16 and 10, sorted to
  // [10,16]. A number too large for 31 bits becomes 2147483647.
  const std::vector<Case> cases = {
      {u"a", "a"},
      {u"a.b", "a . b"},
      {u"unit.name", "unit . name"},
      {u"/#E", "#E"},
      {u"/#E.a", "#E . a"},
      {u"/##E", "##E"},
      {u"/# #E", "##E"},  // "##" is two tokens
      {u" / # E . a ", "#E . a"},
      {u"/#AoEnvironment(version='1.0')", "#AoEnvironment(version='1.0')"},
      {u"a(x=1)", "a(x=1)"},
      {u"a()", "a"},
      {u"a[3]", "a[3]"},
      {u"a(f)[3]", "a(f)[3]"},
      {u"/#E(name='x')", "#E(name='x')"},
      {u"/##E(f)[1,2..3].a.b", "##E(f)[1-3] . a . b"},
      {u"/#E[0].local_columns(name='t')[0..4].values",
       "#E[0] . local_columns(name='t')[0-4] . values"},
      {u"a[1].b(c)[2].c", "a[1] . b(c)[2] . c"},
      {u"a\xD800.b", "a\\uD800 . b"},
      // Index lists: one item is its own list; with "," the items are joined, sorted, unique.
      {u"a[5]", "a[5]"},
      {u"a[2..2]", "a[2]"},
      {u"a[4..2]", "a[]"},
      {u"a[3,1,3]", "a[1,3]"},
      {u"a[5,1,5,2..3]", "a[1-3,5]"},
      {u"a[4..2,7]", "a[7]"},
      {u"a[0x10, 010]", "a[10,16]"},
      {u"a[99999999999]", "a[2147483647]"},
      // A range stays a range, however long.
      {u"a[0..2147483647]", "a[0-2147483647]"},
      {u"a[0..2147483647,5,0..2147483647]", "a[0-2147483647]"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<iPathToken> chain;
    // ASSERT ends the test at the first refused path, because the text of a chain that was not
    // built would only add a misleading second failure.
    ASSERT_EQ(PathParse(nullptr, c.path, chain), PathParseResult::Accepted) << Printable(c.path);
    EXPECT_EQ(ChainText(chain.get()), c.chain) << Printable(c.path);
  }
}

TEST(PathParse, RefusesWhatIsNoNodePathAndKeepsTheChain) {
  // A name takes at most one filter and one index, in that order, and "#" is accepted only behind
  // a leading "/". A written "a[]" is refused here, although the reversed range "a[4..2]" is
  // accepted and ends up as an empty index.
  const std::vector<std::u16string_view> refused = {
      u"",      u"   ",    u"3",       u".a",      u"a.",      u"a..b", u"a b",    u"a+b",
      u"a,b",   u"a]",     u"a[3](f)", u"a(f)(g)", u"a[3][4]", u"a[]",  u"a[3..]", u"a[3,]",
      u"a[,3]", u"a[1.2]", u"a[-1]",   u"a[b]",    u"#a",      u"/a",   u"/#",     u"/",
      u"/##",   u"/###a",  u"/#a/b",   u"/#a.",    u"/#a.b.",  u"//#a", u"a;b",    u"a//b",
      u"a:b",   u"a@b",    u"a/b",     u"(f)",     u"a.#b",
  };
  for (const std::u16string_view path : refused) {
    // The chain starts out non-null, so a parse that clears it on failure is caught as well as one
    // that replaces it.
    auto kept = std::make_unique<tPathTokenAttribute>(nullptr, u"kept", u"", nullptr);
    // Taken before the move, which leaves kept null. It is only compared later, so it does no harm
    // if the token is gone by then.
    const iPathToken* before = kept.get();
    std::unique_ptr<iPathToken> chain = std::move(kept);
    EXPECT_EQ(PathParse(nullptr, path, chain), PathParseResult::SyntaxError) << Printable(path);
    EXPECT_EQ(chain.get(), before) << Printable(path);
  }
}

TEST(PathParse, LexerErrorsEndTheParse) {
  // Unlike a space, a tab is no blank between tokens, and it is not accepted inside a filter
  // either. The other two texts break off within a token: a hexadecimal prefix without digits and
  // a filter without its closing parenthesis.
  const std::vector<std::u16string_view> thrown = {u"a.b\t", u"a[0x]", u"a.b(c", u"a(\tb)"};
  for (const std::u16string_view path : thrown) {
    std::unique_ptr<iPathToken> chain;
    try {
      PathParse(nullptr, path, chain);
      ADD_FAILURE() << "parsed: " << Printable(path);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Code(), Status::InvalidPath) << Printable(path);
    }
    // "a.b" is complete before the tab in the first text, yet no part of the chain reaches the
    // caller.
    EXPECT_EQ(chain, nullptr);
  }
  // A syntax error ends the parse before the lexer reaches what follows it.
  std::unique_ptr<iPathToken> chain;
  EXPECT_EQ(PathParse(nullptr, u"a;\t", chain), PathParseResult::SyntaxError);
}

TEST(PathParse, EveryTokenGetsTheContext) {
  int store = 0;
  // The int only lends a distinct, non-null address. The pointer is compared and must not be used
  // as an object.
  auto* context = reinterpret_cast<vrk::iVrk*>(&store);
  std::unique_ptr<iPathToken> chain;
  ASSERT_EQ(PathParse(context, u"/#E[1].a[2].b", chain), PathParseResult::Accepted);
  int tokens = 0;
  for (const iPathToken* t = chain.get(); t != nullptr; t = t->GetNext(), ++tokens) {
    EXPECT_EQ(t->GetContext(), context);
  }
  EXPECT_EQ(tokens, 3);
  // An index is an object of its own with its own context, so the loop above does not cover it.
  // The casts to references throw if a token has another type than expected.
  EXPECT_EQ(dynamic_cast<const tPathTokenInstList&>(*chain).GetIndex()->GetContext(), context);
  EXPECT_EQ(dynamic_cast<const tPathTokenAttribute&>(*chain->GetNext()).GetIndex()->GetContext(),
            context);
}

TEST(PathParse, NamesAndFiltersAreRangesOfThePath) {
  // Counting from 0, "E" is at 2, the filter text "x='1'" at 4, "a" at 11 and "y" at 13. Comparing
  // addresses instead of texts proves that nothing was copied.
  const std::u16string path = u"/#E(x='1').a(y)";
  std::unique_ptr<iPathToken> chain;
  ASSERT_EQ(PathParse(nullptr, path, chain), PathParseResult::Accepted);
  const auto& list = dynamic_cast<const tPathTokenInstList&>(*chain);
  const auto& attribute = dynamic_cast<const tPathTokenAttribute&>(*chain->GetNext());
  EXPECT_EQ(list.GetEntityName().data(), path.data() + 2);
  EXPECT_EQ(list.GetFilter().data(), path.data() + 4);
  EXPECT_EQ(attribute.GetAttributeName().data(), path.data() + 11);
  EXPECT_EQ(attribute.GetFilter().data(), path.data() + 13);
}

// The first name gets no dot, so a prefix has to bring its own: Names(2, u"/#E.") is "/#E.a.a".
// The n names need 2n - 1 units, which the reserve covers.
std::u16string Names(size_t n, std::u16string_view prefix = u"") {
  std::u16string path(prefix);
  path.reserve(prefix.size() + 2 * n);
  for (size_t i = 0; i < n; ++i) path += i == 0 ? u"a" : u".a";
  return path;
}

// A null chain has length 0, which is what the refused cases below expect.
size_t Length(const iPathToken* t) {
  size_t n = 0;
  for (; t != nullptr; t = t->GetNext()) ++n;
  return n;
}

// Long paths cost no stack: the limit is the parse's own, about 2500 names.
TEST(PathParse, LimitsTheNumberOfNames) {
  struct Limit {
    std::u16string path;
    PathParseResult result;
    size_t tokens;
  };
  // The entity name counts like any other: "/#E." with 2498 names makes 2499 and passes, with 2499
  // it makes 2500 and is refused.
  const std::vector<Limit> cases = {
      {Names(2499), PathParseResult::Accepted, 2499},
      {Names(2500), PathParseResult::TooDeep, 0},
      {Names(1000000), PathParseResult::TooDeep, 0},
      {Names(2498, u"/#E."), PathParseResult::Accepted, 2499},
      {Names(2499, u"/#E."), PathParseResult::TooDeep, 0},
      // Indices and filters on the way cost nothing once their name is passed.
      {Names(2498, u"a(f)[0..9,20]."), PathParseResult::Accepted, 2499},
  };
  for (const Limit& c : cases) {
    std::unique_ptr<iPathToken> chain;
    EXPECT_EQ(PathParse(nullptr, c.path, chain), c.result) << c.path.size();
    EXPECT_EQ(Length(chain.get()), c.tokens) << c.path.size();
  }
}

TEST(PathToken, ChainsOfAMillionTokensAreDestroyedWithoutRecursion) {
  auto first = std::make_unique<tPathTokenAttribute>(nullptr, u"a", u"", nullptr);
  // Holding on to the end makes each SetNext a constant step; searching for it from the first
  // token every time would take quadratic time.
  iPathToken* last = first.get();
  for (int i = 1; i < 1000000; ++i) {
    last->SetNext(std::make_unique<tPathTokenAttribute>(nullptr, u"a", u"", nullptr));
    last = last->GetNext();
  }
  // Append gets the first token and has to find the end itself. The loop left a million tokens and
  // last on the final one, so the new token must be last's successor and number 1000001.
  iPathToken::Append(*first, std::make_unique<tPathTokenAttribute>(nullptr, u"z", u"", nullptr));
  EXPECT_EQ(Length(first.get()), 1000001U);
  EXPECT_EQ(dynamic_cast<const tPathTokenAttribute&>(*last->GetNext()).GetAttributeName(), u"z");
  first.reset();  // a recursive destruction would overflow the stack here
}

}  // namespace
}  // namespace hv::orv
