/*
 * Checks the allocation functions in their throwing and NoThrow forms, using the platform's
 * FailAllocation to make a chosen allocation fail. An armed failure stays pending until an
 * allocation uses it up, so each test must consume or clear what it arms, or a later allocation
 * would fail instead.
 */
#include "tfx/TaskMemory.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/TaskMemory.hpp"

namespace hv::tfx {
namespace {

TEST(TaskMemory, AllocateAndReallocateKeepContent) {
  auto* block = static_cast<char*>(Allocate(4));
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(Reallocate(block, 1000));
  EXPECT_STREQ(block, "abc");
  block = static_cast<char*>(ReallocateNoThrow(block, 2));
  // Only two bytes remain and the NUL is cut off, so the content can't be compared as a C string.
  EXPECT_EQ(std::memcmp(block, "ab", 2), 0);
  EXPECT_EQ(Reallocate(block, 0), nullptr);  // frees
  Free(nullptr);
  void* zero = Allocate(0);
  EXPECT_NE(zero, nullptr);
  Free(zero);
}

TEST(TaskMemory, ExhaustionThrowsBadAllocation) {
  platform::FailAllocation(1);
  try {
    Allocate(16);
    ADD_FAILURE() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  platform::FailAllocation(1);
  EXPECT_EQ(AllocateNoThrow(16), nullptr);

  void* block = Allocate(8);
  std::memcpy(block, "1234567", 8);
  platform::FailAllocation(1);
  EXPECT_THROW(Reallocate(block, 64), BadAllocation);
  EXPECT_STREQ(static_cast<char*>(block), "1234567");  // still there
  platform::FailAllocation(1);
  EXPECT_EQ(ReallocateNoThrow(block, 64), nullptr);
  EXPECT_FALSE(platform::AllocationFailurePending());
  Free(block);
}

TEST(TaskMemory, FailureSweepState) {
  // Counts allocations: the first succeeds, the second fails, and the third succeeds because the
  // failure is spent.
  platform::FailAllocation(2);
  EXPECT_TRUE(platform::AllocationFailurePending());
  void* first = AllocateNoThrow(1);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(AllocateNoThrow(1), nullptr);
  EXPECT_FALSE(platform::AllocationFailurePending());
  void* third = AllocateNoThrow(1);
  EXPECT_NE(third, nullptr);

  // With true the failure repeats on each allocation from the first on, until FailAllocation(0)
  // clears it.
  platform::FailAllocation(1, true);
  EXPECT_EQ(AllocateNoThrow(1), nullptr);
  EXPECT_EQ(AllocateNoThrow(1), nullptr);
  platform::FailAllocation(0);
  void* fourth = AllocateNoThrow(1);
  EXPECT_NE(fourth, nullptr);
  Free(first);
  Free(third);
  Free(fourth);
}

}  // namespace
}  // namespace hv::tfx
