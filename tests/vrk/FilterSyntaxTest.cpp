// Texts that are no filter: each is refused with -1500 and a user text that quotes the filter and
// names the position, and none makes the parser read past its input or nest without bound.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "orv/Exception.hpp"
#include "vrk/filter/Filter.hpp"

namespace vrk::filter::test {
namespace {

using hv::orv::ExceptionUserMsg;
using hv::orv::Status;

/// The refusal of `text`, or nothing when it parses. The text is copied into a block of exactly
/// its length, so that reading past it is caught.
std::optional<ExceptionUserMsg> Refusal(std::u16string_view text, const FilterSettings& s = {}) {
  const auto copy = std::make_unique<char16_t[]>(text.size());
  std::copy(text.begin(), text.end(), copy.get());
  try {
    Filter::Parse(std::u16string_view(copy.get(), text.size()), s);
    return std::nullopt;
  } catch (const ExceptionUserMsg& e) {
    return e;
  }
}

std::string Printable(std::u16string_view text) {
  std::string s;
  for (const char16_t c : text) s += c >= 0x20 && c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

struct Malformed {
  std::u16string_view filter;
  int position;  ///< 1-based, as the user text names it
};

constexpr Malformed kMalformed[] = {
    {u"i32", 4},
    {u"i32 =", 6},
    {u"= 1", 1},
    {u"i32 == 1", 6},
    {u"i32 <> 1", 6},
    {u"i32 => 1", 6},
    {u"i32 ! 1", 5},
    {u"i32 = abc", 7},
    {u"i32 = \"x\"", 7},
    {u"text = 'abc", 8},
    {u"text = 'it''s", 8},
    {u"'x' = text", 1},
    {u"1 = i32", 1},
    {u"(i32 = 1", 9},
    {u"i32 = 1)", 8},
    {u"()", 2},
    {u"i32 = 1 and", 12},
    {u"and i32 = 1", 1},
    {u"i32 = 1 or or i32 = 2", 12},
    {u"not", 4},
    {u"i32 = 1 i32 = 2", 9},
    {u"i32 = 1 (i32 = 2)", 9},
    {u"i32 = 1.2.3", 10},
    {u"i32 = 1e", 8},
    {u"i32 = 1e+", 8},
    {u"i32 = 1and i32 = 2", 8},
    {u"i32 = --1", 7},
    {u"i32 = .", 7},
    {u"i32 = -", 7},
    {u"i32 = 0x10", 8},
    {u"i32 = 1 && i32 = 2", 9},
    {u"i32 = 1 \x01", 9},
    {std::u16string_view(u"i32 = 1\0", 8), 8},
    {u"i-32 = 1", 2},
    {u"i32 = 1,5", 8},
};

TEST(FilterSyntax, RefusesMalformedTextsNamingThePosition) {
  for (const Malformed& m : kMalformed) {
    SCOPED_TRACE(Printable(m.filter));
    const auto refusal = Refusal(m.filter);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Code(), Status::InvalidPath);
    const std::u16string& text = refusal->UserText();
    const std::string position = " position " + std::to_string(m.position) + ":";
    EXPECT_NE(text.find(std::u16string(position.begin(), position.end())), std::u16string::npos)
        << Printable(text);
    // The quote shows the filter, its control characters as blanks.
    std::u16string quoted(m.filter);
    for (char16_t& c : quoted) c = c < u' ' ? u' ' : c;
    EXPECT_NE(text.find(u"\"" + quoted + u"\""), std::u16string::npos) << Printable(text);
  }
}

// Control characters and quotes inside a text belong to it; a text may end the filter.
TEST(FilterSyntax, AcceptsAnythingInsideQuotes) {
  for (const std::u16string_view text :
       {std::u16string_view(u"text = 'a\tb\nc\x01\0'", 16), std::u16string_view(u"text = '(''))'"),
        std::u16string_view(u"text=''''"), std::u16string_view(u"text = 'and or not'")}) {
    SCOPED_TRACE(Printable(text));
    EXPECT_FALSE(Refusal(text).has_value());
  }
}

TEST(FilterSyntax, RefusesOtherLanguages) {
  for (const uint32_t language : {1u, 2u, 0xFFFFFFFFu}) {
    const auto refusal = Refusal(u"i32 = 1", {.language = language});
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Code(), Status::InvalidPath);
    EXPECT_FALSE(refusal->UserText().empty());
  }
  EXPECT_FALSE(Refusal(u"i32 = 1", {.language = 0}).has_value());
}

TEST(FilterSyntax, BoundsNestingAndLength) {
  const auto nested = [](uint32_t depth, std::u16string_view open, std::u16string_view close) {
    std::u16string text;
    for (uint32_t i = 0; i < depth; ++i) text += open;
    text += u"i32 = 1";
    for (uint32_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_FALSE(Refusal(nested(Filter::kMaxDepth, u"(", u")")).has_value());
  EXPECT_FALSE(Refusal(nested(Filter::kMaxDepth, u"not ", u"")).has_value());
  EXPECT_FALSE(Refusal(nested(Filter::kMaxDepth / 2, u"not (", u")")).has_value());
  for (const std::u16string& deep :
       {nested(Filter::kMaxDepth + 1, u"(", u")"), nested(Filter::kMaxDepth + 1, u"not ", u""),
        nested(Filter::kMaxDepth / 2 + 1, u"(not ", u")"), nested(100000, u"(", u")"),
        std::u16string(100000, u'(')}) {
    const auto refusal = Refusal(deep);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->Code(), Status::InvalidPath);
  }

  // A long chain is no nesting; a text beyond the cap is refused before it is read.
  std::u16string chain = u"i32 = 0";
  for (int i = 1; i < 20000; ++i)
    chain += u" or i32 = " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
  EXPECT_FALSE(Refusal(chain).has_value());
  const std::u16string tooLong(Filter::kMaxLength + 1, u' ');
  const auto refusal = Refusal(tooLong);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->Code(), Status::InvalidPath);
  EXPECT_LT(refusal->UserText().size(), 400u);  // the quote is cut
  EXPECT_FALSE(Refusal(std::u16string(Filter::kMaxLength, u' ')).has_value());
}

// Every start of a valid filter either parses or is refused; none reads beyond its end.
TEST(FilterSyntax, EveryCutOfAFilterParsesOrIsRefused) {
  const std::u16string_view full =
      u"not (text = 'It''s (a) test' or f64 >= -1.5e-3) and (kind != 2 OR begin <= "
      u"'20240102030405')";
  int refused = 0;
  for (std::size_t length = 0; length <= full.size(); ++length) {
    if (const auto refusal = Refusal(full.substr(0, length))) {
      EXPECT_EQ(refusal->Code(), Status::InvalidPath);
      ++refused;
    }
  }
  EXPECT_FALSE(Refusal(full).has_value());
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vrk::filter::test
