/*
 * Checks the text form of Timestamp: 23 digits for year, month, day, hour, minute and second, then
 * three digits each for milliseconds, microseconds and nanoseconds. Writing fills whatever buffer
 * it gets and reading takes whatever digits there are, so both are tried with short, long and odd
 * input. The last test sends times through both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "util/Timestamp.hpp"
#include "util/TimestampAt.hpp"

namespace hv::util {
namespace {

// The buffer after ToText into `length` characters and a NUL, followed by one guard byte.
std::string TextOf(const Timestamp& t, size_t length) {
  std::vector<char> buffer(length + 2, '#');
  t.ToText(std::span<char>(buffer.data(), length + 1));
  return std::string(buffer.begin(), buffer.end());
}

// Starts from another date, so that a part left untouched by FromText shows up as 1999 or 9.
Timestamp Read(std::string_view text) {
  Timestamp t = At(1999, 9, 9);
  t.FromText(text);
  return t;
}

TEST(TimestampText, WritesTheFirstDigitsAndANul) {
  const Timestamp t = At(2001, 2, 3, 4, 5, 6, 7, 8, 9);
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the expected text. For length 26 the 27 bytes are 23 digits
  // and 4 NULs.
  EXPECT_EQ(TextOf(t, 23), "20010203040506007008009\0#"s);
  EXPECT_EQ(TextOf(t, 8), "20010203\0#"s);
  EXPECT_EQ(TextOf(t, 0), "\0#"s);
  EXPECT_EQ(TextOf(t, 26), "20010203040506007008009\0\0\0\0#"s);

  // An empty span has no room even for the NUL, so nothing may be written.
  std::vector<char> untouched(3, '#');
  t.ToText(std::span<char>(untouched.data(), 0));
  EXPECT_EQ(untouched, std::vector<char>(3, '#'));
}

TEST(TimestampText, ClampsTheYearToFourDigits) {
  using namespace std::string_literals;
  EXPECT_EQ(TextOf(At(-5, 6, 7), 8), "00000607\0#"s);
  EXPECT_EQ(TextOf(At(12000, 6, 7), 8), "99990607\0#"s);
  EXPECT_EQ(TextOf(At(0, 1, 1), 8), "00000101\0#"s);
}

TEST(TimestampText, ReadsWhatThereIsAndNeverFails) {
  // Digits below the second fill up from the left: 12345 is 123 ms and 450 us. A negative year
  // discards the month and day behind it as well.
  const struct {
    std::string_view text;
    Timestamp expected;
  } cases[] = {
      {"20010203040506007008009", At(2001, 2, 3, 4, 5, 6, 7, 8, 9)},
      {"2001", At(2001, 1, 1)},
      {"20010", At(2001, 1, 1)},
      {"200102", At(2001, 2, 1)},
      {"2001020304", At(2001, 2, 3, 4)},
      {"200102030405065", At(2001, 2, 3, 4, 5, 6, 500)},  // a lone 5 is 500 ms
      {"2001020304050612345", At(2001, 2, 3, 4, 5, 6, 123, 450)},
      {"20010203040506007008009 and more", At(2001, 2, 3, 4, 5, 6, 7, 8, 9)},
      {"20010000", At(2001, 1, 1)},  // month and day 0 become 1
      {"-0010203", At(0, 1, 1)},     // a negative year gives the origin
      {"-999", At(0, 1, 1)},
      {"", At(0, 1, 1)},
      {"abcd", At(0, 1, 1)},
      {" 999", At(999, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.text;
}

TEST(TimestampText, RoundTripsWholeNanosecondsThatSurviveTheParts) {
  // Sub-second parts are cut when read, so 3 ns may return as 2; these samples use fractions that
  // come back unchanged.
  for (const Timestamp& t : {At(1904, 1, 1), At(2001, 2, 3, 4, 5, 6, 7, 8, 9),
                             At(9999, 12, 31, 23, 59, 59, 999, 999, 999), At(0, 1, 1)}) {
    char text[Timestamp::kTextLength + 1];
    t.ToText(text);
    EXPECT_EQ(Read(std::string_view(text, Timestamp::kTextLength)), t) << text;
  }
}

}  // namespace
}  // namespace hv::util
