/*
 * Pins down how Timestamp keeps time: signed whole seconds since 1904-01-01 plus an unsigned
 * fraction in units of 2^-64 second. Calendar parts and doubles counted from 0000-01-01 are other
 * ways in and out of these two words, so the tests build a value one way and compare it with
 * another. The fraction adds to the seconds even before 1904, which lets the words sort in the
 * order of time.
 */
#include "util/Timestamp.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "util/TimestampAt.hpp"
#include "util/conv/TimeParts.hpp"

namespace hv::util {
namespace {

// Half a second as a stored fraction. kHalf >> 1 is a quarter, and 3 * (kHalf >> 1) is 0.75 s,
// still within 64 bits.
constexpr uint64_t kHalf = uint64_t{1} << 63;
constexpr int64_t kDay = 86400;
// The seconds from 1904 back to 0000-01-01, so a negative number. Adding it turns a count from the
// origin into the stored count.
constexpr int64_t kOriginSinceEpoch = -Timestamp::kEpochSinceOrigin;

TEST(Timestamp, DefaultIsTheUnsetTimeBelowEveryCalendarValue) {
  const Timestamp unset;
  EXPECT_EQ(unset.Seconds(), INT64_MIN);
  EXPECT_EQ(unset.Fraction(), 0u);
  EXPECT_LT(unset, At(-32768, 1, 1));
  EXPECT_LT(unset, At(0, 1, 1));
  EXPECT_EQ(unset, Timestamp::FromWords(INT64_MIN, 0));
  unset.GetParts();  // means nothing, and must not fail
}

// 1970 begins 24107 days after 1904, and 24107 * 86400 is 2082844800. Year 0 has 365 days in this
// calendar, so year 1 begins 365 days after the origin.
TEST(Timestamp, SetGivesKnownSecondsSince1904) {
  const struct {
    Timestamp value;
    int64_t seconds;
  } cases[] = {
      {At(1904, 1, 1), 0},
      {At(1970, 1, 1), 2082844800},
      {At(2000, 1, 1), 3029529600},
      {At(9999, 9, 9, 9, 9, 9), 255475328949},
      {At(0, 1, 1), kOriginSinceEpoch},
      {At(1, 1, 1), kOriginSinceEpoch + 365 * kDay},
      {At(1903, 12, 31, 23, 59, 59), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Seconds(), c.seconds);
    EXPECT_EQ(c.value.Fraction(), 0u);
  }
}

TEST(Timestamp, GetPartsCrossesMonthAndYearEnds) {
  const struct {
    Timestamp before;
    int64_t step;
    Timestamp after;
  } cases[] = {
      {At(1900, 2, 28, 23, 59, 59), 1, At(1900, 3, 1)},
      {At(2000, 2, 28), kDay, At(2000, 2, 29)},
      {At(2000, 2, 29), kDay, At(2000, 3, 1)},
      {At(0, 2, 28), kDay, At(0, 3, 1)},
      {At(0, 12, 31), kDay, At(1, 1, 1)},
      {At(-1, 12, 31, 23, 59, 59), 1, At(0, 1, 1)},
  };
  for (const auto& c : cases) {
    // The step is made on the raw seconds, so GetParts has to find the month and year ends by
    // itself. Year 0 goes from February 28 to March 1, as 1900 does.
    const Timestamp next = Timestamp::FromWords(c.before.Seconds() + c.step, 0);
    const Timestamp::Parts got = next.GetParts();
    const Timestamp::Parts want = c.after.GetParts();
    EXPECT_EQ(next, c.after);
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
  }
  // Both sides in the loop come from GetParts, where a shared error would cancel out; here the
  // parts are compared with literal numbers.
  const Timestamp::Parts p = At(2001, 2, 3, 4, 5, 6).GetParts();
  EXPECT_EQ(std::vector<int16_t>({p.year, p.month, p.day, p.hour, p.minute, p.second}),
            std::vector<int16_t>({2001, 2, 3, 4, 5, 6}));
}

// The sub-second parts are cut from a binary fraction; stored data relies on the result.
TEST(Timestamp, SubSecondPartsComeBackCutNotRounded) {
  // A part can come back one lower, 3 ns as 2 and 1 ns as 0, while 9 and 789 return unchanged.
  // Rounding would alter what already stored times read as.
  const struct {
    int16_t ms, us, ns;
    int16_t backMs, backUs, backNs;
  } cases[] = {
      {1, 2, 3, 1, 2, 2},
      {0, 0, 1, 0, 0, 0},
      {7, 8, 9, 7, 8, 9},
      {123, 456, 789, 123, 456, 789},
      {999, 999, 999, 999, 999, 999},
      {500, 0, 0, 500, 0, 0},
  };
  for (const auto& c : cases) {
    const Timestamp::Parts p = At(2001, 2, 3, 4, 5, 6, c.ms, c.us, c.ns).GetParts();
    EXPECT_EQ(p.second, 6);
    EXPECT_EQ(p.milliseconds, c.backMs) << c.ms << "." << c.us << "." << c.ns;
    EXPECT_EQ(p.microseconds, c.backUs) << c.ms << "." << c.us << "." << c.ns;
    EXPECT_EQ(p.nanoseconds, c.backNs) << c.ms << "." << c.us << "." << c.ns;
  }
}

TEST(Timestamp, TheLargestFractionStaysBelowOneSecond) {
  // A double has 53 bits of precision, so UINT64_MAX / 2^64 would round to exactly 1.0. The result
  // has to stay below that, and the parts must not carry into second 4.
  const Timestamp t = Timestamp::FromWords(3, UINT64_MAX);
  EXPECT_LT(t.FractionSeconds(), 1.0);
  const Timestamp::Parts p = t.GetParts();
  EXPECT_EQ(p.second, 3);
  EXPECT_EQ(p.milliseconds, 999);
  EXPECT_EQ(p.microseconds, 999);
  EXPECT_EQ(p.nanoseconds, 999);
}

TEST(Timestamp, OrdersBySecondsThenFraction) {
  // Each pair is compared by index in both directions. Second -1 with the largest fraction lies
  // just below 0, not below -1.
  const std::vector<Timestamp> ascending = {
      Timestamp(),
      Timestamp::FromWords(-1, 0),
      Timestamp::FromWords(-1, UINT64_MAX),
      Timestamp::FromWords(0, 0),
      Timestamp::FromWords(0, kHalf),
      Timestamp::FromWords(1, 0),
  };
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
      EXPECT_EQ(ascending[i] >= ascending[j], i >= j) << i << " " << j;
      EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
    }
  }
}

