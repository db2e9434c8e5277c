/*
 * Checks the conversion between Timestamp and OLE dates, which are doubles counting days from
 * 1899-12-30. A helper loads a double into a timestamp that already holds another date, and the
 * tests compare the result with times built by At. They cover the sign rule before day 0, the leap
 * day of year 0, rounding, and input that stands for no date.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/Timestamp.hpp"
#include "util/TimestampAt.hpp"

namespace hv::util {
namespace {

Timestamp FromOle(double days) {
  Timestamp t = At(1999, 9, 9);
  t.FromOleDate(days);
  return t;
}

TEST(TimestampOleDate, ConvertsBothWays) {
  const struct {
    Timestamp time;
    double days;
  } cases[] = {
      {At(1899, 12, 30), 0.0},
      {At(1899, 12, 29, 6), -1.25},  // before day 0 the time of day counts away from zero
      {At(1899, 12, 30, 12), 0.5},
      {At(1899, 12, 31, 12), 1.5},
      {At(1900, 1, 1), 2.0},
      {At(1800, 1, 1, 12), -36522.5},
      {At(2000, 1, 1), 36526.0},
      {At(2000, 2, 29, 18), 36585.75},
      {At(9999, 12, 31), 2958465.0},
      {At(100, 1, 1), -657434.0},
      // These dates count a leap day in year 0, the timestamp's calendar does not.
      {At(0, 3, 1), -693899.0},
      {At(0, 2, 28), -693901.0},
      {At(0, 1, 1), -693959.0},
      {At(-1, 12, 31), -693960.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.time.ToOleDate(), c.days) << testing::PrintToString(c.time);
    EXPECT_EQ(FromOle(c.days), c.time) << c.days;
  }
}

// Reading rounds to the nearest second and may carry into the next day: 1.0 less 0.4 s becomes
// midnight of 1899-12-31. The time of day has no sign, so -0.5 and 0.5 both give noon on
// 1899-12-30.
TEST(TimestampOleDate, FromOleDateRoundsToTheSecond) {
  constexpr double kSecond = 1.0 / 86400;
  EXPECT_EQ(FromOle(0.5 + 0.4 * kSecond), At(1899, 12, 30, 12));
  EXPECT_EQ(FromOle(0.5 + 0.6 * kSecond), At(1899, 12, 30, 12, 0, 1));
  EXPECT_EQ(FromOle(-1.25 - 0.6 * kSecond), At(1899, 12, 29, 6, 0, 1));
  EXPECT_EQ(FromOle(1.0 - 0.4 * kSecond), At(1899, 12, 31));
  EXPECT_EQ(FromOle(-0.5), At(1899, 12, 30, 12));
  EXPECT_EQ(FromOle(-693900.0), At(0, 3, 1));  // 0000-02-29, a day the timestamp lacks
}

TEST(TimestampOleDate, ToOleDateDropsTheSubSeconds) {
  EXPECT_EQ(At(1899, 12, 30, 0, 0, 1, 999).ToOleDate(), 1.0 / 86400);
  EXPECT_EQ(At(1899, 12, 29, 0, 0, 1, 999).ToOleDate(), -1.0 - 1.0 / 86400);
}

TEST(TimestampOleDate, MeaninglessDatesGiveTheUnsetValue) {
  const double inf = std::numeric_limits<double>::infinity();
  // -1e12 days would still fit into 64-bit seconds, at about -8.6e16, but lies some 2.7 billion
  // years back.
  for (const double days : {std::nan(""), inf, -inf, 1e300, -1e12}) {
    EXPECT_EQ(FromOle(days), Timestamp()) << days;
  }
}

}  // namespace
}  // namespace hv::util
