/*
 * Tests how a store's model finds entities: by listing, by name and from an instance. Wrappers are
 * compared by pointer, so the different ways must lead to the same object for an entity. Failed
 * lookups are told apart by their status codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "StoreFixture.hpp"
#include "datacache/Structure.hpp"
#include "orv/IEntityList.hpp"
#include "vrk/StoreFormat.hpp"

namespace hv::orv::test {
namespace {

TEST_F(StoreTest, ListsEveryEntityAsTheWrapperThatGetEntityGives) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IModel> model = tInterfacePtr<IModel>::Adopt(store->GetModel());
  const auto list = tInterfacePtr<IEntityList>::Adopt(model->ListEntities());
  ASSERT_EQ(list->Size(), Store(store.Get()).GetDataCache()->CountEntities());
  // Keeps the loop below from passing on an empty or nearly empty list.
  ASSERT_GT(list->Size(), 10U);

  for (uint32_t i = 0; i < list->Size(); ++i) {
    const auto listed = tInterfacePtr<IEntity>::Adopt(list->GetAt(i));
    const std::u16string name = NameOf(listed.Get());
    EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(model->GetEntity(name)), listed) << Narrow(name);
    EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(model->FindEntity(name)), listed) << Narrow(name);
  }
}

// Lookup ignores case, and the entity still reports its own spelling. For an unknown or empty name
// GetEntity fails with a status, whereas FindEntity returns null.
TEST_F(StoreTest, LooksEntitiesUpByApplicationName) {
  const tInterfacePtr<IModel> model = tInterfacePtr<IModel>::Adopt(NewStore()->GetModel());
  const auto channel = tInterfacePtr<IEntity>::Adopt(model->GetEntity(u"CHANNEL"));
  EXPECT_EQ(NameOf(channel.Get()), u"channel");

  for (const std::u16string_view unknown : {u"no_such_entity", u""}) {
    EXPECT_EQ(CodeOf([&] { tInterfacePtr<IEntity>::Adopt(model->GetEntity(unknown)); }),
              Code(Status::EntityNotFound));
    EXPECT_EQ(model->FindEntity(unknown), nullptr);
  }
}

TEST_F(StoreTest, KnowsTheModelsItHolds) {
  const tInterfacePtr<IModel> model = tInterfacePtr<IModel>::Adopt(NewStore()->GetModel());
  EXPECT_TRUE(model->ContainsDatamodel(vrk::kBuiltInModelUri));
  EXPECT_FALSE(model->ContainsDatamodel(u"http://orv.example/DataModels/None/1_0"));
}

TEST_F(StoreTest, GivesTheEntityOfALiveInstanceOfItsOwn) {
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IModel> model = tInterfacePtr<IModel>::Adopt(store->GetModel());
  const tInterfacePtr<IInstance> unit = NewInstance(store.Get(), u"unit");
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(model->GetEntityOfInstance(unit.Get())),
            tInterfacePtr<IEntity>::Adopt(model->GetEntity(u"unit")));

  EXPECT_EQ(CodeOf([&] { tInterfacePtr<IEntity>::Adopt(model->GetEntityOfInstance(nullptr)); }),
            Code(Status::InvalidInstance));
  {
    CStore& s = Store(store.Get());
    // The deletion runs under the store's lock, and the block ends before the model is called
    // again, so the lock is free by then.
    const std::scoped_lock lock(s.GetLock());
    s.GetPluginStore()->DeleteInstance(s.GetInstDa(unit.Get()), true, true, true);
  }
  // The wrapper outlives its instance, and the status differs from the one for a null instance.
  EXPECT_EQ(CodeOf([&] { tInterfacePtr<IEntity>::Adopt(model->GetEntityOfInstance(unit.Get())); }),
            Code(Status::InstanceDeleted));
}

}  // namespace
}  // namespace hv::orv::test
