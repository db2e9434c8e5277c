/*
 * Checks a timestamp's conversions to and from the forms a host uses: file times, the C library's
 * tm and time_t, and a system time of calendar fields. File times, tm and system time carry the
 * calendar over as it stands, while time_t and the UTC file time go through the local zone. Tests
 * of the latter therefore use the LocalZone fixture, which sets TZ for the whole process and puts
 * it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "util/Timestamp.hpp"
#include "util/TimestampAt.hpp"

namespace hv::util {
namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;
// 134774 days lie between 1601 and 1970, which makes 11644473600 seconds of ten million ticks
// each.
constexpr uint64_t kTicksAt1970 = 116444736000000000;

TEST(TimestampFileTime, CountsTicksSince1601) {
  EXPECT_EQ(At(1601, 1, 1).ToFileTime(), 0u);
  EXPECT_EQ(At(1970, 1, 1).ToFileTime(), kTicksAt1970);
  // 1.2345678 seconds are exactly 12345678 ticks, the last digit coming from the 800 nanoseconds.
  EXPECT_EQ(At(1970, 1, 1, 0, 0, 1, 234, 567, 800).ToFileTime(), kTicksAt1970 + 12345678);
  // Before 1601 the count wraps as its unsigned type does.
  EXPECT_EQ(At(1600, 12, 31, 23, 59, 59).ToFileTime(), uint64_t{0} - kTicksPerSecond);

  Timestamp t;
  t.FromFileTime(0);
  EXPECT_EQ(t, At(1601, 1, 1));
  t.FromFileTime(kTicksAt1970 + kTicksPerSecond / 2);
  // Half a second is the top bit of the fraction word. The seconds, 24107 days, show that the
  // timestamp's own count starts at 1904-01-01.
  EXPECT_EQ(t, Timestamp::FromWords(2082844800, uint64_t{1} << 63));
}

TEST(TimestampFileTime, RoundTripsEveryTick) {
  // A tick has no exact binary fraction, so the way back must round to recover it. The values sit
  // on both sides of a second and of its half, and go up to the largest count.
  for (const uint64_t ticks :
       {uint64_t{0}, uint64_t{1}, kTicksPerSecond - 1, kTicksPerSecond, kTicksAt1970 + 4999999,
        kTicksAt1970 + 5000000, uint64_t{132223104001234567}, uint64_t{1} << 63, UINT64_MAX}) {
    Timestamp t;
    t.FromFileTime(ticks);
    EXPECT_EQ(t.ToFileTime(), ticks);
  }
}

TEST(TimestampFileTime, RoundsTheFractionHalfUpToATick) {
  const Timestamp base = At(1970, 1, 1);
  Timestamp t = base;
  // 0.45 of a tick, which rounds down to none; 0.55 below rounds up to one.
  t.SetFraction(0.45e-7);
  EXPECT_EQ(t.ToFileTime(), kTicksAt1970);
  t.SetFraction(0.55e-7);
  EXPECT_EQ(t.ToFileTime(), kTicksAt1970 + 1);
  t = Timestamp::FromWords(base.Seconds(), UINT64_MAX);  // rounds up into the next second
  EXPECT_EQ(t.ToFileTime(), kTicksAt1970 + kTicksPerSecond);
}

TEST(TimestampTm, CarriesTheCalendarParts) {
  const std::tm tm = At(2001, 2, 3, 4, 5, 6, 7).ToTm();
  EXPECT_EQ(tm.tm_year, 101);
  EXPECT_EQ(tm.tm_mon, 1);
  EXPECT_EQ(tm.tm_mday, 3);
  EXPECT_EQ(tm.tm_hour, 4);
  EXPECT_EQ(tm.tm_min, 5);
  EXPECT_EQ(tm.tm_sec, 6);
  // The day of the week and of the year are left at 0, although 2001-02-03 was a Saturday, so they
  // must not be relied on.
  EXPECT_EQ(tm.tm_wday, 0);
  EXPECT_EQ(tm.tm_yday, 0);
  EXPECT_EQ(tm.tm_isdst, 0);

  Timestamp t;
  t.FromTm(tm);
  // tm has no field below the second, so the 7 milliseconds are gone after the round trip.
  EXPECT_EQ(t, At(2001, 2, 3, 4, 5, 6));
}

TEST(TimestampSystemTime, CarriesTheCalendarPartsAndMilliseconds) {
  const SystemTime st = At(2001, 2, 3, 4, 5, 6, 7, 8, 9).ToSystemTime();
  EXPECT_EQ(st.year, 2001);
  EXPECT_EQ(st.month, 2);
  EXPECT_EQ(st.dayOfWeek, 0);
  EXPECT_EQ(st.day, 3);
  EXPECT_EQ(st.hour, 4);
  EXPECT_EQ(st.minute, 5);
  EXPECT_EQ(st.second, 6);
  EXPECT_EQ(st.milliseconds, 7);

  Timestamp t;
  t.FromSystemTime(st);
  EXPECT_EQ(t, At(2001, 2, 3, 4, 5, 6, 7));

  // The year is unsigned here, so years past 32767 keep their value.
  SystemTime far{};
  far.year = 40000;
  far.month = 1;
  far.day = 1;
  Timestamp before = t;
  far.year = 39999;
  before.FromSystemTime(far);
  far.year = 40000;
  t.FromSystemTime(far);
  EXPECT_EQ(t.Seconds() - before.Seconds(), 365 * 86400);
  // The difference alone would also hold if both years had wrapped to negative ones; this shows
  // that they did not.
  EXPECT_GT(before, At(32767, 12, 31));
}

// Runs a test in a local zone that the C library reads from TZ, and restores the zone after.
class LocalZone : public testing::Test {
 protected:
  void Use(const char* zone) {
    setenv("TZ", zone, 1);
    // The C library's zone data follows a changed TZ only once tzset has run.
    tzset();
  }
  void SetUp() override {
    // Copies the text, since a later setenv may invalidate the pointer. An empty optional means
    // that TZ was not set at all, which TearDown restores by removing it.
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// In this notation the sign is reversed: "CET-1" is one hour ahead of UTC. Summer time, two hours
// ahead, runs from the last Sunday of March to the last Sunday of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr int64_t kJuly1st2020At10Utc = 1593597600;
constexpr int64_t kJanuary15th2020At11Utc = 1579086000;

TEST_F(LocalZone, TimeTIsTakenAsLocalTime) {
  Use("UTC0");
  Timestamp t;
  t.FromTimeT(0);
  EXPECT_EQ(t, At(1970, 1, 1));
  EXPECT_EQ(At(2000, 1, 1).ToTimeT(), 946684800);

  Use(kCentralEurope);
  t.FromTimeT(kJuly1st2020At10Utc);
  // 10:00 UTC plus two hours of summer time is 12:00; in January 11:00 plus one hour gives the
  // same clock time.
  EXPECT_EQ(t, At(2020, 7, 1, 12));
  t.FromTimeT(kJanuary15th2020At11Utc);
  EXPECT_EQ(t, At(2020, 1, 15, 12));
}

// The zone's rules, not a flag, say whether daylight saving applies to a local time.
TEST_F(LocalZone, LocalTimeToUtcFollowsDaylightSavingOfThatDay) {
  Use(kCentralEurope);
  EXPECT_EQ(At(2020, 7, 1, 12).ToTimeT(), kJuly1st2020At10Utc);
  EXPECT_EQ(At(2020, 1, 15, 12).ToTimeT(), kJanuary15th2020At11Utc);
  EXPECT_EQ(At(2020, 7, 1, 12).ToUtcFileTime(), At(2020, 7, 1, 10).ToFileTime());
  EXPECT_EQ(At(2020, 1, 15, 12, 0, 0, 500).ToUtcFileTime(),
            At(2020, 1, 15, 11, 0, 0, 500).ToFileTime());

  // The moment -1 (1969-12-31 23:59:59 UTC) is a moment like any other.
  EXPECT_EQ(At(1970, 1, 1, 0, 59, 59).ToUtcFileTime(), At(1969, 12, 31, 23, 59, 59).ToFileTime());

  Use("UTC0");
  EXPECT_EQ(At(2020, 7, 1, 12).ToUtcFileTime(), At(2020, 7, 1, 12).ToFileTime());
}

TEST_F(LocalZone, TimesWithoutALocalTimeGiveTheUnsetValue) {
  Use(kCentralEurope);
  Timestamp t = At(2000, 1, 1);
  // The year of this moment does not fit tm's int, so there is no local time. The old value,
  // 2000-01-01, must not survive.
  t.FromTimeT(INT64_MAX);
  EXPECT_EQ(t, Timestamp());
  // Far outside what the C library can break down, the file time is left as it is.
  EXPECT_EQ(Timestamp().ToUtcFileTime(), Timestamp().ToFileTime());
}

}  // namespace
}  // namespace hv::util
