// Instances, instance lists and stores in a container, each held with one reference.
#include <gtest/gtest.h>

#include <array>

#include "ContainerFixture.hpp"
#include "CountingObjects.hpp"
#include "Failure.hpp"
#include "model/InstList.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

class InterfacesTest : public ContainerTest {
 protected:
  // The container goes first: what it still holds reports to the lifetimes below.
  ~InterfacesTest() override { container.Reset(); }

  Lifetime firstLife, secondLife, storeLife;
  tInterfacePtr<CountingInstance> first =
      tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(firstLife));
  tInterfacePtr<CountingInstance> second =
      tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(secondLife));
  tInterfacePtr<CountingStore> store =
      tInterfacePtr<CountingStore>::Adopt(new CountingStore(storeLife));
};

TEST_F(InterfacesTest, TheFirstInstanceIsTakenOutOnce) {
  c.SetInstance(first.Get());
  EXPECT_EQ(c.GetType(), Code(ValueType::Instance));
  EXPECT_EQ(first->References(), 2U);

  auto taken = tInterfacePtr<IInstance>::Adopt(c.GetInstance());
  EXPECT_EQ(taken.Get(), first.Get());
  EXPECT_EQ(first->References(), 2U);  // the container's reference went with it
  EXPECT_EQ(c.GetInstance(), nullptr);
  EXPECT_EQ(c.Size(), 1U);
}

TEST_F(InterfacesTest, ReleasingTheContainerReleasesItsInstances) {
  c.SetInstance(second.Get());
  c.SetInstance(first.Get());  // replaces the one before
  EXPECT_EQ(second->References(), 1U);
  EXPECT_EQ(first->References(), 2U);
  container.Reset();
  EXPECT_EQ(first->References(), 1U);
  EXPECT_FALSE(firstLife.destroyed);
}

TEST_F(InterfacesTest, ListsGoInAndOutInOrder) {
  const std::array<IInstance*, 2> both{second.Get(), first.Get()};
  auto list = CInstList::CreateFromArray(both.data(), 2);
  c.SetInstList(list.Get());
  ASSERT_EQ(c.Size(), 2U);
  EXPECT_EQ(first->References(), 3U);  // this test, the list, the container

  auto out = tInterfacePtr<IInstList>::Adopt(c.GetInstList());
  ASSERT_EQ(out->Size(), 2U);
  auto firstOut = tInterfacePtr<IInstance>::Adopt(out->GetAt(0));
  EXPECT_EQ(firstOut.Get(), second.Get());
  EXPECT_EQ(std::distance(Own().InstancesBegin(), Own().InstancesEnd()), 2);

  // An empty list leaves an empty instance container, whatever it held.
  auto empty = CInstList::CreateEmpty();
  c.SetInstList(empty.Get());
  EXPECT_EQ(c.GetType(), Code(ValueType::Instance));
  EXPECT_EQ(c.Size(), 0U);
  EXPECT_EQ(tInterfacePtr<IInstList>::Adopt(c.GetInstList())->Size(), 0U);
}

TEST_F(InterfacesTest, OnlyTheLibrarysListsAreTaken) {
  EXPECT_EQ(FailureOf([&] { c.SetInstList(nullptr); }),
            (Failure{Status::InvalidArgument, u"invalid parameter instlist"}));
  EXPECT_EQ(c.GetType(), 0U);
}

TEST_F(InterfacesTest, StoresAreHeldLikeInstances) {
  c.SetStore(store.Get());
  EXPECT_EQ(c.GetType(), Code(ValueType::Store));
  EXPECT_EQ(store->References(), 2U);
  auto taken = tInterfacePtr<IStore>::Adopt(c.GetStore());
  EXPECT_EQ(taken.Get(), store.Get());
  EXPECT_EQ(c.GetStore(), nullptr);
  taken.Reset();
  EXPECT_EQ(store->References(), 1U);
}

TEST_F(InterfacesTest, WrongContentIsRefusedUnchanged) {
  struct Case {
    std::function<void(IContainer&)> call;
    Failure failure;
  };
  const Case onInt32[] = {
      {[&](IContainer& k) { k.SetInstance(first.Get()); },
       {Status::ContainerTypeMismatch, u"Container does not contain instances"}},
      {[&](IContainer& k) { k.GetInstance(); },
       {Status::ContainerTypeMismatch, u"Container does not contain instances"}},
      {[&](IContainer& k) { k.GetInstList(); },
       {Status::ContainerTypeMismatch, u"Container does not contain instances"}},
      {[&](IContainer& k) { k.SetStore(store.Get()); },
       {Status::ContainerTypeMismatch, u"Container is not of correct type"}},
      {[&](IContainer& k) { k.GetStore(); },
       {Status::ContainerTypeMismatch, u"Container does not contain a store"}},
      {[&](IContainer& /*k*/) { Own().InstancesBegin(); },
       {Status::ContainerTypeMismatch, u"Container is not of correct type"}},
  };
  c.SetScalarInt32(4);
  for (const Case& k : onInt32) EXPECT_EQ(FailureOf([&] { k.call(c); }), k.failure);
  EXPECT_EQ(c.GetScalarInt32(), 4);

  c.Clear();
  c.ChangeType(Code(ValueType::Instance));
  EXPECT_EQ(FailureOf([&] { c.GetInstance(); }),
            (Failure{Status::NoData, u"GetScalar: Container is empty"}));
  EXPECT_EQ(FailureOf([&] { c.SetStore(store.Get()); }).code, Status::ContainerTypeMismatch);
  EXPECT_EQ(FailureOf([&] { c.SetInstance(nullptr); }).code, Status::InvalidArgument);
  EXPECT_EQ(first->References(), 1U);
  EXPECT_EQ(store->References(), 1U);
}

TEST_F(InterfacesTest, PersistentKeyNamesOnlyInstancesOfAStore) {
  auto node = Query<INode>(container.Get());
  c.SetInstance(first.Get());
  std::u16string key;
  EXPECT_EQ(FailureOf([&] { node->GetPersistentKey(key); }).code, Status::IllegalContent);
}

}  // namespace
}  // namespace hv::orv::test
