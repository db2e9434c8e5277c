/*
 * Checks the conversion between UTF-16 units and the library's form of UTF-8, in which each unit
 * is encoded by itself. A surrogate pair therefore becomes two three-byte sequences, lone
 * surrogates are accepted, and four-byte sequences are refused. Encode and Decode pair each
 * conversion with the matching length function, since the returned arrays don't carry their size.
 */
#include "tfx/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tfx/Exception.hpp"

namespace hv::tfx {
namespace {

using Bytes = std::vector<uint8_t>;

// The size comes from Utf8CharCount on the same bytes, so count and conversion must agree;
// embedded NULs are kept.
std::u16string Decode(const Bytes& bytes) {
  const auto n = static_cast<uint32_t>(bytes.size());
  const std::unique_ptr<char16_t[]> wide = Utf8ToWide(bytes.data(), n);
  return {wide.get(), Utf8CharCount(bytes.data(), n)};
}

Bytes Encode(const std::u16string& text) {
  const std::unique_ptr<char[]> bytes = WideToUtf8(text.data(), text.data() + text.size());
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.get());
  return {p, p + Utf8Length(text.data(), text.data() + text.size())};
}

TEST(Utf8, EncodesEachUnitInOneToThreeBytes) {
  EXPECT_EQ(Encode(u"A"), (Bytes{0x41}));
  EXPECT_EQ(Encode(u"\u00E4"), (Bytes{0xC3, 0xA4}));
  EXPECT_EQ(Encode(u"\u07FF"), (Bytes{0xDF, 0xBF}));
  EXPECT_EQ(Encode(u"\u0800"), (Bytes{0xE0, 0xA0, 0x80}));
  // 0x20AC splits into the bits 0010, 000010 and 101100, which give E2, 82 and AC.
  EXPECT_EQ(Encode(u"\u20AC"), (Bytes{0xE2, 0x82, 0xAC}));
  EXPECT_EQ(Encode(u"\U0001F600"), (Bytes{0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
  EXPECT_EQ(Encode(u"\uFEFF"), (Bytes{0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(Encode(std::u16string(1, 0xDC00)), (Bytes{0xED, 0xB0, 0x80}));
  EXPECT_EQ(Encode(std::u16string(1, u'\0')), (Bytes{0}));
  // A null text yields an allocated empty string, not a null pointer.
  const std::unique_ptr<char[]> none = WideToUtf8(nullptr);
  EXPECT_EQ(none[0], '\0');
  EXPECT_STREQ(WideToUtf8(u"\u00E4x").get(), "\xC3\xA4x");
}

TEST(Utf8, LengthWithABound) {
  const std::u16string text = u"a\u00E4\u20AC";  // 1 + 2 + 3
  const char16_t* first = text.data();
  const char16_t* last = first + text.size();
  EXPECT_EQ(Utf8Length(first, last), 6u);
  EXPECT_EQ(Utf8Length(first, last, 6), 6u);
  // The bound never splits a character: 1 + 2 = 3 fits into 5, but the euro sign would make 6, so
  // the result is 3. With a bound of 2 the count stops after 'a'.
  EXPECT_EQ(Utf8Length(first, last, 5), 3u);
  EXPECT_EQ(Utf8Length(first, last, 2), 1u);
  EXPECT_EQ(Utf8Length(first, last, 0), 0u);
  EXPECT_EQ(Utf8Length(u"\u00E4\u00E4"), 4u);
  EXPECT_EQ(Utf8Length(u"\u00E4\u00E4", 3), 2u);
  EXPECT_EQ(Utf8Length(static_cast<const char16_t*>(nullptr)), 0u);
}

TEST(Utf8, Accepts) {
  struct Case {
    Bytes bytes;
    std::u16string units;
  };
  const Case cases[] = {
      {{0xC3, 0xA4}, u"\u00E4"},
      {{0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"\U0001F600"},
      {{0xEF, 0xBB, 0xBF, 0x41},
       u"\uFEFF"
       u"A"},  // a byte-order mark is a character
      {{0xE0, 0xA0, 0x80}, u"\u0800"},
      {{0xED, 0x9F, 0xBF}, u"\uD7FF"},
      {{0xC2, 0x80}, u"\u0080"},
      {{0xEF, 0xBF, 0xBF}, u"\uFFFF"},
      {{0x41, 0x00, 0x42}, std::u16string(u"A\0B", 3)},
      {{}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.units);
  EXPECT_EQ(Utf8CharCount(Bytes{0x41, 0x00, 0x42}.data(), 3), 3u);
  // A null pointer counts as an empty text whatever length comes with it.
  EXPECT_EQ(Utf8CharCount(nullptr, 5), 0u);
  EXPECT_EQ(Utf8ToWide(nullptr, 3)[0], u'\0');
}

TEST(Utf8, Refuses) {
  const Bytes cases[] = {
      {0xC0, 0x80},              // overlong NUL
      {0xC1, 0xBF},              // overlong
      {0xE0, 0x80, 0x80},        // overlong
      {0xE0, 0x9F, 0xBF},        // overlong
      {0xF0, 0x9F, 0x98, 0x80},  // four bytes
      {0xF8, 0x88, 0x80, 0x80, 0x80},
      {0xFF},
      {0x80},  // a lone tail byte
      {0xBF, 0x41},
      {0xE2, 0x82},  // cut short
      {0xC3},
      {0xC3, 0x41},  // no tail byte
      {0xE2, 0x41, 0x82},
      {0xE2, 0x82, 0x41},
      {0x41, 0xC3},
  };
  for (const Bytes& bytes : cases) {
    const auto n = static_cast<uint32_t>(bytes.size());
    // Counting and converting must both refuse each input, so a caller that only counts also
    // learns of bad bytes.
    EXPECT_THROW(Utf8CharCount(bytes.data(), n), exception::InvalidSequence);
    EXPECT_THROW(Utf8ToWide(bytes.data(), n), exception::InvalidSequence);
  }
  try {
    Utf8CharCount(Bytes{0x80}.data(), 1);
  } catch (const exception::InvalidSequence& e) {
    EXPECT_STREQ(e.what(), "Invalid UTF8 encoding sequence");
    EXPECT_EQ(e.code(), 0x8abc7030u);
    EXPECT_NE(e.line(), 0u);
  }
}

TEST(Utf8, DecodeOneCharacter) {
  const Bytes bytes{0xE2, 0x82, 0xAC, 0x41};
  char16_t unit = 0;
  EXPECT_EQ(DecodeUtf8Char(unit, bytes.data(), bytes.data() + 4, false), 3u);
  EXPECT_EQ(unit, 0x20AC);
  unit = 7;
  // With the last argument true the character is checked and measured but not stored, so the 7 set
  // above must survive.
  EXPECT_EQ(DecodeUtf8Char(unit, bytes.data() + 3, bytes.data() + 4, true), 1u);
  EXPECT_EQ(unit, 7);  // count only
  // The range ends after two bytes of a three-byte character, although the third does follow in
  // memory; the decoder must go by the end pointer.
  EXPECT_THROW(DecodeUtf8Char(unit, bytes.data(), bytes.data() + 2, false),
               exception::InvalidSequence);
}

TEST(Utf8, RoundTripOfEveryUnit) {
  // Covers all three lengths: 128 units of one byte, 1920 of two and 63488 of three, 194432 bytes
  // in total. The surrogates are in ascending order, so each is tested as a unit of its own.
  std::u16string all(0x10000, u'\0');
  for (uint32_t u = 0; u < 0x10000; ++u) all[u] = static_cast<char16_t>(u);
  const Bytes bytes = Encode(all);
  EXPECT_EQ(Decode(bytes), all);
}

}  // namespace
}  // namespace hv::tfx
