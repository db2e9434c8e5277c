/*
 * Checks how time patterns are split into tokens, how calendar parts are written by them and how
 * texts are read back, for the current rules and the older ones in the compatibility namespace. A
 * pattern comes either in canonical letters or in a caller's letters, which are translated first.
 * The Format helper owns the object a factory returns and turns writing and reading into plain
 * values that can be compared.
 */
#include "util/conv/TimeFormat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/conv/TimeFormatImp.hpp"

namespace hv::util::conv {
namespace {

using Tokens = std::vector<std::u16string>;

// By position these stand for year, month, day, hour, minute, second and fraction. So "mm" is the
// month and "nn" the minute here, while the canonical letters are "MM" and "mm".
constexpr const char16_t* kLetters = u"ymdhnsf";

TimeParts Parts(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                int32_t second = 0, double fraction = 0.0) {
  return {year, month, day, hour, minute, second, fraction};
}

// std::to_string prints six decimals, so fractions are compared to a millionth only.
std::string Show(const TimeParts& p) {
  return std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) +
         " " + std::to_string(p.hour) + ":" + std::to_string(p.minute) + ":" +
         std::to_string(p.second) + " +" + std::to_string(p.fraction);
}

// One time format of either generation, held for the test.
class Format {
 public:
  // Being implicit, it lets Current and Older return the factory's raw pointer directly as a
  // Format.
  Format(ITimeFormat* format) : format_(format) {}  // NOLINT: adopts the factory's reference

  // The cast throws std::bad_cast if the object has another base. The reference is good only while
  // this Format lives.
  const TimeFormatBase& Rules() const { return dynamic_cast<const TimeFormatBase&>(*format_); }

  std::u16string Write(const TimeParts& parts) const {
    // Starts with old text, so a formatter that appended instead of replacing would fail the
    // comparison.
    tfx::String out(u"old");
    format_->FormatParts(out, parts);
    return std::u16string(out.view());
  }

  TimeParts Read(std::u16string_view text) const {
    // Starts with sevens, so the zeros expected for absent fields prove that reading clears all
    // the parts first.
    TimeParts parts = Parts(7, 7, 7, 7, 7, 7, 0.7);
    format_->ParseString(parts, tfx::String(text));
    return parts;
  }