TEST(Timestamp, SecondsSinceTheOriginAsDoubles) {
  const double epoch = static_cast<double>(Timestamp::kEpochSinceOrigin);
  const Timestamp t(epoch + 100.5);
  EXPECT_EQ(t, Timestamp::FromWords(100, kHalf));
  EXPECT_EQ(t.SecondsSinceOrigin(), epoch + 100.5);
  EXPECT_EQ(t.WholeSecondsSinceOrigin(), epoch + 100);
  EXPECT_EQ(t.SecondsSinceEpoch(), 100.5);
  EXPECT_EQ(t.FractionSeconds(), 0.5);

  // A negative fraction borrows from the seconds: 0 - 0.25 is stored as -1 + 0.75.
  EXPECT_EQ(Timestamp(epoch, -0.25), Timestamp::FromWords(-1, 3 * (kHalf >> 1)));
  EXPECT_EQ(Timestamp(epoch - 0.5), Timestamp::FromWords(-1, kHalf));
}

TEST(Timestamp, SettersOfSecondsAndFraction) {
  Timestamp t;
  // Unlike the constructor with two arguments, this setter does not borrow: the seconds stay 10
  // and the result is 10.75, not 9.75.
  t.SetSecondsAndFraction(10, -0.25);  // a negative fraction counts back from the next second
  EXPECT_EQ(t, Timestamp::FromWords(10, 3 * (kHalf >> 1)));
  t.SetSecondsAndFraction(10, 2.5);  // the whole part is dropped
  EXPECT_EQ(t, Timestamp::FromWords(10, kHalf));

  t.SetFraction(0.25);
  EXPECT_EQ(t, Timestamp::FromWords(10, kHalf >> 1));
  // SetFraction does carry and borrow: 10 + 1.5 becomes 11.5, then -0.25 replaces the .5 and gives
  // 11 - 0.25 = 10.75.
  t.SetFraction(1.5);
  EXPECT_EQ(t, Timestamp::FromWords(11, kHalf));
  t.SetFraction(-0.25);
  EXPECT_EQ(t, Timestamp::FromWords(10, 3 * (kHalf >> 1)));

  // Replaces the whole seconds; the .75 from the step before stays.
  t.SetSecondsSinceOrigin(static_cast<double>(Timestamp::kEpochSinceOrigin) + 500);
  EXPECT_EQ(t, Timestamp::FromWords(500, 3 * (kHalf >> 1)));
}

TEST(Timestamp, SetFromPartsTakesCalendarPartsOrADuration) {
  const auto from = [](conv::TimeParts parts) {
    Timestamp t;
    t.SetFromParts(parts);
    return t;
  };
  Timestamp withFraction = At(2001, 2, 3, 4, 5, 6);
  withFraction.SetFraction(0.5);
  EXPECT_EQ(from({2001, 2, 3, 4, 5, 6, 0.5}), withFraction);
  EXPECT_EQ(from({2001, 2, 3, 4, 5, -1, 0.0}), At(2001, 2, 3, 4, 4, 59));

  // Year and month 0: days and the rest counted from the origin, day 0 included.
  EXPECT_EQ(from({0, 0, 30000, 0, 0, 0, 0.0}).Seconds(), kOriginSinceEpoch + 2592000000);
  // Hours may exceed a day in a duration: 25 * 3600 = 90000 seconds.
  EXPECT_EQ(from({0, 0, 0, 25, 0, 0, 0.0}).Seconds(), kOriginSinceEpoch + 90000);
  // The day is a count here and not a day of the month, so 1 means one day after the origin,
  // January 2.
  EXPECT_EQ(from({0, 0, 1, 0, 0, 0, 0.0}), At(0, 1, 2));
  // Year 0 with a month is a calendar date again.
  EXPECT_EQ(from({0, 1, 1, 0, 0, 0, 0.0}), At(0, 1, 1));
}

}  // namespace
}  // namespace hv::util
