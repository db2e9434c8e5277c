#include "path/PathLexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Printable.hpp"
#include "orv/Exception.hpp"

namespace hv::orv {
namespace {

using test::Printable;

/// The tokens of a text, one word each: N:name, F:filter, K:number, else the token's own text.
/// Checks on the way that every text value is a range of `text` itself.
std::string Tokens(std::u16string_view text) {
  PathLexerState state(text);
  std::string out;
  for (;;) {
    const PathTokenCode code = PathLexerNextToken(state);
    if (code == PathTokenCode::End) return out;
    if (!out.empty()) out += ' ';
    const std::u16string_view value = state.value.text;
    if (code == PathTokenCode::Name || code == PathTokenCode::Filter) {
      EXPECT_TRUE(value.data() >= text.data() && value.data() + value.size() <= text.end())
          << "copied: " << Printable(value);
    }
    switch (code) {
      case PathTokenCode::Name:
        out += "N:" + Printable(value);
        break;
      case PathTokenCode::Filter:
        out += "F:" + Printable(value);
        break;
      case PathTokenCode::Number:
        out += "K:" + std::to_string(state.value.number);
        break;
      case PathTokenCode::Comma:
        out += ",";
        break;
      case PathTokenCode::Semicolon:
        out += ";";
        break;
      case PathTokenCode::Dot:
        out += ".";
        break;
      case PathTokenCode::DotDot:
        out += "..";
        break;
      case PathTokenCode::Slash:
        out += "/";
        break;
      case PathTokenCode::DoubleSlash:
        out += "//";
        break;
      case PathTokenCode::Hash:
        out += "#";
        break;
      case PathTokenCode::OpenBracket:
        out += "[";
        break;
      case PathTokenCode::CloseBracket:
        out += "]";
        break;
      case PathTokenCode::Colon:
        out += ":";
        break;
      case PathTokenCode::At:
        out += "@";
        break;
      default:
        ADD_FAILURE() << "unknown token " << static_cast<int>(code);
        return out;
    }
  }
}

struct Case {
  std::u16string_view text;
  std::string tokens;
};

TEST(PathLexer, CutsTextsIntoTokens) {
  const std::vector<Case> cases = {
      {u"", ""},
      {u"   ", ""},
      {u"a.b", "N:a . N:b"},
      {u"a..b", "N:a .. N:b"},
      {u"/#x", "/ # N:x"},
      {u"//", "//"},
      {u"/ /", "/ /"},
      {u". .", ". ."},
      {u"...", ".. ."},
      {u"[,;#:@]", "[ , ; # : @ ]"},
      {u" a  b ", "N:a N:b"},
      // A name ends at a terminator, but its first character is never tested against them.
      {u"a+b", "N:a N:+b"},
      {u"-1", "N:-1"},
      {u")", "N:)"},
      {u"*x.y", "N:*x . N:y"},
      {u"a-b=c", "N:a N:-b N:=c"},
      {u"x1y2", "N:x1y2"},
      {u"instance_attributes.name", "N:instance_attributes . N:name"},
      // Characters outside ASCII: Unicode spaces separate, other scripts' digits and surrogates
      // are name characters.
      {u"a\u3000b", "N:a N:b"},
      {u"\u00A0a\u2003", "N:a"},
      {u"\u0661\u0662", "N:\\u0661\\u0662"},
      {u"\u00B2", "N:\\u00B2"},
      {u"a\xD800.\xDC00", "N:a\\uD800 . N:\\uDC00"},
      // Numbers: no octal, suffixes read and dropped, hexadecimal after "0x", saturation.
      {u"[0x1f]", "[ K:31 ]"},
      {u"0XAbc", "K:2748"},
      {u"007", "K:7"},
      {u"010", "K:10"},
      {u"0", "K:0"},
      {u"5L", "K:5"},
      {u"5uL", "K:5"},
      {u"5U", "K:5"},
      {u"5lu", "K:5 N:u"},
      {u"0u 0l 0Ul", "K:0 K:0 K:0"},
      {u"0x1FuL", "K:31"},
      {u"12abc", "K:12 N:abc"},
      {u"1..2", "K:1 .. K:2"},
      {u"2147483647", "K:2147483647"},
      {u"2147483648", "K:2147483647"},
      {u"99999999999999999999999", "K:2147483647"},
      {u"0x7FFFFFFF 0x80000000 0xFFFFFFFFFFFF", "K:2147483647 K:2147483647 K:2147483647"},
      // Filter expressions: nesting, single quotes hide parentheses, double quotes do not.
      {u"x(name='a(b')", "N:x F:name='a(b'"},
      {u"a(b(c)d).e", "N:a F:b(c)d . N:e"},
      {u"(')')", "F:')'"},
      {u"()", "F:"},
      {u"(version='1.0')", "F:version='1.0'"},
      // The body of a filter is handed on as written, controls included.
      {u"x(a\tb\n)", "N:x F:a\\u0009b\\u000A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tokens(c.text), c.tokens) << Printable(c.text);
  }
}

struct Refusal {
  std::u16string_view text;
  std::u16string_view message;
};

TEST(PathLexer, RefusesControlsBadNumbersAndOpenFilters) {
  const std::u16string_view kControl = u"Control characters not allowed in path";
  const std::u16string_view kNumber = u"invalid numeric constant";
  const std::u16string_view kFilter = u"cannot find end of filter expression";
  const std::vector<Refusal> cases = {
      {u"a\tb", kControl},   {u"\n", kControl},    {u"a.\x7F", kControl},
      {u"\x85", kControl},   {u"a\x9F", kControl}, {std::u16string_view(u"a\0b", 3), kControl},
      {u"a(\tb)", kControl},  // the first unit after "(" is read before the body begins
      {u"1\r", kControl},    {u"[0x]", kNumber},   {u"0X", kNumber},
      {u"0xg", kNumber},     {u"0xu", kNumber},    {u"(", kFilter},
      {u"a(", kFilter},      {u"a(b", kFilter},    {u"a(b(c)", kFilter},
      {u"a(b')'", kFilter},  // the only ")" lies inside an open quote
      {u"(\"(\")", kFilter},
  };
  for (const Refusal& c : cases) {
    try {
      Tokens(c.text);
      ADD_FAILURE() << "accepted: " << Printable(c.text);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Code(), Status::InvalidPath) << Printable(c.text);
      EXPECT_TRUE(e.Message().ends_with(c.message))
          << Printable(c.text) << " gave " << Printable(e.Message());
    }
  }
}

}  // namespace
}  // namespace hv::orv
