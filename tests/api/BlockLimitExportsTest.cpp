// Results that no container can hold, a block of 4 GiB or more, asked for as a C client asks:
// each is refused with the status of its request before anything is allocated, never as
// exhausted memory. 2^27 bytes become 4 GiB of texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

constexpr uint32_t kBytes = uint32_t{1} << 27;

class BlockLimitExportsTest : public LibraryTest {
 protected:
  Held<orvContainer> Bytes() {
    const std::vector<uint8_t> bytes(kBytes, 7);
    Held<orvContainer> container(orvCreateContainer(&status_));
    orvContainerSetArrayUInt8(container, bytes.data(), kBytes, &status_);
    EXPECT_EQ(status_, 0);
    return container;
  }

  int32_t status_ = 0;
};

TEST_F(BlockLimitExportsTest, AConversionIntoTooLargeABlockIsRefused) {
  const Held<orvContainer> bytes = Bytes();
  orvContainerChangeType(bytes, ORV_TYPE_STRING, &status_);
  EXPECT_EQ(status_, ORV_STATUS_CONTAINER_CONVERSION_FAILED);
  status_ = 0;
  EXPECT_EQ(orvContainerGetType(bytes, &status_), static_cast<uint32_t>(ORV_TYPE_UINT8));
  EXPECT_EQ(orvContainerSize(bytes, &status_), kBytes) << "the values are left as they were";
}

TEST_F(BlockLimitExportsTest, AChannelReadIntoTooLargeABlockIsRefused) {
  const Held<orvStore> store = NewRwfStore("limit.rwf", status_);
  const Held<orvInstance> measurement(
      orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status_));
  const Held<orvMatrix> matrix(orvInstanceGetTypedMatrix(measurement, 3, &status_));
  const Held<orvInstance> channel(
      orvMatrixCreateChannel(matrix, Text(u"bytes"), ORV_TYPE_UINT8, &status_));
  const Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status_));
  orvBulkSetValues(bulk, Bytes(), &status_);
  ASSERT_EQ(status_, 0);

  orvBulkSetRetrievalType(bulk, ORV_TYPE_STRING, &status_);
  const Held<orvContainer> texts(orvBulkGetValues(bulk, &status_));
  EXPECT_EQ(status_, ORV_STATUS_BULK_READ_FAILED);
  EXPECT_EQ(texts.Get(), nullptr);
  status_ = 0;
  const Held<orvContainer> some(orvBulkGetValuesSubset(bulk, kBytes - 2, 2, &status_));
  ASSERT_EQ(status_, 0);
  const orvString last = orvContainerGetStringByIndex(some, 1, &status_);
  EXPECT_EQ(std::u16string(orvStringCStrW(last, &status_)), u"7");
}

}  // namespace
}  // namespace hv::orv::test
