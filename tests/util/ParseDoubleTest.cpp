/*
 * Compares the reader's results with fixed cases and with strtod, bit for bit, so that a wrong
 * last digit or a lost minus sign on zero fails. The narrow test texts pass through Widen and
 * Parse on their way to ParseDouble, which reads as much of a text as it understands.
 * CheckNumberText is stricter and judges the text as a whole, and ReadWholeNumber takes plain
 * integers without going through a double.
 */
#include "util/conv/ParseDouble.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace DataCache {
namespace {

// Copies char by char, which is right for ASCII only: where char is signed, a byte above 127 would
// turn into a unit such as 0xFFE9.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

double Parse(const std::string& text) { return ParseDouble(Widen(text).c_str()); }

TEST(ParseDouble, ReadsAsFarAsTheSyntaxGoes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"", 0.0},
      {"-", 0.0},
      {" \t\n+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1d2", 100.0},
      {"1D-2", 0.01},
      {"1e 5", 1e5},  // the reader takes a space for a '+'
      {"1e", 1.0},
      {"1.2.3", 1.2},
      {"0x10", 0.0},
      {"0.000123", 0.000123},
      {"000000000000000000000000012", 12.0},
      // The 18th digit is dropped, not rounded: ...670 and not ...680.
      {"123456789012345678", 123456789012345664.0},
      {"123456789012345678.9e1", 1234567890123456700.0},
      {"1e400", kInf},
      {"1e-400", 0.0},
      {"1e99999999999999999999", kInf},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", kInf},
      {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ on doubles would take -0.0 for 0.0; the bit patterns keep them apart.
    EXPECT_EQ(std::bit_cast<uint64_t>(Parse(c.text)), std::bit_cast<uint64_t>(c.value)) << c.text;
  }
  EXPECT_TRUE(std::signbit(Parse("-0")));
  EXPECT_TRUE(std::signbit(Parse("-0.0e5")));
  // The sign counts only once a digit follows: "-0" gives negative zero, a lone "-" plain zero.
  EXPECT_FALSE(std::signbit(Parse("-")));
}

// Within 17 significant digits the reader rounds correctly, as the C library's does.
TEST(ParseDouble, AgreesWithTheCLibraryWithinSeventeenDigits) {
  // The fixed seed repeats the same random sequence in each run, so a failure can be reproduced.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> digit(0, 9);
  // Reaches past both ends of double's range, so results that overflow to infinity and underflow
  // to zero are compared too.
  std::uniform_int_distribution<int> exponent(-345, 320);
  for (int n = 0; n < 200000; ++n) {
    const int count = digitCount(random);
    std::string text = random() % 2 ? "-" : "";
    // Starting with 1 to 9 makes every digit significant, so count is the true number of
    // significant digits.
    std::string digits(1, static_cast<char>('1' + random() % 9));
    while (static_cast<int>(digits.size()) < count)
      digits += static_cast<char>('0' + digit(random));
    // The point may stand before the first digit or after the last. Digits "123", point 1 and
    // exponent -4 give "1.23e-4".
    const size_t point = random() % (digits.size() + 1);
    text.append(digits, 0, point).append(1, '.').append(digits, point);
    text.append(1, 'e').append(std::to_string(exponent(random)));
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<uint64_t>(Parse(text)), std::bit_cast<uint64_t>(expected)) << text;
  }
}

TEST(ParseDouble, ChecksThatATextIsOneWholeNumber) {
  struct Case {
    // Owns its length, so a case can hold a null inside the text. That literal is split in two
    // because "\02" would be read as a single octal escape.
    std::u16string text;
    cErrCodeDa status;
  } const cases[] = {
      {u"12,5", cErrCodeDa::Ok},
      {u" +7", cErrCodeDa::Ok},
      {u"", cErrCodeDa::Ok},
      {u"1e5", cErrCodeDa::Ok},
      {u"7 ", cErrCodeDa::OutOfRange},
      {u"   ", cErrCodeDa::OutOfRange},
      {u".", cErrCodeDa::OutOfRange},
      {u"0x10", cErrCodeDa::OutOfRange},
      {u"1e 5", cErrCodeDa::OutOfRange},
      {u"1e", cErrCodeDa::OutOfRange},
      {u"1e+", cErrCodeDa::OutOfRange},
      {u"1.2.3", cErrCodeDa::OutOfRange},
      {std::u16string(u"1\0"
                      u"2",
                      3),
       cErrCodeDa::OutOfRange},
      {std::u16string(254, u'1'), cErrCodeDa::Ok},
      {std::u16string(255, u'1'), cErrCodeDa::OutOfRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckNumberText(c.text), c.status) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_EQ(ReadNumberText(u"12,5"), 12.5);
}

TEST(ParseDouble, ReadsPlainWholeNumbersExactly) {
  // This is 2^53 + 1, which no double can hold, so a detour through double would lose the final 3.
  const std::optional<WholeNumber> big = ReadWholeNumber(u" -9007199254740993");
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->negative);
  EXPECT_EQ(big->magnitude, 9007199254740993u);
  EXPECT_EQ(ReadWholeNumber(u"+18446744073709551615")->magnitude, UINT64_MAX);
  // Too many digits saturate at the largest magnitude, the same result as for that number itself.
  EXPECT_EQ(ReadWholeNumber(u"99999999999999999999999")->magnitude, UINT64_MAX);
  for (const char16_t* notWhole : {u"", u"-", u"1.0", u"1e3", u"1 ", u"--1", u"12,5"}) {
    EXPECT_FALSE(ReadWholeNumber(notWhole)) << std::u16string(notWhole).size();
  }
}

}  // namespace
}  // namespace DataCache
