// Base64 through the toolbox's exports: the standard's test vectors both ways, and decoding of
// malformed text, which always ends in bytes, never in a failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

class ToolboxTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    int32_t status = 0;
    toolbox_ = Held<orvToolbox>(orvEnvironmentGetToolbox(Environment(), &status));
    ASSERT_EQ(status, 0);
  }

  Held<orvContainer> UInt8Container(const Bytes& bytes) {
    int32_t status = 0;
    Held<orvContainer> container(orvCreateContainer(&status));
    orvContainerChangeType(container, ORV_TYPE_UINT8, &status);
    orvContainerSetArrayUInt8(container, bytes.data(), static_cast<uint32_t>(bytes.size()),
                              &status);
    EXPECT_EQ(status, 0);
    return container;
  }

  std::u16string Encode(const Bytes& bytes) {
    int32_t status = 0;
    const Text text = Text::Adopt(orvToolboxEncodeBase64(toolbox_, UInt8Container(bytes), &status));
    EXPECT_EQ(status, 0);
    return text.Value();
  }

  /// The decoded bytes; the container must be of UInt8 whatever the text held.
  Bytes Decode(std::u16string_view text) {
    int32_t status = 0;
    const Held<orvContainer> container(orvToolboxDecodeBase64(toolbox_, Text(text), &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(orvContainerGetType(container, &status), uint32_t{ORV_TYPE_UINT8});
    const uint32_t size = orvContainerSize(container, &status);
    const uint8_t* bytes = orvContainerGetArrayUInt8(container, &status);
    EXPECT_EQ(status, 0);
    return size == 0 ? Bytes() : Bytes(bytes, bytes + size);
  }

  Held<orvToolbox> toolbox_;
};

TEST_F(ToolboxTest, StandardVectorsBothWays) {
  const struct {
    std::string_view bytes;
    std::u16string_view text;
  } kVectors[] = {
      {"", u""},
      {"f", u"Zg=="},
      {"fo", u"Zm8="},
      {"foo", u"Zm9v"},
      {"foob", u"Zm9vYg=="},
      {"fooba", u"Zm9vYmE="},
      {"foobar", u"Zm9vYmFy"},
  };
  for (const auto& vector : kVectors) {
    EXPECT_EQ(Encode(BytesOf(vector.bytes)), vector.text) << vector.bytes;
    EXPECT_EQ(Decode(vector.text), BytesOf(vector.bytes)) << vector.bytes;
  }
}

TEST_F(ToolboxTest, EveryByteValueRoundTrips) {
  Bytes every(256);
  for (uint32_t i = 0; i < every.size(); ++i) every[i] = static_cast<uint8_t>(i);
  const std::u16string text = Encode(every);
  EXPECT_EQ(text.size(), 344u);
  EXPECT_EQ(text.substr(0, 8), u"AAECAwQF");
  EXPECT_EQ(text.substr(text.size() - 8), u"/P3+/w==");
  EXPECT_EQ(Decode(text), every);
}

TEST_F(ToolboxTest, MalformedTextGivesWhatItsWholeGroupsHold) {
  const struct {
    std::u16string_view text;
    std::string_view bytes;
  } kCases[] = {
      {u"Zm9v\r\nYmFy", "foobar"},  // line breaks
      {u" Zm 9v\tYg== ", "foob"},   // blanks and tabs
      {u"Zm*9v!YmFy", "foobar"},    // characters outside the alphabet
      {u"Zm\u00e99v", "foo"},       // beyond US-ASCII
      {u"Zm\xD800"
       u"9v",
       "foo"},             // a lone surrogate
      {u"Zg==Zm9v", "f"},  // a padded group ends the text
      {u"Zm8=Zm9v", "fo"},
      {u"Zm9vY", "foo"},  // length not a multiple of four: the rest is dropped
      {u"Zm9", ""},
      {u"Z===", ""},  // padding where data must be: no byte from six bits
      {u"====", ""},
      {u"=", ""},
      {u"!?*\r\n", ""},  // no alphabet character at all
      {u"", ""},
  };
  for (const auto& malformed : kCases) {
    const std::u16string text(malformed.text);
    EXPECT_EQ(Decode(text), BytesOf(malformed.bytes)) << std::string(text.begin(), text.end());
  }
}

TEST_F(ToolboxTest, EncodeTakesUInt8ContainersOrNull) {
  int32_t status = 0;
  EXPECT_EQ(Text::Adopt(orvToolboxEncodeBase64(toolbox_, nullptr, &status)).Value(), u"");
  EXPECT_EQ(Encode({}), u"");
  EXPECT_EQ(status, 0);

  Held<orvContainer> shorts(orvCreateContainer(&status));
  const int16_t values[] = {1, 2};
  orvContainerSetArrayInt16(shorts, values, 2, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orvToolboxEncodeBase64(toolbox_, shorts, &status), nullptr);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
}

TEST_F(ToolboxTest, DecodeRefusesANullText) {
  int32_t status = 0;
  EXPECT_EQ(orvToolboxDecodeBase64(toolbox_, nullptr, &status), nullptr);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
}

}  // namespace
}  // namespace hv::orv::test
