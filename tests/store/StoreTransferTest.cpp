// Emptying a store's data cache, which has no exported function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.hpp"
#include "datacache/Structure.hpp"

namespace hv::orv::test {
namespace {

class StoreTransferTest : public StoreTest {
 protected:
  static size_t InstancesOf(IStore* store, std::u16string_view entity) {
    ToStructureDa* structure = Store(store).GetDataCache();
    return structure->CollectInstances(*structure->GetEntity(entity), true).size();
  }
};

TEST_F(StoreTransferTest, DeleteAllInstancesKeepsTheEnvironmentInstanceAndTheFile) {
  std::u16string testKey;
  {
    const tInterfacePtr<IStore> store = NewStore("empty.rwf");
    const tInterfacePtr<IInstance> test = NewInstance(store.Get(), u"test");
    tInterfacePtr<IInstance>::Adopt(test->CreateChild(u"children"));
    NewInstance(store.Get(), u"unit");
    NewInstance(store.Get(), u"aoenvironment");
    testKey = KeyOf(store.Get(), test.Get());
    store->CommitTransaction();

    store->DeleteAllInstances();
    EXPECT_EQ(InstancesOf(store.Get(), u"asam_base_entity"), 1U);
    EXPECT_EQ(InstancesOf(store.Get(), u"aoenvironment"), 1U);
    EXPECT_EQ(CodeOf([&] { test->GetKey(); }), Code(Status::InstanceDeleted));
    EXPECT_TRUE(Store(store.Get()).GetDataCache()->GetModifiedInstances().empty());
    store->CommitTransaction();
  }
  const tInterfacePtr<IStore> reopened = ConnectFile(hv::test::HomePath("empty.rwf"), 0);
  EXPECT_TRUE(Finds(reopened.Get(), testKey)) << "the file is not emptied";
  EXPECT_EQ(InstancesOf(reopened.Get(), u"asam_base_entity"), 4U);

  EXPECT_EQ(CodeOf([&] { reopened->DeleteAllInstances(); }), Code(Status::StoreReadOnly));
  EXPECT_EQ(InstancesOf(reopened.Get(), u"asam_base_entity"), 4U);
}

}  // namespace
}  // namespace hv::orv::test
