/*
 * Converts short texts between UTF-16 and UTF-8, US-ASCII and Shift-JIS and compares the exact
 * bytes and units. The helpers call the converter twice, first without a buffer to learn the
 * length, then with a buffer of just that size.
 */
#include "platform/CodePage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hv::platform {
namespace {

std::string Encode(Charset charset, std::u16string_view text) {
  const Converted size = EncodeText(charset, text, nullptr, 0);
  EXPECT_TRUE(size.ok);
  std::string bytes(size.length, '\0');
  const Converted done = EncodeText(charset, text, bytes.data(), bytes.size());
  // Both calls must report the same length, or the buffer sized by the first would not fit the
  // second.
  EXPECT_EQ(done.length, size.length);
  return bytes;
}

std::u16string Decode(Charset charset, std::string_view bytes) {
  const Converted size = DecodeText(charset, bytes, nullptr, 0);
  EXPECT_TRUE(size.ok);
  std::u16string units(size.length, u'\0');
  const Converted done = DecodeText(charset, bytes, units.data(), units.size());
  EXPECT_EQ(done.length, size.length);
  return units;
}

TEST(PlatformCodePage, RoundTrips) {
  EXPECT_EQ(Encode(Charset::Utf8, u"\u00E4\U0001F600"), "\xC3\xA4\xF0\x9F\x98\x80");
  EXPECT_EQ(Decode(Charset::Utf8, "\xC3\xA4\xF0\x9F\x98\x80"), u"\u00E4\U0001F600");
  // What the charset cannot hold is replaced, not reported: "?" when encoding, U+FFFD when
  // decoding.
  EXPECT_EQ(Encode(Charset::UsAscii, u"a\u00E4"), "a?");
  EXPECT_EQ(Decode(Charset::UsAscii, "a\x80"), u"a\uFFFD");
  EXPECT_EQ(Encode(Charset::ShiftJis, u"\u65E5"), "\x93\xFA");
  EXPECT_EQ(Decode(Charset::ShiftJis, "\x93\xFA"), u"\u65E5");
  EXPECT_EQ(Encode(Charset::Utf8, u""), "");
}

TEST(PlatformCodePage, ASmallBufferGetsAPartAndTheWholeLength) {
  char out[2] = {'#', '#'};
  const Converted part = EncodeText(Charset::Utf8, u"abc", out, 2);
  EXPECT_TRUE(part.ok);
  // The length is what the whole text needs, 3, not the 2 bytes there was room for, so a caller
  // compares it with the buffer size to notice a cut.
  EXPECT_EQ(part.length, 3u);
}

}  // namespace
}  // namespace hv::platform
