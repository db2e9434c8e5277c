/*
 * Tests a block allocator that treats sizes from kLargeBlock up differently: such blocks start on
 * a huge page boundary and are advised for huge pages. Reallocation has to keep both that rule and
 * the content when a block crosses the limit either way. The failure test uses FailAllocation,
 * whose setting outlasts single calls and is reset before the test ends.
 */
#include "platform/TaskMemory.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace hv::platform {
namespace {

bool OnHugePageBoundary(const void* p) { return reinterpret_cast<uintptr_t>(p) % kHugePage == 0; }

// The flags of the mapping that holds `p`, as /proc/self/smaps lists them ("hg": MADV_HUGEPAGE).
std::string MappingFlags(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto address = reinterpret_cast<uintptr_t>(p);
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0;
    uintptr_t to = 0;
    char dash = 0;
    std::istringstream fields(line);
    // A mapping starts with a line such as "7f00-7f80 r-xp", two hex numbers around a dash.
    // Attribute lines fail this parse: "AnonHugePages:" yields the hex digit A, but then n where
    // the dash should be.
    if (fields >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= address && address < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

TEST(PlatformTaskMemory, SmallBlocksComeFromTheHeap) {
  void* block = AllocateBlock(100);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, 100);
  block = ReallocateBlock(block, 200);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(block)[99], 1);
  FreeBlock(block);
  FreeBlock(nullptr);
  // A size of zero still gives a real block that has to be freed, so null can only mean failure.
  void* none = AllocateBlock(0);
  EXPECT_NE(none, nullptr);
  FreeBlock(none);
}

TEST(PlatformTaskMemory, LargeBlocksAreAlignedAndAdvised) {
  void* block = AllocateBlock(kLargeBlock);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(OnHugePageBoundary(block));
  // A kernel without transparent huge pages lacks this file, and the advice is then not checked.
  std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
  if (thp) {
    EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
  }
  FreeBlock(block);
  void* below = AllocateBlock(kLargeBlock - 1);
  ASSERT_NE(below, nullptr);
  FreeBlock(below);
}

TEST(PlatformTaskMemory, ReallocatingKeepsTheRuleAndTheContent) {
  auto* small = static_cast<unsigned char*>(AllocateBlock(1000));
  ASSERT_NE(small, nullptr);
  for (int i = 0; i < 1000; ++i) small[i] = static_cast<unsigned char>(i);
  // Small to large, large to larger, large to smaller-but-large, large to small.
  auto* large = static_cast<unsigned char*>(ReallocateBlock(small, kLargeBlock + 10));
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(OnHugePageBoundary(large));
  // This is the last byte of the block, so it shows whether growing and then shrinking to the same
  // size copies up to the very end.
  large[kLargeBlock + 9] = 77;
  auto* larger = static_cast<unsigned char*>(ReallocateBlock(large, 3 * kLargeBlock));
  ASSERT_NE(larger, nullptr);
  EXPECT_TRUE(OnHugePageBoundary(larger));
  EXPECT_EQ(larger[kLargeBlock + 9], 77);
  auto* shrunk = static_cast<unsigned char*>(ReallocateBlock(larger, kLargeBlock + 10));
  ASSERT_NE(shrunk, nullptr);
  EXPECT_TRUE(OnHugePageBoundary(shrunk));
  EXPECT_EQ(shrunk[kLargeBlock + 9], 77);
  auto* back = static_cast<unsigned char*>(ReallocateBlock(shrunk, 1000));
  ASSERT_NE(back, nullptr);
  // The pattern repeats every 256 bytes, so index 999 holds 231. It has passed through four
  // reallocations by now.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(back[i], static_cast<unsigned char>(i));
  FreeBlock(back);
}

TEST(PlatformTaskMemory, FailedReallocationKeepsTheBlock) {
  auto* block = static_cast<char*>(AllocateBlock(8));
  ASSERT_NE(block, nullptr);
  // Seven letters and the terminating zero fill the eight bytes exactly.
  std::memcpy(block, "content", 8);
  FailAllocation(1);
  // As with realloc, a null result leaves the old block valid and still owned by the caller.
  EXPECT_EQ(ReallocateBlock(block, kLargeBlock), nullptr);
  EXPECT_STREQ(block, "content");
  // With true the failure persists, so both calls below fail rather than just the first.
  FailAllocation(1, true);
  EXPECT_EQ(AllocateBlock(1), nullptr);
  EXPECT_EQ(ReallocateBlock(block, 16), nullptr);
  FailAllocation(0);
  FreeBlock(block);
}

}  // namespace
}  // namespace hv::platform
