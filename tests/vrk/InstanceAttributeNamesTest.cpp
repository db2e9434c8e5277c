#include "vrk/plugins/InstanceAttributeNames.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "OrvFixture.hpp"
#include "platform/TaskMemory.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"

namespace vrk::orvdoc::test {
namespace {

// The writers of both formats list an instance's instance attributes before writing them: a
// listing cut short by exhausted memory must not pass for one whose names are empty.
TEST(InstanceAttributeNamesTest, ListsInOrderAndThrowsRatherThanGiveNamesItCouldNotCopy) {
  vrkInit(0);
  {
    const StructurePtr structure = NewStructure();
    LoadModel(kBuiltInModelUri, *structure);
    ToInstDa* test = Make(*structure, u"test");
    const std::u16string longName(100, u'n');
    ASSERT_EQ(test->CreateInstanceAttribute(u"note", cValTypDa::Int8), DataCache::Err::Ok);
    ASSERT_EQ(test->CreateInstanceAttribute(longName, cValTypDa::Text), DataCache::Err::Ok);

    const std::vector<String> names = InstanceAttributeNames(*test);
    ASSERT_EQ(names.size(), 2U);
    EXPECT_EQ(names[0], u"note");
    EXPECT_EQ(names[1].view(), longName);

    // Every allocation of the listing, whichever it is, fails it.
    for (uint64_t n = 1;; ++n) {
      hv::platform::FailAllocation(n);
      std::vector<String> listed;
      bool threw = false;
      try {
        listed = InstanceAttributeNames(*test);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      const bool reached = !hv::platform::AllocationFailurePending();
      hv::platform::FailAllocation(0);
      if (!reached) {
        EXPECT_EQ(listed, names) << "no allocation failed, so the listing is whole";
        break;
      }
      EXPECT_TRUE(threw) << "allocation " << n << " failed unnoticed";
    }
  }
  vrkCleanup();
}

}  // namespace
}  // namespace vrk::orvdoc::test
