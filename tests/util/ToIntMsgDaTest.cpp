/*
 * Checks a message object that holds a numeric code and a UTF-16 text. SetLocation sets the code
 * and starts the text with a source position, the << operators append numbers and texts behind it,
 * and Clear empties both. Comparing a message with a number looks at the code.
 */
#include "util/ToIntMsgDa.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace DataCache {
namespace {

std::u16string TextOf(const ToIntMsgDa& message) {
  // Keeps the String alive while its view is copied into the result.
  const hv::tfx::String text = message.GetText();
  return std::u16string(text.view());
}

TEST(ToIntMsgDa, StartsWithoutCodeOrText) {
  const ToIntMsgDa message;
  EXPECT_EQ(message.GetCode(), 0u);
  EXPECT_EQ(TextOf(message), u"");
  EXPECT_EQ(TextOf(ToIntMsgDa(4)), u"");
  EXPECT_EQ(ToIntMsgDa(4).GetCode(), 4u);
}

TEST(ToIntMsgDa, SetLocationWritesTheBaseNameLineAndCode) {
  struct Case {
    const char* file;
    uint32_t line;
    uint32_t code;
    std::u16string_view expected;
  };
  // The name starts after the last slash of either kind and ends at its last dot, so a.b.c gives
  // a.b and .ext gives nothing. Line and code are printed as signed 32-bit numbers, 0xFFFFFFFF as
  // -1, although GetCode returns the code unsigned. The last path is split into two literals
  // because \x9F would otherwise take the following e as another hex digit.
  const Case cases[] = {
      {"c:\\work\\io\\Reader.src", 120, 7, u"Reader(120): ERROR(7): "},
      {nullptr, 5, 0xFFFFFFFF, u"(5): ERROR(-1): "},
      {"x/y.z/name", 1, 2, u"name(1): ERROR(2): "},
      {"a.b.c", 1, 2, u"a.b(1): ERROR(2): "},
      {".ext", 1, 2, u"(1): ERROR(2): "},
      {"src/store/", 1, 2, u"(1): ERROR(2): "},
      {"mixed/dir\\file.cpp", 0x80000000, 0, u"file(-2147483648): ERROR(0): "},
      {"src/Gr\xC3\xBC\xC3\x9F"
       "e.cpp",
       9, 3, u"Grüße(9): ERROR(3): "},
  };
  for (const Case& c : cases) {
    ToIntMsgDa message;
    message.SetLocation(c.file, c.line, c.code);
    EXPECT_EQ(TextOf(message), c.expected) << (c.file ? c.file : "null");
    EXPECT_EQ(message.GetCode(), c.code);
  }
}

TEST(ToIntMsgDa, SetLocationReplacesWhatWasWritten) {
  ToIntMsgDa message(3, u"old text");
  message.SetLocation("f.c", 1, 9);
  message << u"new";
  EXPECT_EQ(TextOf(message), u"f(1): ERROR(9): new");
  EXPECT_EQ(message.GetCode(), 9u);
}

TEST(ToIntMsgDa, AppendsIntegersInDecimal) {
  ToIntMsgDa message;
  // int8_t and uint8_t are character types in C++, yet must be written as numbers. The smallest
  // signed values are edge cases because their magnitude does not fit their own type.
  message << int8_t{-1} << u" " << uint8_t{255} << u" " << int16_t{-32768} << u" "
          << uint16_t{65535} << u" " << std::numeric_limits<int32_t>::min() << u" "
          << uint32_t{4294967295} << u" " << std::numeric_limits<int64_t>::min() << u" "
          << std::numeric_limits<uint64_t>::max() << u" " << 0;
  EXPECT_EQ(TextOf(message),
            u"-1 255 -32768 65535 -2147483648 4294967295 -9223372036854775808 "
            u"18446744073709551615 0");
}

TEST(ToIntMsgDa, AppendsFloatingPointAsCsPercentG) {
  ToIntMsgDa message;
  message << 0.5 << u" " << 0.1f << u" " << 1e20 << u" " << -0.0 << u" "
          << std::numeric_limits<double>::infinity();
  EXPECT_EQ(TextOf(message), u"0.5 0.1 1e+20 -0 inf");

  // The rounding and the switch between the two notations, against the C library itself.
  const double values[] = {123456789.0, 999999.5,       9.9999995,     0.0001,
                           0.00001,     0.000099999995, 1.0 / 3.0,     -2.2250738585072014e-308,
                           100000.0,    1000000.0,      6.02214076e23, 5e-324};
  // %g keeps six significant digits and picks the notation after rounding: 999999.5 becomes 1e+06,
  // while 0.000099999995 becomes 0.0001.
  for (const double value : values) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%g", value);
    ToIntMsgDa one;
    one << value;
    // These results are plain ASCII, so widening them character by character gives the UTF-16
    // text.
    const std::string digits(expected);
    EXPECT_EQ(TextOf(one), std::u16string(digits.begin(), digits.end())) << expected;
  }
}

TEST(ToIntMsgDa, AppendsTexts) {
  ToIntMsgDa message;
  // A null pointer of either width appends nothing. Narrow text is read as UTF-8, so the bytes C2
  // B5 become the single character µ.
  const char16_t* noWide = nullptr;
  const char* noNarrow = nullptr;
  message << hv::tfx::String(u"wide ") << u"pointer " << noWide << "narrow \xC2\xB5" << noNarrow;
  EXPECT_EQ(TextOf(message), u"wide pointer narrow µ");
}

TEST(ToIntMsgDa, CopiesAreIndependent) {
  ToIntMsgDa original(7, u"text");
  ToIntMsgDa copy(original);
  copy << u" more";
  ToIntMsgDa assigned;
  assigned = original;
  assigned.SetCode(8);
  // The object is assigned to itself through this reference and must still hold its text
  // afterwards.
  const ToIntMsgDa& itself = original;
  original = itself;

  EXPECT_EQ(TextOf(original), u"text");
  EXPECT_EQ(TextOf(copy), u"text more");
  EXPECT_EQ(TextOf(assigned), u"text");
  EXPECT_TRUE(original == 7u && 7u == original && original != 8u && 8u != original);
  EXPECT_TRUE(assigned == 8u);
}

TEST(ToIntMsgDa, ClearRemovesCodeAndText) {
  ToIntMsgDa message(5, u"some text");
  message.Clear();
  EXPECT_EQ(message.GetCode(), 0u);
  EXPECT_EQ(TextOf(message), u"");
  // A cleared message can be used again, and the text starts anew.
  message << 1;
  EXPECT_EQ(TextOf(message), u"1");
}

}  // namespace
}  // namespace DataCache
