/*
 * Checks ToConvertDa between text and numbers or times in both directions, with one value per call
 * except in the last test, which is about runs. ToText and FromText supply the type codes and a
 * count of 1, and the destination's starting content shows whether it was written. Several tests
 * set a marker or a format on the fixture's converter and then convert again, so the order of
 * statements within them matters; each test starts with a converter of its own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "util/conv/ToConvertDa.hpp"

namespace DataCache {
namespace {

using hv::tfx::String;
using hv::util::Timestamp;
using enum cValTypDa;

constexpr double kInf = std::numeric_limits<double>::infinity();

Timestamp At(int16_t year, int16_t month, int16_t day, int16_t hour = 0, int16_t minute = 0,
             int16_t second = 0, int16_t milliseconds = 0) {
  Timestamp t;
  t.Set(year, month, day, hour, minute, second, milliseconds);
  return t;
}

std::u16string Str(const String& s) { return std::u16string(s.view()); }

class ConvertText : public testing::Test {
 protected:
  // The text a value becomes, with the status of that conversion.
  template <class S>
  std::u16string ToText(S value, cErrCodeDa status = cErrCodeDa::Ok) {
    String out(u"old");
    EXPECT_EQ(converter.Convert(&out, Text, &value, CodeOf<S>(), 1), status);
    return Str(out);
  }

  // Reads a text into `out`, which keeps its value when the text is refused.
  template <class D>
  cErrCodeDa FromText(D& out, const char16_t* text) {
    const String in(text);
    return converter.Convert(&out, CodeOf<D>(), &in, Text, 1);
  }

  template <class D>
  static constexpr cValTypDa CodeOf() {
    if constexpr (std::is_same_v<D, uint8_t>) return UInt8;
    if constexpr (std::is_same_v<D, int16_t>) return Int16;
    if constexpr (std::is_same_v<D, int32_t>) return Int32;
    if constexpr (std::is_same_v<D, int64_t>) return Int64;
    if constexpr (std::is_same_v<D, uint64_t>) return UInt64;
    if constexpr (std::is_same_v<D, float>) return Float32;
    if constexpr (std::is_same_v<D, double>) return Float64;
    if constexpr (std::is_same_v<D, Timestamp>) return Time;
  }

  ToConvertDa converter;
};

TEST_F(ConvertText, ReadsDoublesLocaleFree) {
  // A leading space and a plus sign are accepted, a trailing space is not; a comma may be the
  // decimal separator and d the exponent sign. Empty text gives 0, but a text of blanks alone is
  // refused. Too large an exponent gives infinity with Ok.
  struct Case {
    const char16_t* text;
    double value;  // or the value the destination kept
    cErrCodeDa status;
  } const cases[] = {
      {u"12,5", 12.5, cErrCodeDa::Ok},
      {u"1d2", 100.0, cErrCodeDa::Ok},
      {u" +7", 7.0, cErrCodeDa::Ok},
      {u".5", 0.5, cErrCodeDa::Ok},
      {u"5.", 5.0, cErrCodeDa::Ok},
      {u"", 0.0, cErrCodeDa::Ok},
      {u"0.000123", 0.000123, cErrCodeDa::Ok},
      {u"123456789012345678", 123456789012345664.0, cErrCodeDa::Ok},
      {u"1e400", kInf, cErrCodeDa::Ok},
      {u"1e-400", 0.0, cErrCodeDa::Ok},
      {u"INF", kInf, cErrCodeDa::Ok},
      {u"-inf", -kInf, cErrCodeDa::Ok},
      {u"7 ", -3.0, cErrCodeDa::OutOfRange},
      {u"   ", -3.0, cErrCodeDa::OutOfRange},
      {u".", -3.0, cErrCodeDa::OutOfRange},
      {u"0x10", -3.0, cErrCodeDa::OutOfRange},
      {u"1e 5", -3.0, cErrCodeDa::OutOfRange},
  };
  for (const Case& c : cases) {
    double out = -3.0;
    EXPECT_EQ(FromText(out, c.text), c.status) << std::u16string(c.text).size();
    EXPECT_EQ(out, c.value);
  }
  double negativeZero = 1.0;
  // -0.0 == 0.0 holds, so only signbit shows that the sign was kept.
  EXPECT_EQ(FromText(negativeZero, u"-0"), cErrCodeDa::Ok);
  EXPECT_TRUE(std::signbit(negativeZero));
  double nan = 0.0;
  EXPECT_EQ(FromText(nan, u"nAn"), cErrCodeDa::Ok);
  EXPECT_EQ(std::bit_cast<uint64_t>(nan), 0x7FFC000000000000u);
  float floatNan = 0.0f;
  EXPECT_EQ(FromText(floatNan, u"Nan"), cErrCodeDa::Ok);
  EXPECT_EQ(std::bit_cast<uint32_t>(floatNan), 0x7FE00000u);
}

TEST_F(ConvertText, TestsTheRangeBeforeTruncating) {
  uint8_t u8 = 9;
  int16_t i16 = 9;
  int32_t i32 = 9;
  float f = 9.0f;
  EXPECT_EQ(FromText(u8, u"3.7"), cErrCodeDa::Ok);
  EXPECT_EQ(u8, 3);
  // 255.5 and -0.5 would truncate to 255 and 0, yet both are refused, and u8 keeps the 3 of the
  // read before.
  EXPECT_EQ(FromText(u8, u"255.5"), cErrCodeDa::OutOfRange);
  EXPECT_EQ(FromText(u8, u"-0.5"), cErrCodeDa::OutOfRange);
  EXPECT_EQ(u8, 3);
  EXPECT_EQ(FromText(i16, u"32767.9"), cErrCodeDa::OutOfRange);
  EXPECT_EQ(FromText(i16, u"-32768"), cErrCodeDa::Ok);
  EXPECT_EQ(i16, -32768);
  EXPECT_EQ(FromText(i32, u"1e2"), cErrCodeDa::Ok);
  EXPECT_EQ(i32, 100);
  EXPECT_EQ(FromText(i32, u"-0"), cErrCodeDa::Ok);
  EXPECT_EQ(i32, 0);
  EXPECT_EQ(FromText(i32, u"2147483648"), cErrCodeDa::OutOfRange);
  // Unlike double, float refuses a text beyond its range, about 3.4e38. A text too small for it is
  // no failure and gives 0.
  EXPECT_EQ(FromText(f, u"1e400"), cErrCodeDa::OutOfRange);
  EXPECT_EQ(FromText(f, u"3.5e38"), cErrCodeDa::OutOfRange);
  EXPECT_EQ(FromText(f, u"1e-400"), cErrCodeDa::Ok);
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(FromText(i32, std::u16string(255, u'1').c_str()), cErrCodeDa::OutOfRange);
}

TEST_F(ConvertText, ReadsMarkerTextsAsMissingValues) {
  uint8_t u8 = 9;
  // An infinity written as text means a missing value here and gives the uint8_t marker 0 with Ok,
  // whereas a double holding infinity is out of range for int32_t.
  EXPECT_EQ(FromText(u8, u"inf"), cErrCodeDa::Ok);
  EXPECT_EQ(u8, 0);
  int32_t i32 = 9;
  EXPECT_EQ(FromText(i32, u"novalue"), cErrCodeDa::Ok);
  EXPECT_EQ(i32, 1234567890);
  converter.noValueText = u"-999";
  int16_t i16 = 9;
  // -999 would fit int16_t as a number, so the result -32767 shows that the marker text takes
  // precedence over the digits. NOVALUE is still accepted beside the marker just set.
  EXPECT_EQ(FromText(i16, u"-999"), cErrCodeDa::Ok);
  EXPECT_EQ(i16, -32767);
  EXPECT_EQ(FromText(i16, u"NOVALUE"), cErrCodeDa::Ok);
  EXPECT_EQ(i16, -32767);
}

// Through a double, 9007199254740993 would lose its last digit.
TEST_F(ConvertText, ReadsWholeNumbersInto64BitsExactly) {
  struct Case {
    const char16_t* text;
    cErrCodeDa status;
    int64_t value;
  } const signedCases[] = {
      {u"9007199254740993", cErrCodeDa::Ok, 9007199254740993},
      {u" -9007199254740993", cErrCodeDa::Ok, -9007199254740993},
      {u"9223372036854775807", cErrCodeDa::Ok, INT64_MAX},
      {u"-9223372036854775808", cErrCodeDa::Ok, INT64_MIN},
      {u"+0000000000000000000000000000042", cErrCodeDa::Ok, 42},
      {u"9223372036854775808", cErrCodeDa::OutOfRange, 5},
      {u"-9223372036854775809", cErrCodeDa::OutOfRange, 5},
      {u"99999999999999999999999", cErrCodeDa::OutOfRange, 5},
      {u"1e3", cErrCodeDa::Ok, 1000},
  };
  // Refused rows expect 5, the value `out` starts with. Leading zeros do not make a number too
  // long, and 1e3, which is not plain digits, still reads as 1000.
  for (const Case& c : signedCases) {
    int64_t out = 5;
    EXPECT_EQ(FromText(out, c.text), c.status) << c.value;
    EXPECT_EQ(out, c.value);
  }
  // For uint64_t the accepted range ends at 2^63, not at UINT64_MAX: 9223372036854775808 is read
  // and the next number is refused. -0 gives 0, while -1 is refused and does not wrap.
  struct UnsignedCase {
    const char16_t* text;
    cErrCodeDa status;
    uint64_t value;
  } const unsignedCases[] = {
      {u"9007199254740993", cErrCodeDa::Ok, 9007199254740993u},
      {u"9223372036854775808", cErrCodeDa::Ok, uint64_t{1} << 63},
      {u"-0", cErrCodeDa::Ok, 0},
      {u"9223372036854775809", cErrCodeDa::OutOfRange, 5},
      {u"18446744073709551615", cErrCodeDa::OutOfRange, 5},
      {u"-1", cErrCodeDa::OutOfRange, 5},
  };
  for (const UnsignedCase& c : unsignedCases) {
    uint64_t out = 5;
    EXPECT_EQ(FromText(out, c.text), c.status) << c.value;
    EXPECT_EQ(out, c.value);
  }
}

TEST_F(ConvertText, WritesNumbersAndMarkers) {
  EXPECT_EQ(ToText(0.1), u"0.1");
  EXPECT_EQ(ToText(0.1f), u"0.1");
  EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), u"NoValue");
  EXPECT_EQ(ToText(-kInf), u"-INF");
  EXPECT_EQ(ToText(kInf), u"INF");
  EXPECT_EQ(ToText(int32_t{1234567890}), u"NoValue");
  EXPECT_EQ(ToText(int16_t{-32767}), u"-32767");
  EXPECT_EQ(ToText(uint8_t{0}), u"0");
  EXPECT_EQ(ToText(int64_t{INT64_MIN}), u"-9223372036854775808");
  EXPECT_EQ(ToText(uint64_t{UINT64_MAX}), u"18446744073709551615");
  converter.noValueDouble = 9.9e34;
  // Once another marker is set, NaN is a value again and has its own text.
  EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), u"Nan");
  EXPECT_EQ(ToText(9.9e34), u"NoValue");
}

TEST_F(ConvertText, SetFormatKeepsOnlyOneFloatingConversion) {
  EXPECT_EQ(converter.SetFormat(Float64, u"%.3f"), cErrCodeDa::Ok);
  EXPECT_EQ(ToText(0.1), u"0.100");
  // A format that is not accepted is replaced by %g, and the call still returns Ok. The caller
  // sees the replacement in the field, not in the status.
  EXPECT_EQ(converter.SetFormat(Float64, u"abc"), cErrCodeDa::Ok);
  EXPECT_EQ(Str(converter.doubleFormat), u"%g");
  EXPECT_EQ(converter.SetFormat(Float32, u"%s%n"), cErrCodeDa::Ok);
  EXPECT_EQ(Str(converter.floatFormat), u"%g");

  // A format written into the field directly is checked when it is used.
  converter.doubleFormat = u"%s";
  // In printf terms %s expects a pointer, which a double is not; the result is what %g gives.
  EXPECT_EQ(ToText(0.25), u"0.25");

  // In full, 1e30f with 500 decimals takes 31 + 1 + 500 = 532 characters; the text is cut at 399.
  // For the double below, 301 + 1 + 999 = 1301 characters are cut at 799.
  converter.floatFormat = u"%.500f";
  EXPECT_EQ(ToText(1e30f).size(), 399u);
  converter.doubleFormat = u"%.999f";
  EXPECT_EQ(ToText(1e300).size(), 799u);

  for (const int32_t type : {1, 2, 3, 4, 8, 9, 11}) {
    EXPECT_EQ(converter.SetFormat(cValTypDa(type), u"%d"), cErrCodeDa::Ok) << type;
  }
  for (const int32_t type : {0, 10, 12, 14, -1}) {
    EXPECT_EQ(converter.SetFormat(cValTypDa(type), u"%d"), cErrCodeDa::OutOfRange) << type;
  }
}

TEST_F(ConvertText, WritesAndReadsTimesByThePattern) {
  const Timestamp time = At(2001, 2, 3, 4, 5, 6, 250);
  EXPECT_EQ(ToText(time), u"20010203040506");
  EXPECT_EQ(ToText(converter.noValueTime), u"NoValue");
  EXPECT_EQ(converter.SetFormat(Time, u"dd.mm.yyyy hh:nn:ss.fff"), cErrCodeDa::Ok);
  EXPECT_EQ(ToText(time), u"03.02.2001 04:05:06.250");

  Timestamp read;
  // Reading is looser than writing: one digit does for a two-letter field, and .25 is a fraction
  // of a second, so 250 ms and not 25.
  EXPECT_EQ(FromText(read, u"3.2.2001 4:5:6.25"), cErrCodeDa::Ok);
  EXPECT_EQ(read, time);
  // Ok does not prove that a date was found: this text has none and gives the origin, 1 January of
  // year 0.
  EXPECT_EQ(FromText(read, u"garbage"), cErrCodeDa::Ok);
  EXPECT_EQ(read, At(0, 1, 1));
  EXPECT_EQ(FromText(read, u"-INF"), cErrCodeDa::Ok);
  EXPECT_EQ(read, converter.noValueTime);
}

TEST_F(ConvertText, WritesPercentCodes) {
  const Timestamp time = At(2001, 2, 3, 4, 5, 6, 250);
  // %s writes the fraction of the second, and the digit before it is the number of places, with 0
  // or no digit meaning one. %2Y keeps the last two digits of the year. The unknown codes here are
  // written without their percent sign, while an unfinished code at the end replaces the whole
  // text, the leading ab included.
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
  } const cases[] = {
      {u"%Y-%m-%d %H:%M:%S", u"2001-02-03 04:05:06"},
      {u"%2Y", u"01"},
      {u"%3s", u"250"},
      {u"%s", u"2"},
      {u"%12s", u"2s"},  // one digit at most: "%1" and the code '2'
      {u"%0s", u"2"},
      {u"%9s", u"250000000"},
      {u"%x %°", u"x °"},
      {u"%%", u"%"},
      {u"ab%", u"Format Error!"},
      {u"ab%5", u"Format Error!"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(converter.FormatTimePercent(time, c.pattern)), c.text);

  // Noon and after are PM; the dial shows 0 and 12 as they are.
  struct Hour {
    int16_t hour;
    int16_t minute;
    const char16_t* text;
  } const hours[] = {{0, 30, u"00 AM"}, {11, 59, u"11 AM"}, {12, 0, u"12 PM"}, {13, 0, u"01 PM"}};
  for (const Hour& h : hours) {
    EXPECT_EQ(Str(converter.FormatTimePercent(At(2001, 1, 1, h.hour, h.minute), u"%I %p")), h.text);
  }

  // Written through the converter, such a text is a success like any other.
  EXPECT_EQ(converter.SetFormat(Time, u"%d.%m.%Y"), cErrCodeDa::Ok);
  EXPECT_EQ(ToText(time), u"03.02.2001");
}

TEST_F(ConvertText, ConvertsEveryElementAndReportsTheLastFailure) {
  const std::vector<String> in = {u"1", u"x", u"3", u"300"};
  std::vector<uint8_t> out(4, 9);
  EXPECT_EQ(converter.Convert(out.data(), UInt8, in.data(), Text, 4), cErrCodeDa::OutOfRange);
  // The status covers the whole run and names no element. The 9s left in `out` show which texts
  // failed, and the 3 after the first failure is still converted.
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 9, 3, 9}));

  std::vector<String> copies(2);
  EXPECT_EQ(converter.Convert(copies.data(), Text, in.data(), Text, 2), cErrCodeDa::Ok);
  EXPECT_EQ(Str(copies[1]), u"x");

  // The format of a converter of its own is that of the destination type.
  const std::vector<String> dates = {u"3.2.2001", u"novalue"};
  std::vector<Timestamp> times(2);
  EXPECT_EQ(ConvertValues(times.data(), Time, dates.data(), Text, 2, u"dd.mm.yyyy"),
            cErrCodeDa::Ok);
  EXPECT_EQ(times, (std::vector<Timestamp>{At(2001, 2, 3), converter.noValueTime}));
}

}  // namespace
}  // namespace DataCache