 private:
  TimeFormatPtr format_;
};

Format Current(const char16_t* canonical) { return CreateTimeFormat(tfx::String(canonical)); }
Format Older(const char16_t* canonical) {
  return compatibility::CreateTimeFormat(tfx::String(canonical));
}

TEST(TimeFormat, TranslatesTheCallersLettersAndSplitsThePattern) {
  const Format format = CreateTimeFormat(tfx::String(u"dd.mm.yyyy hh:nn:ss"), kLetters);
  EXPECT_EQ(format.Rules().Tokens(),
            (Tokens{u"DD", u".", u"MM", u".", u"YYYY", u" ", u"hh", u":", u"mm", u":", u"ss"}));
  EXPECT_FALSE(format.Rules().Packed());
  EXPECT_EQ(format.Write(Parts(2001, 2, 3, 4, 5, 6)), u"03.02.2001 04:05:06");

  // Letters beyond the set stay as they are: canonical ones act as fields.
  const Format canonical = CreateTimeFormat(tfx::String(u"D/M hhpPp"), kLetters);
  EXPECT_EQ(canonical.Rules().Tokens(), (Tokens{u"D", u"/", u"M", u" ", u"hh", u"pPp"}));
  const Format older = compatibility::CreateTimeFormat(tfx::String(u"hhpPp"), kLetters);
  // The older rules have no AM/PM marker, so each of these letters is a literal token of its own.
  EXPECT_EQ(older.Rules().Tokens(), (Tokens{u"hh", u"p", u"P", u"p"}));
}

TEST(TimeFormat, IsPackedWhenTwoFieldsMeet) {
  struct Case {
    const char16_t* pattern;
    bool current;
    bool older;
  } const cases[] = {
      {u"YYYYMMDDhhmmss", true, true}, {u"DD.MM.YYYY hh:mm:ss", false, false},
      {u"hh:mmPP", false, false},  // a marker may follow a field
      {u"PPhh:mm", true, false},       {u"hh:mm:ss.f", false, false},
  };
  for (const Case& c : cases) {
    // In "PPhh:mm" the current rules see a marker running into a field, which counts as packed. To
    // the older rules PP is plain text, so no two fields meet.
    EXPECT_EQ(Current(c.pattern).Rules().Packed(), c.current) << std::u16string(c.pattern).size();
    EXPECT_EQ(Older(c.pattern).Rules().Packed(), c.older) << std::u16string(c.pattern).size();
  }
}

TEST(TimeFormat, WritesFieldsAndTheSeparatorsBetweenThem) {
  struct Case {
    const char16_t* pattern;
    TimeParts parts;
    const char16_t* text;
  } const cases[] = {
      {u"YYYYMMDDhhmmss", Parts(2001, 2, 3, 4, 5, 6), u"20010203040506"},
      {u"(hh:mm)", Parts(0, 0, 0, 4, 5), u"04:05"},
      {u"DD.MM.YY", Parts(2001, 2, 3), u"03.02.01"},
      {u"YYYY MM", Parts(-5, -1, 0), u"00-5 4294967295"},
      {u"hh:mm PP", Parts(0, 0, 0, 0, 30), u"12:30 AM"},
      {u"hh:mm PP", Parts(0, 0, 0, 12, 0), u"12:00 PM"},
      {u"hh:mm PP", Parts(0, 0, 0, 13, 5), u"01:05 PM"},
      {u"hh pp", Parts(0, 0, 0, 11), u"11 am"},
      {u"hh pp", Parts(0, 0, 0, 23), u"11 pm"},
      {u"hh P", Parts(0, 0, 0, 4), u"04 A"},
      {u"hh PPPP", Parts(0, 0, 0, 16), u"04 P.M."},
      {u"hh pppp", Parts(0, 0, 0, 4), u"04 a.m."},
      {u"hh pP", Parts(0, 0, 0, 4), u"04 aM"},
      {u"ss.fff", Parts(0, 0, 0, 0, 0, 6, 0.25), u"06.250"},
      {u"ss.fff", Parts(0, 0, 0, 0, 0, 6, 0.0), u"06.000"},
      {u"ss.fff", Parts(0, 0, 0, 0, 0, 6, 0.1234), u"06.1234"},
      {u"ss.fff", Parts(0, 0, 0, 0, 0, 6, 0.12349), u"06.1234"},
      {u"ss.fff", Parts(0, 0, 0, 0, 0, 6, 0.99999999999), u"06.9999"},
      {u"ss.ffffffffffff", Parts(0, 0, 0, 0, 0, 6, 0.5), u"06.500000000000"},
      {u"ss.fff hh", Parts(0, 0, 0, 4, 5, 6, 0.25), u"06.250 04"},
  };
  // Text before the first field and after the last is dropped: "(hh:mm)" gives "04:05". A marker
  // switches hours to the 12-hour clock, so hour 0 becomes 12 AM and 13 becomes 01 PM. Fractions
  // are cut, not rounded, after four digits and then padded with zeros to the pattern's width:
  // with "fff", 0.12349 gives 1234 and 0.25 gives 250.
  for (const Case& c : cases) EXPECT_EQ(Current(c.pattern).Write(c.parts), c.text);
}

TEST(TimeFormat, ReadsNumbersOfAnyWidthBetweenSeparators) {
  struct Case {
    const char16_t* pattern;  // in the converter's letters
    const char16_t* text;
    TimeParts parts;
  } const cases[] = {
      {u"dd.mm.yyyy hh:nn:ss", u"3.2.2001 4:5:6", Parts(2001, 2, 3, 4, 5, 6)},
      {u"dd.mm.yyyy", u"3/2/2001", Parts(2001, 2, 3)},
      {u"yyyymmddhhnnss", u"2001020304", Parts(2001, 2, 3, 4)},
      {u"yyyymmddhhnnss", u"20010203040506789", Parts(2001, 2, 3, 4, 5, 6)},
      {u"dd.mm.yy", u"1.2.59", Parts(2059, 2, 1)},
      {u"dd.mm.yy", u"1.2.60", Parts(1960, 2, 1)},
      {u"dd.mm.yy", u"1.2.100", Parts(2000, 2, 1)},
      {u"dd.mm.yy", u"1.2.101", Parts(101, 2, 1)},
      {u"hh:nn PP", u"12:30 AM", Parts(0, 0, 0, 0, 30)},
      {u"hh:nn PP", u"01:05 pm", Parts(0, 0, 0, 13, 5)},
      {u"hh:nn PP", u"12:05 pm", Parts(0, 0, 0, 12, 5)},
      {u"hh hh", u"1 2", Parts(0, 0, 0, 3)},
      {u"ss.fff", u"06.25", Parts(0, 0, 0, 0, 0, 6, 0.25)},
      {u"dd.mm.yyyy", u"garbage", Parts(0, 0, 0)},
      {u"dd.mm.yyyy", u"99999999999.2.2001", Parts(2001, 2, 2147483647)},
      {u"yyyymmdd", u"-0010299", Parts(-1, 2, 99)},
      // A unit beyond one byte is no digit, whatever its low byte: U+0131 ends in 0x31, '1'.
      {u"yyyy", u"\u0131\u0131", Parts(0, 0, 0)},
  };
  for (const Case& c : cases) {
    // Separators in the text need not match the pattern's. With "yy", years up to 59 gain 2000 and
    // 60 to 100 gain 1900, so 100 becomes 2000 while 101 stays. A repeated field adds up, "1 2"
    // for "hh hh" giving 3, and a number too large stops at 2147483647. Ranges are not checked:
    // day 99 is kept.
    const Format format = CreateTimeFormat(tfx::String(c.pattern), kLetters);
    EXPECT_EQ(Show(format.Read(c.text)), Show(c.parts));
  }
}

TEST(TimeFormat, OlderRulesKnowNoMarkersNorTwoDigitYears) {
  const Format format =
      compatibility::CreateTimeFormat(tfx::String(u"dd.mm.yy hh:nn PP"), kLetters);
  // "yy" writes the whole year here, and PP, being text after the last field, is left out.
  EXPECT_EQ(format.Write(Parts(2001, 2, 3, 13, 5)), u"03.02.2001 13:05");
  EXPECT_EQ(Show(format.Read(u"1.2.59 1:05 PM")), Show(Parts(59, 2, 1, 1, 5)));
  // A repeated field overwrites the earlier value, where the current rules would add to 3.
  EXPECT_EQ(Show(Older(u"hh hh").Read(u"1 2")), Show(Parts(0, 0, 0, 2)));
}

TEST(TimeFormat, CountsItsReferences) {
  // Held as a raw pointer because the factory hands over one reference and the test gives it back
  // by hand. After the last Release the pointer must not be used.
  ITimeFormat* format = CreateTimeFormat(tfx::String(u"hh"));
  EXPECT_EQ(format->AddRef(), 2u);
  EXPECT_EQ(format->Release(), 1u);
  EXPECT_EQ(format->Release(), 0u);  // destroyed: the sanitizer sees a leak otherwise
}

}  // namespace
}  // namespace hv::util::conv
