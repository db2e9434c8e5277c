#include "util/conv/FloatFormat.hpp"

#include <gtest/gtest.h>

#include <string>

namespace DataCache {
namespace {

std::u16string Write(std::u16string_view format, double value, uint32_t limit = 799) {
  hv::tfx::String out;
  FloatFormat(format).Write(out, value, limit);
  return std::u16string(out.view());
}

TEST(FloatFormat, WritesOneFloatingConversionWithItsLiteralText) {
  struct Case {
    const char16_t* format;
    double value;
    const char16_t* text;
  } const cases[] = {
      {u"%g", 0.1, u"0.1"},
      {u"%.3f", 0.1, u"0.100"},
      {u"%F", 2.5, u"2.500000"},
      {u"%+08.2e", 1234.5, u"+1.23e+03"},
      {u"[%-6.1f]", 2.25, u"[2.2   ]"},
      {u"%#.0f", 3.0, u"3."},
      {u"%a", 1.0, u"0x1p+0"},
      {u"%lf", 0.5, u"0.500000"},
      {u"%LG", 1e-10, u"1E-10"},
      {u"%%%g%%", 5.0, u"%5%"},
      {u"%0-+ #0-+ #g", 1.0, u"+1.00000"},
      {u"%.g µm", 26.0, u"3e+01 µm"},
      {u"%g, next", 1.5, u"1.5. next"},  // every ',' of a floating result becomes '.'
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(FloatFormat::IsValid(c.format)) << std::u16string(c.format).size();
    EXPECT_EQ(Write(c.format, c.value), c.text);
  }
}

// A client's format reaches the C formatter only when it is one floating conversion; anything
// else is written as "%g" and can neither read a missing argument nor write to memory.
TEST(FloatFormat, TakesEveryOtherFormatForTheDefault) {
  const char16_t* const hostile[] = {
      u"",        u"abc",  u"%",    u"%s",   u"%n",   u"%d",     u"%x",
      u"%*g",     u"%.*g", u"%1$g", u"%g%g", u"%g%s", u"%hg",    u"%llg",
      u"%I64g",   u"%'g",  u"%5%",  u"%5",   u"%.",   u"%1000g", u"%.1000f",
      u"%-+ #0q", u"%g %", u"%c",   u"%p",   u"%ls",  u"%zg",    u"%jg",
  };
  for (const char16_t* format : hostile) {
    EXPECT_FALSE(FloatFormat::IsValid(format)) << std::u16string(format).size();
    EXPECT_EQ(Write(format, 0.1), u"0.1");
  }
}

TEST(FloatFormat, CutsALongResultAtTheLimit) {
  const std::u16string fixed = Write(u"%.999f", 1e308);
  EXPECT_EQ(fixed.size(), 799u);
  EXPECT_EQ(fixed.substr(0, 4), u"1000");
  EXPECT_EQ(Write(u"%999.3f", 1.0, 399), std::u16string(399, u' '));
  EXPECT_EQ(Write(u"ab%gcd", 1.0, 3), u"ab1");
}

}  // namespace
}  // namespace DataCache
