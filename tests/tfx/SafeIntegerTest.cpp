#include "tfx/SafeInteger.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "tfx/Exception.hpp"
#include "tfx/NumericCast.hpp"

namespace hv::tfx {
namespace {

TEST(SafeInteger, Boundaries) {
  EXPECT_THROW(SafeInteger::Multiply(0x10000, 0x10000), exception::OutOfRange);
  EXPECT_EQ(SafeInteger::Multiply(0xFFFF, 0x10001), 0xFFFFFFFFu);
  EXPECT_EQ(SafeInteger::Multiply(0, 0xFFFFFFFF), 0u);
  EXPECT_EQ(SafeInteger::Add(0xFFFFFFFF, 0), 0xFFFFFFFFu);
  EXPECT_THROW(SafeInteger::Add(0xFFFFFFFF, 1), exception::OutOfRange);
  EXPECT_EQ(SafeInteger::Double(0x7FFFFFFF), 0xFFFFFFFEu);
  EXPECT_THROW(SafeInteger::Double(0x80000000), exception::OutOfRange);
}

TEST(SafeInteger, OperatorsAndTries) {
  SafeInteger value(3);
  value *= 5;
  value += 1;
  EXPECT_TRUE(value == 16);
  EXPECT_THROW(value *= 0x10000000, exception::OutOfRange);
  EXPECT_EQ(value.value(), 16u);

  SafeInteger tried(0x80000000);
  EXPECT_FALSE(tried.overflowed());
  EXPECT_FALSE(tried.TryDouble());
  EXPECT_TRUE(tried.overflowed());
  EXPECT_EQ(tried.value(), 0x80000000u);  // unchanged
  EXPECT_TRUE(tried.TryAdd(0x7FFFFFFF));
  EXPECT_EQ(tried.value(), 0xFFFFFFFFu);
  EXPECT_FALSE(tried.TryAdd(1));
  EXPECT_FALSE(tried.TryMultiply(2));
  EXPECT_EQ(tried.value(), 0xFFFFFFFFu);
  SafeInteger small(0x7FFFFFFF);
  EXPECT_TRUE(small.TryDouble());
  EXPECT_EQ(small.value(), 0xFFFFFFFEu);
  EXPECT_FALSE(small.overflowed());
}

TEST(SafeInteger, OverflowNamesItsUnit) {
  try {
    SafeInteger::Add(0xFFFFFFFF, 1);
    ADD_FAILURE() << "no exception";
  } catch (const exception::OutOfRange& e) {
    ASSERT_NE(e.file(), nullptr);
    EXPECT_NE(std::strstr(e.file(), "SafeInteger"), nullptr) << e.file();
    EXPECT_STREQ(e.what(), "Out of range");
  }
}

TEST(NumericCast, Boundaries) {
  EXPECT_EQ(NumericCast<uint32_t>(uint64_t{0xFFFFFFFF}), 0xFFFFFFFFu);
  EXPECT_THROW(NumericCast<uint32_t>(uint64_t{0x100000000}), exception::OutOfRange);
  EXPECT_THROW(NumericCast<uint32_t>(std::ptrdiff_t{-1}), exception::OutOfRange);
  EXPECT_EQ(NumericCast<uint32_t>(std::ptrdiff_t{0}), 0u);
  EXPECT_EQ(NumericCast<int32_t>(int64_t{0x7FFFFFFF}), 0x7FFFFFFF);
  EXPECT_THROW(NumericCast<int32_t>(int64_t{0x80000000}), exception::OutOfRange);
  EXPECT_THROW(NumericCast<int32_t>(uint32_t{0x80000000}), exception::OutOfRange);
  EXPECT_EQ(NumericCast<int32_t>(int64_t{-0x80000000LL}), INT32_MIN);
  EXPECT_THROW(NumericCast<int32_t>(int64_t{-0x80000001LL}), exception::OutOfRange);
  try {
    NumericCast<uint32_t>(-1);
  } catch (const exception::OutOfRange& e) {
    ASSERT_NE(e.file(), nullptr);
    EXPECT_NE(std::strstr(e.file(), "NumericCast"), nullptr) << e.file();
  }
}

}  // namespace
}  // namespace hv::tfx
