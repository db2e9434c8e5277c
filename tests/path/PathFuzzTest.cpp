/*
 * Drives the path parser with valid, cut, random and very long texts and with control characters,
 * and checks that it ends in a result or in an InvalidPath exception. ParseAnything parses one
 * text, then walks the accepted chain and uses Inside to check that names and filters are views
 * into that text. Because the checks sit there, a test may ignore its return value. The test of
 * long texts also calls the parser directly and compares chains as text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ChainText.hpp"
#include "Printable.hpp"
#include "orv/Exception.hpp"
#include "path/PathParse.hpp"

namespace hv::orv {
namespace {

using test::Printable;

// An empty part passes wherever it points, because a view without characters need not point into
// the text.
bool Inside(std::u16string_view part, std::u16string_view text) {
  return part.empty() ||
         (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

/// Parses any text: a result, or -1500 thrown, and an accepted chain refers only to the text.
/// Returns the result, or nothing for a thrown error.
std::optional<PathParseResult> ParseAnything(std::u16string_view text) {
  std::unique_ptr<iPathToken> chain;
  PathParseResult result{};
  try {
    result = PathParse(nullptr, text, chain);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Code(), Status::InvalidPath) << Printable(text);
    // After an exception the caller's pointer must still be null, not a half-built chain.
    EXPECT_EQ(chain, nullptr);
    return std::nullopt;
  }
  EXPECT_EQ(chain != nullptr, result == PathParseResult::Accepted) << Printable(text);
  for (const iPathToken* t = chain.get(); t != nullptr; t = t->GetNext()) {
    if (const auto* list = dynamic_cast<const tPathTokenInstList*>(t)) {
      EXPECT_TRUE(Inside(list->GetEntityName(), text) && Inside(list->GetFilter(), text));
      EXPECT_FALSE(list->GetEntityName().empty());
    } else if (const auto* attribute = dynamic_cast<const tPathTokenAttribute*>(t)) {
      EXPECT_TRUE(Inside(attribute->GetAttributeName(), text) &&
                  Inside(attribute->GetFilter(), text));
      EXPECT_FALSE(attribute->GetAttributeName().empty());
    }
  }
  return result;
}

const std::vector<std::u16string_view> kValidPaths = {
    u"/##E(f)[1,2..3].a.b",
    u"/#AoEnvironment(version='1.0')",
    u"/#E[0].local_columns(name='a(b')[0..4, 7].values",
    u"instance_attributes.name",
    u"a[0x1f].b(x=(1))[2147483647]",
};

TEST(PathFuzz, EveryPrefixOfAValidPathEndsInAResultOrAnError) {
  for (const std::u16string_view path : kValidPaths) {
    // A thrown error comes back as nullopt, which is unequal to Accepted, so it fails here too.
    ASSERT_EQ(ParseAnything(path), PathParseResult::Accepted) << Printable(path);
    for (size_t n = 0; n < path.size(); ++n) ParseAnything(path.substr(0, n));
    for (size_t n = 1; n < path.size(); ++n) ParseAnything(path.substr(n));
  }
}

TEST(PathFuzz, RandomTextsEndInAResultOrAnError) {
  // Units that mean something to the lexer, and some that should mean nothing.
  const std::u16string alphabet =
      u"ab0119xXuL.../##[],,(()')';:@ -+*\t\x7F\u3000\xD800\xDC00\uFFFF";
  // The fixed seed makes a failing text come back on the next run.
  std::mt19937 random(20261229);
  // Both bounds are inclusive, hence the minus one. A unit listed several times, such as ".", is
  // drawn more often.
  std::uniform_int_distribution<size_t> unit(0, alphabet.size() - 1);
  std::uniform_int_distribution<size_t> length(0, 40);
  size_t accepted = 0;
  for (int i = 0; i < 50000; ++i) {
    std::u16string text(length(random), u' ');
    for (char16_t& c : text) c = alphabet[unit(random)];
    if (ParseAnything(text) == PathParseResult::Accepted) ++accepted;
  }
  // The alphabet is rich enough that some texts are paths; otherwise the test says little.
  EXPECT_GT(accepted, 0U);
}

TEST(PathFuzz, HugeNumbersAndLongTextsCostNoMoreThanTheirLength) {
  struct Case {
    std::u16string path;
    std::string chain;
  };
  const std::vector<Case> cases = {
      {u"a[" + std::u16string(100000, u'9') + u"]", "a[2147483647]"},
      {u"a[0x" + std::u16string(100000, u'f') + u"]", "a[2147483647]"},
      {u"a[" + std::u16string(100000, u'0') + u"1]", "a[1]"},
      {u"a((x)(y))", "a((x)(y))"},
      {u"a[0..2147483647,0..2147483647,1..2147483646]", "a[0-2147483647]"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<iPathToken> chain;
    ASSERT_EQ(PathParse(nullptr, c.path, chain), PathParseResult::Accepted);
    EXPECT_EQ(test::ChainText(chain.get()), c.chain);
  }
  // An index of a hundred thousand items.
  std::u16string items = u"a[";
  // The digit i % 10 runs 0, 9, 8 and so on down to 1, and a last 0 follows: 100001 items over ten
  // values, merged into the one range 0-9.
  for (int i = 100000; i > 0; --i) items += std::u16string(u"0123456789").substr(i % 10, 1) + u",";
  items += u"0]";
  std::unique_ptr<iPathToken> chain;
  ASSERT_EQ(PathParse(nullptr, items, chain), PathParseResult::Accepted);
  EXPECT_EQ(test::ChainText(chain.get()), "a[0-9]");
  // Kept in a variable, since the filter is a view into the path and is read after the parse. The
  // body is the million "(" and the million ")" without the outer pair, so 2000000 units.
  const std::u16string nested =
      u"a(" + std::u16string(1000000, u'(') + std::u16string(1000000, u')') + u")";
  ASSERT_EQ(PathParse(nullptr, nested, chain), PathParseResult::Accepted);
  EXPECT_EQ(dynamic_cast<const tPathTokenAttribute&>(*chain).GetFilter().size(), 2000000U);
  EXPECT_EQ(ParseAnything(std::u16string(1000000, u'(')), std::nullopt);
  EXPECT_EQ(ParseAnything(u"a(" + std::u16string(1000000, u'\'')), std::nullopt);
}

TEST(PathFuzz, ControlCharactersPassOnlyInsideAFilterBody) {
  const std::u16string base = u"a(bc).d";
  for (char16_t control = 0; control <= 0x9F; ++control) {
    // 0x20 to 0x7E are skipped, which leaves 0x00 to 0x1F and 0x7F to 0x9F.
    if (control == 0x20) control = 0x7F;
    // The last position appends the control after the whole path, where it is refused too.
    for (size_t at = 0; at <= base.size(); ++at) {
      std::u16string path = base;
      path.insert(at, 1, control);
      const bool inBody = at == 3 || at == 4;  // after "(b" or "(bc"; not right after "("
      const auto result = ParseAnything(path);
      EXPECT_EQ(result.has_value(), inBody) << Printable(path);
      if (inBody) {
        EXPECT_EQ(result, PathParseResult::Accepted) << Printable(path);
      }
    }
  }
}

}  // namespace
}  // namespace hv::orv
