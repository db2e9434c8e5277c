#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "OrvFixture.hpp"
#include "vrk/plugins/orv/TextEscape.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"

namespace vrk::orvdoc::test {
namespace {

using hv::util::Timestamp;

// AppendToken adds to an existing string; starting from an empty one isolates the token of a
// single value.
template <class T>
std::u16string Token(const T& value) {
  std::u16string text;
  AppendToken(text, value);
  return text;
}

// The expected value is kept as bits because comparing doubles would not do: NaN differs from
// itself, and -0 equals 0.
struct FloatCase {
  const char16_t* token;
  uint64_t bits;
};

TEST(OrvValueTokens, Float64TokensReadAsTheirBits) {
  // Values too small for a double are accepted and rounded: 2e-324 is less than half the smallest
  // subnormal and becomes 0, and -1e-400 keeps its sign as -0. 9007199254740993 is 2^53 + 1,
  // halfway between 2^53 and 2^53 + 2, and goes to the even 2^53.
  const FloatCase cases[] = {
      {u"1.5", 0x3FF8000000000000},
      {u"-0", 0x8000000000000000},
      {u".5", 0x3FE0000000000000},
      {u"2.", 0x4000000000000000},
      {u"1e-3", 0x3F50624DD2F1A9FC},
      {u"-1.25E+2", 0xC05F400000000000},
      {u"5e-324", 0x0000000000000001},
      {u"2e-324", 0x0000000000000000},
      {u"-1e-400", 0x8000000000000000},
      {u"INF", 0x7FF0000000000000},
      {u"-inf", 0xFFF0000000000000},
      {u"NaN", 0x7FF8000000000000},
      {u"0x7ff0000000000001", 0x7FF0000000000001},
      {u"0xFFF8000000000000", 0xFFF8000000000000},
      // Ties round to even, from the decimal straight.
      {u"9007199254740993", 0x4340000000000000},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(Narrow(c.token));
    double value = 0;
    ASSERT_TRUE(ParseToken(c.token, value));
    EXPECT_EQ(std::bit_cast<uint64_t>(value), c.bits);
  }
  // Overflow such as 1e999 is refused, unlike underflow. The hex form needs exactly 16 digits, and
  // a negative NaN has to use it because -nan is no token. The last entry is a digit outside
  // ASCII.
  for (const char16_t* bad : {u"", u"+1", u"1e", u"e5", u"1.5.", u"0x7ff", u"0x7ff00000000000011",
                              u"-nan", u"1e999", u"infinity", u"1 ", u"١"}) {
    double value = 0;
    EXPECT_FALSE(ParseToken(bad, value)) << Narrow(bad);
  }
}

TEST(OrvValueTokens, Float32IsRoundedOnceFromTheDecimal) {
  float value = 0;
  // Just above the midpoint of 1 and the next float; rounded through a double first, it would
  // tie and become 1.
  ASSERT_TRUE(ParseToken(u"1.00000005960464477550", value));
  EXPECT_EQ(std::bit_cast<uint32_t>(value), 0x3F800001u);
  // A float takes 8 hex digits where a double takes 16, so the double's form is refused below.
  ASSERT_TRUE(ParseToken(u"0x7fc00001", value));
  EXPECT_EQ(std::bit_cast<uint32_t>(value), 0x7FC00001u);
  EXPECT_FALSE(ParseToken(u"0x7ff8000000000000", value));
  EXPECT_FALSE(ParseToken(u"1e39", value));
}

TEST(OrvValueTokens, WrittenFloatsReadBackBitForBit) {
  // The standard fixes the output of this generator for a given seed, so a failure repeats on the
  // next run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random numbers reach subnormals, infinities and NaN payloads too.
    // The low 32 bits serve as the float, where about one pattern in 256 is an infinity or a NaN.
    const uint64_t bits = random();
    const double d = std::bit_cast<double>(bits);
    double back = 0;
    ASSERT_TRUE(ParseToken(Token(d), back)) << Narrow(Token(d));
    ASSERT_EQ(std::bit_cast<uint64_t>(back), bits) << Narrow(Token(d));
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    float fback = 0;
    ASSERT_TRUE(ParseToken(Token(f), fback)) << Narrow(Token(f));
    ASSERT_EQ(std::bit_cast<uint32_t>(fback), static_cast<uint32_t>(bits)) << Narrow(Token(f));
  }
  EXPECT_EQ(Token(-0.0), u"-0");
  // Only the NaN with exactly these bits is written as nan. Another one, here with the sign bit
  // set, is written as hex so that its bits survive.
  EXPECT_EQ(Token(std::bit_cast<double>(uint64_t{0x7FF8000000000000})), u"nan");
  EXPECT_EQ(Token(std::bit_cast<double>(uint64_t{0xFFF8000000000000})), u"0xfff8000000000000");
}

TEST(OrvValueTokens, IntegersKeepTheirRange) {
  int64_t i64 = 0;
  EXPECT_TRUE(ParseToken(u"-9223372036854775808", i64));
  EXPECT_EQ(i64, std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(ParseToken(u"9223372036854775808", i64));
  uint64_t u64 = 0;
  EXPECT_TRUE(ParseToken(u"18446744073709551615", u64));
  EXPECT_FALSE(ParseToken(u"18446744073709551616", u64));
  // A negative number must be refused for an unsigned type, not wrapped round to a large value.
  EXPECT_FALSE(ParseToken(u"-1", u64));
  int8_t i8 = 0;
  EXPECT_TRUE(ParseToken(u"-128", i8));
  EXPECT_EQ(i8, -128);
  EXPECT_FALSE(ParseToken(u"128", i8));
  uint16_t u16 = 0;
  EXPECT_FALSE(ParseToken(u"65536", u16));
  for (const char16_t* bad : {u"+1", u"1.0", u"0x10", u" 1", u"-", u""}) {
    int32_t value = 0;
    EXPECT_FALSE(ParseToken(bad, value)) << Narrow(bad);
  }
}

// Seconds count from 1904-01-01T00:00:00, and the fraction counts units of 2^-64 second. The
// fraction always runs forward: half a second before the epoch is -1 second plus 2^63.
struct TimeCase {
  const char16_t* token;
  int64_t seconds;
  uint64_t fraction;
};

TEST(OrvValueTokens, TimesReadInBothForms) {
  // A token is either a date and time or the two raw numbers joined by a colon. Twenty nines lie
  // 10^-20 below 1, less than half a unit of 2^-64, so the fraction rounds up and carries into the
  // seconds.
  const TimeCase cases[] = {
      {u"1904-01-01T00:00:00", 0, 0},
      {u"1903-12-31T23:59:59.5", -1, uint64_t{1} << 63},
      {u"2000-02-29T12:00:00.25", 3'034'670'400, uint64_t{1} << 62},
      {u"0001-01-01T00:00:00", -60'052'752'000, 0},
      // 20 nines round up to the next second.
      {u"1904-01-01T00:00:00.99999999999999999999", 1, 0},
      {u"-2:9223372036854775808", -2, uint64_t{1} << 63},
      {u"-9223372036854775808:0", std::numeric_limits<int64_t>::min(), 0},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(Narrow(c.token));
    Timestamp value;
    ASSERT_TRUE(ParseToken(c.token, value));
    EXPECT_EQ(value.Seconds(), c.seconds);
    EXPECT_EQ(value.Fraction(), c.fraction);
  }
  // Dates must exist in the calendar, so 29 February 2023 fails. A fraction may have 20 digits but
  // not 21, and a point needs at least one digit after it.
  for (const char16_t* bad :
       {u"2023-02-29T00:00:00", u"2024-13-01T00:00:00", u"2024-01-01T24:00:00",
        u"2024-01-01 00:00:00", u"0000-01-01T00:00:00", u"2024-01-01T00:00:00.",
        u"2024-01-01T00:00:00.123456789012345678901", u"1:-1", u"+1:0", u"1:", u":1"}) {
    Timestamp value;
    EXPECT_FALSE(ParseToken(bad, value)) << Narrow(bad);
  }
}

TEST(OrvValueTokens, WrittenTimesAreShortestAndReadBack) {
  EXPECT_EQ(Token(Timestamp::FromWords(-1, uint64_t{1} << 63)), u"1903-12-31T23:59:59.5");
  EXPECT_EQ(Token(Timestamp::FromWords(0, 0)), u"1904-01-01T00:00:00");
  // One second before 0001-01-01T00:00:00, the earliest date the date form accepts, so the raw
  // form is written instead.
  EXPECT_EQ(Token(Timestamp::FromWords(-60'052'752'001, 0)), u"-60052752001:0");
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // The seconds reach well before year 1, so both forms occur. Every third fraction uses all 64
    // bits; the others are shifted right to give small ones as well, down to 0 or 1 when i is 127.
    const Timestamp t =
        Timestamp::FromWords(static_cast<int64_t>(random() % 600'000'000'000) - 300'000'000'000,
                             i % 3 == 0 ? random() : random() >> (i % 64));
    Timestamp back;
    ASSERT_TRUE(ParseToken(Token(t), back)) << Narrow(Token(t));
    ASSERT_EQ(back.Seconds(), t.Seconds()) << Narrow(Token(t));
    ASSERT_EQ(back.Fraction(), t.Fraction()) << Narrow(Token(t));
  }
}

TEST(OrvTextEscape, TextsThatXmlCannotCarryComeBack) {
  const std::u16string texts[] = {
      std::u16string(u"a\0b", 3),
      u"\x01\x1F\r",
      u"\xD800",
      u"\xDC00x",
      u"\xD83D\xDE00",
      u"\xFFFE\xFFFF",
      u"\\u{41}",
      u"C:\\a\\u",
      u"tab\tline\n",
      u"<&>\"",
  };
  for (const std::u16string& text : texts) {
    for (const TextPlace place : {TextPlace::Content, TextPlace::Attribute}) {
      std::u16string escaped;
      AppendEscaped(escaped, text, place);
      // What the parser would hand back: XML's own references undone.
      std::u16string parsed;
      // A single pass, so a restored character is not read again: &amp;lt; becomes &lt; and stays
      // that way.
      for (std::size_t i = 0; i < escaped.size();) {
        bool replaced = false;
        for (const auto& [reference, unit] :
             {std::pair{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}}) {
          const std::u16string_view r(reference);
          if (std::u16string_view(escaped).substr(i).starts_with(r)) {
            parsed += unit;
            i += r.size();
            replaced = true;
            break;
          }
        }
        if (!replaced) parsed += escaped[i++];
      }
      EXPECT_EQ(Unescape(parsed), text) << Narrow(escaped);
      const bool inAttribute = place == TextPlace::Attribute;
      for (const char16_t c : parsed) {
        // XML parsers turn a tab or line feed in an attribute into a space, so there both must be
        // escaped, while content may hold them as they are. A carriage return falls under the
        // second branch and must be escaped in both places.
        const bool carried =
            c == u'\t' || c == u'\n' ? !inAttribute : c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
        EXPECT_TRUE(carried) << "unit " << int(c) << " in " << Narrow(escaped);
      }
    }
  }
  // Malformed escapes are left as they stand: no digits, five digits, or a missing closing brace.
  EXPECT_EQ(Unescape(u"\\u{}\\u{12345}\\u{41"), u"\\u{}\\u{12345}\\u{41");
}

}  // namespace
}  // namespace vrk::orvdoc::test
