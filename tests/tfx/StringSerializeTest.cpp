/*
 * Pins down the byte form of wide and narrow strings, the rule for reusing a block when reading,
 * and the behaviour on bad input or too little room. Serialize and Deserialize take a cursor by
 * reference and an end pointer, and move the cursor past what they handled, so calls can be
 * chained on one buffer. A call that throws leaves cursor, buffer and string as they were. The
 * last test checks the same contract for the WriteBytes and ReadBytes functions on plain integers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tfx/ByteBuffer.hpp"
#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/StringBase.hpp"

namespace hv::tfx {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives Serialize a buffer of exactly SerializedSize bytes. The cursor must finish at its end, so
// a size that disagrees with the bytes written fails here; the 0xAA fill makes a skipped byte
// visible in comparisons.
template <class S>
Bytes Serialized(const S& s) {
  Bytes bytes(s.SerializedSize(), 0xAA);
  uint8_t* cursor = bytes.data();
  s.Serialize(cursor, bytes.data() + bytes.size());
  EXPECT_EQ(cursor, bytes.data() + bytes.size());
  return bytes;
}

// Also demands that the whole input is consumed, so it suits only buffers holding one string and
// nothing after it.
template <class S>
S Deserialized(const Bytes& bytes) {
  S s;
  const uint8_t* cursor = bytes.data();
  s.Deserialize(cursor, bytes.data() + bytes.size());
  EXPECT_EQ(cursor, bytes.data() + bytes.size());
  return s;
}

TEST(StringSerialize, WideFormIsACountAndTheLibrarysUtf8) {
  const char16_t text[] = {u'A', 0x00E4, 0x20AC, 0xD83D, 0xDE00, 0};
  const String s(text);
  // Four bytes of count, then one for 'A', two for U+00E4, three for U+20AC and six for the
  // surrogate pair, whose halves are encoded separately as three bytes each. The count holds the
  // 12 text bytes and not its own four.
  EXPECT_EQ(s.SerializedSize(), 4u + 1 + 2 + 3 + 6);
  EXPECT_EQ(Serialized(s), (Bytes{12, 0, 0, 0, 'A', 0xC3, 0xA4, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0xBD,
                                  0xED, 0xB8, 0x80}));
  EXPECT_EQ(Serialized(String()), (Bytes{0, 0, 0, 0}));
}

TEST(StringSerialize, WideRoundTrip) {
  // A lone surrogate, an inner NUL and U+FEFF must all survive; the length 6 is passed below
  // because of the NUL.
  const char16_t lone[] = {u'x', 0xDC00, u'y', 0, u'z', 0xFEFF};
  for (const String& s :
       {String(u""), String(u"plain"), String(u"\u00E4\u20AC\U0001F600"), String(lone, 6)}) {
    EXPECT_EQ(Deserialized<String>(Serialized(s)), s);
  }
}

TEST(StringSerialize, NarrowFormIsLengthPlusOneAndANul) {
  const char text[] = {'a', 0, 'b'};
  const AnsiString s(text, 3);
  // Four bytes of count, three of text and the closing NUL, which the count includes: it reads 4
  // for three characters. An empty narrow string thus takes five bytes, an empty wide one four.
  EXPECT_EQ(s.SerializedSize(), 8u);
  EXPECT_EQ(Serialized(s), (Bytes{4, 0, 0, 0, 'a', 0, 'b', 0}));
  EXPECT_EQ(Deserialized<AnsiString>(Serialized(s)), s);
  EXPECT_EQ(Serialized(AsciiString()), (Bytes{1, 0, 0, 0, 0}));
  EXPECT_EQ(Deserialized<AsciiString>(Bytes{1, 0, 0, 0, 0}), AsciiString());
}

TEST(StringSerialize, DeserializeAppliesTheFitRule) {
  String s;
  s.append(u"abcd");  // capacity 8
  // The extra 0xEE lies after the string and must stay unread.
  const Bytes empty{0, 0, 0, 0, 0xEE};
  const uint8_t* cursor = empty.data();
  s.Deserialize(cursor, empty.data() + empty.size());
  EXPECT_EQ(cursor, empty.data() + 4);
  EXPECT_TRUE(s.empty());
  // Reading an empty text gives the block up instead of keeping capacity 8.
  EXPECT_EQ(s.capacity(), 0u);

  String into;
  into.append(u"abcd");
  const char16_t* block = into.c_str();
  const Bytes five = Serialized(String(u"12345"));
  cursor = five.data();
  into.Deserialize(cursor, five.data() + five.size());
  EXPECT_EQ(into.view(), u"12345");
  // The block is kept when the new length fits and the capacity is no more than twice that length.
  EXPECT_EQ(into.c_str(), block);  // 5 <= 8 <= 10
  EXPECT_EQ(into.capacity(), 8u);
}

TEST(StringSerialize, FailuresLeaveCursorAndStringAlone) {
  String s(u"keep");
  // The exception argument serves only to carry its type into decltype; its value is never thrown.
  const auto refuse = [&s](const Bytes& bytes, auto exception) {
    const uint8_t* cursor = bytes.data();
    EXPECT_THROW(s.Deserialize(cursor, bytes.data() + bytes.size()), decltype(exception));
    EXPECT_EQ(cursor, bytes.data());
    EXPECT_EQ(s.view(), u"keep");
  };
  refuse(Bytes{}, exception::DeserializationError());
  refuse(Bytes{1, 0, 0}, exception::DeserializationError());
  refuse(Bytes{3, 0, 0, 0, 'a', 'b'}, exception::DeserializationError());
  // In these two the count matches the bytes present, so it is the decoding that fails: first on
  // an overlong NUL, then on a three-byte sequence that the count cuts after two.
  refuse(Bytes{2, 0, 0, 0, 0xC0, 0x80}, exception::InvalidSequence());
  refuse(Bytes{2, 0, 0, 0, 0xE2, 0x82}, exception::InvalidSequence());

  AnsiString narrow("keep");
  const auto refuseNarrow = [&narrow](const Bytes& bytes) {
    const uint8_t* cursor = bytes.data();
    EXPECT_THROW(narrow.Deserialize(cursor, bytes.data() + bytes.size()),
                 exception::DeserializationError);
    EXPECT_EQ(cursor, bytes.data());
    EXPECT_EQ(narrow.view(), "keep");
  };
  refuseNarrow(Bytes{2, 0, 0, 0, 'a', 'b'});  // the last byte is no NUL
  refuseNarrow(Bytes{0, 0, 0, 0});            // not even the NUL
  refuseNarrow(Bytes{3, 0, 0, 0, 'a', 0});    // fewer bytes than the count
  refuseNarrow(Bytes{1, 0});
}

TEST(StringSerialize, TooSmallABufferIsRefusedBeforeWriting) {
  // Needs 4 + 2 + 1 + 1 = 8 bytes and gets 7. The buffer must stay all 0xAA, so not even the count
  // may be written before the room is checked.
  const String s(u"\u00E4bc");
  Bytes buffer(s.SerializedSize() - 1, 0xAA);
  uint8_t* cursor = buffer.data();
  EXPECT_THROW(s.Serialize(cursor, buffer.data() + buffer.size()), exception::BufferOverflow);
  EXPECT_EQ(cursor, buffer.data());
  EXPECT_EQ(buffer, Bytes(buffer.size(), 0xAA));

  const AnsiString narrow("abc");
  Bytes small(narrow.SerializedSize() - 1, 0xAA);
  cursor = small.data();
  EXPECT_THROW(narrow.Serialize(cursor, small.data() + small.size()), exception::BufferOverflow);
  EXPECT_EQ(cursor, small.data());
  EXPECT_EQ(small, Bytes(small.size(), 0xAA));
}

// Fault mended: a text whose bytes exceed the form's 32-bit count is refused before anything is
// written, as a buffer too small would be. 0x55555555 units of three bytes are 0xFFFFFFFF bytes.
TEST(StringSerialize, TooLongATextIsRefusedBeforeWriting) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "scanning 2.8 GB under ThreadSanitizer takes minutes, and no thread is involved";
#endif
  const String huge(0x55555555, u'\u20AC');
  // Only whole units are counted: 0x55555553 units of three bytes make 0xFFFFFFF9, and one more
  // would pass the bound. Adding the four count bytes still fits in 32 bits.
  EXPECT_EQ(huge.SerializedSize(), 4u + 0xFFFFFFF9u);  // the count bounded at 0xFFFFFFFB
  Bytes buffer(16, 0xAA);
  uint8_t* cursor = buffer.data();
  EXPECT_THROW(huge.Serialize(cursor, buffer.data() + buffer.size()), exception::BufferOverflow);
  EXPECT_EQ(cursor, buffer.data());
  EXPECT_EQ(buffer, Bytes(16, 0xAA));
}

TEST(StringSerialize, WritesAfterWhatIsThere) {
  Bytes buffer(32, 0);
  uint8_t* cursor = buffer.data();
  const uint8_t* end = buffer.data() + buffer.size();
  String(u"ab").Serialize(cursor, end);
  AnsiString("cd").Serialize(cursor, end);
  // Wide "ab" takes 4 + 2 bytes, narrow "cd" 4 + 2 + 1 for its NUL.
  EXPECT_EQ(cursor - buffer.data(), 6 + 7);
  const uint8_t* reader = buffer.data();
  String first;
  AnsiString second;
  // The bytes carry no mark of their type, so strings must be read back in the order and with the
  // types they were written.
  first.Deserialize(reader, end);
  second.Deserialize(reader, end);
  EXPECT_EQ(first.view(), u"ab");
  EXPECT_EQ(second.view(), "cd");
}

TEST(ByteBuffer, ValuesAndFailures) {
  // Six bytes take the four-byte and the one-byte value and leave one over, so the next four-byte
  // write meets a buffer that is short but not full. That last byte must stay 0: no partial write.
  std::array<uint8_t, 6> buffer{};
  uint8_t* cursor = buffer.data();
  const uint8_t* end = buffer.data() + buffer.size();
  WriteBytes(cursor, end, uint32_t{0x04030201});
  WriteBytes(cursor, end, uint8_t{5});
  EXPECT_THROW(WriteBytes(cursor, end, uint32_t{1}), exception::BufferOverflow);
  EXPECT_EQ(cursor, buffer.data() + 5);
  EXPECT_EQ(buffer, (std::array<uint8_t, 6>{1, 2, 3, 4, 5, 0}));

  const uint8_t* reader = buffer.data();
  uint32_t value = 0;
  uint8_t byte = 0;
  ReadBytes(reader, end, value);
  ReadBytes(reader, end, byte);
  EXPECT_EQ(value, 0x04030201u);
  EXPECT_EQ(byte, 5);
  try {
    ReadBytes(reader, end, value);
    ADD_FAILURE() << "no exception";
  } catch (const exception::DeserializationError& e) {
    EXPECT_EQ(e.line(), 0u);  // the buffer functions record no location
    EXPECT_EQ(e.file(), nullptr);
  }
  EXPECT_EQ(reader, buffer.data() + 5);
}

}  // namespace
}  // namespace hv::tfx
