/*
 * Checks the answers of the memory probes: which type and count can be allocated, what a failing
 * allocation gives, and which two figures describe the heap.
 */
#include "datacache/HeapCheck.hpp"

#include <gtest/gtest.h>

#include "platform/TaskMemory.hpp"

namespace DataCache::test {
namespace {

using hv::datacache::ChannelAllocCheck;

TEST(HeapCheckTest, AnswersForTypesAndCounts) {
  struct Case {
    cValTypDa type;
    int32_t count;
    bool possible;
  };
  const Case cases[] = {
      {cValTypDa::Float64, 1000, true}, {cValTypDa::Text, 1000, true},
      {cValTypDa::Int8, 1, true},       {cValTypDa::Time, 0, true},
      {cValTypDa::Float64, -1, false},  {cValTypDa{0}, 1000, false},
      {cValTypDa::Other, 1000, false},  {cValTypDa{99}, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChannelAllocCheck(c.type, c.count), c.possible)
        << static_cast<int>(c.type) << " x " << c.count;
  }
}

TEST(HeapCheckTest, AnAllocationThatFailsIsNo) {
  // The same request is asked twice, so the different answers come from the forced failure alone.
  // The setting must be put back to 0 before the second.
  hv::platform::FailAllocation(1);
  EXPECT_FALSE(ChannelAllocCheck(cValTypDa::Float64, 1000));
  hv::platform::FailAllocation(0);
  EXPECT_TRUE(ChannelAllocCheck(cValTypDa::Float64, 1000));
}

TEST(HeapCheckTest, HeapRegionsAreTotalAndAvailableMemory) {
  hv::tfx::Vector<uint32_t> regions;
  // The 7 must be gone afterwards: a call that appended would give three elements, not two.
  regions.push_back(7);
  ASSERT_TRUE(hv::datacache::GetHeapRegions(regions));
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_GT(regions[0], 0u);
  EXPECT_LE(regions[1], regions[0]);
}

}  // namespace
}  // namespace DataCache::test
