/*
 * Tests the wrapper that stands for a data cache instance: its identity, its reference count, its
 * interfaces and its hold on the store. The data cache object records its wrapper in the user
 * parameter, so wrapping it again while the wrapper is held gives the same object, and the last
 * release clears the record. The wrapper in turn holds a reference to its store, which can
 * therefore end with its last instance.
 */
#include "datacache/Instance.hpp"

#include <gtest/gtest.h>

#include <mutex>

#include "datacache/Entity.hpp"
#include "model/Instance.hpp"
#include "model/ModelFixture.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

using InstanceTest = ModelTest;

TEST_F(InstanceTest, OneWrapperPerInstanceWhileHeld) {
  const OpenStore& store = Main();
  ToInstDa* data = store.NewInstDa(u"test", u"t");
  tInterfacePtr<IInstance> first = store.Wrap(data);
  EXPECT_EQ(store.Wrap(data), first);
  EXPECT_EQ(CountOf(first.Get()), 1U);
  EXPECT_EQ(CInstance::RecordedIn(*data), first.Get());
  EXPECT_EQ(CInstance::From(first.Get())->CheckInstanceAlive(), data);

  first.Reset();
  EXPECT_EQ(data->GetUserPar(), nullptr) << "the last release clears the user parameter";
  // With the record cleared, wrapping starts over with a count of 1.
  EXPECT_EQ(CountOf(store.Wrap(data).Get()), 1U);
}

TEST_F(InstanceTest, FacesShareOneObjectAndOneCount) {
  tInterfacePtr<IInstance> instance = Main().Wrap(Main().NewInstDa(u"test"));
  tInterfacePtr<IInstanceInfo> info = Query<IInstanceInfo>(instance.Get());
  tInterfacePtr<INode> node = Query<INode>(instance.Get());
  ASSERT_TRUE(info);
  ASSERT_TRUE(node);
  // One reference each for instance, info and node, all counted on the same object.
  EXPECT_EQ(CountOf(instance.Get()), 3U);
  // The temporary gives its reference back at the end of this statement. The bare pointer is only
  // compared, and instance keeps the object alive meanwhile.
  IUnknown* identity = Query<IUnknown>(instance.Get()).Get();
  EXPECT_EQ(Query<IUnknown>(info.Get()).Get(), identity);
  EXPECT_EQ(Query<IUnknown>(node.Get()).Get(), identity);
  EXPECT_EQ(Query<IInstance>(node.Get()), instance);
  EXPECT_FALSE(Query<IEntity>(instance.Get()));
  info.Reset();
  node.Reset();
  EXPECT_EQ(CountOf(instance.Get()), 1U);
}

TEST_F(InstanceTest, HoldsItsStore) {
  const OpenStore& store = Main();
  const uint32_t before = CountOf(store.store.Get());
  tInterfacePtr<IInstance> instance = store.Wrap(store.NewInstDa(u"test"));
  EXPECT_EQ(CountOf(store.store.Get()), before + 1);
  CInstance& wrapper = *CInstance::From(instance.Get());
  EXPECT_EQ(&wrapper.GetStoreRaw(), &store.Store());
  {
    tInterfacePtr<CStore> held = wrapper.GetStorePtr();
    EXPECT_EQ(held.Get(), &store.Store());
    // One reference is the wrapper's own and one is held's; the second goes at the end of this
    // block.
    EXPECT_EQ(CountOf(store.store.Get()), before + 2);
  }
  instance.Reset();
  EXPECT_EQ(CountOf(store.store.Get()), before);
}

// The instance may hold the last reference to its store; the store then ends with the instance,
// and the lock it took is left.
TEST_F(InstanceTest, LastReleaseOfInstanceCanEndItsStore) {
  // The record is shared, so it can still be read after the store it watches has ended.
  const std::shared_ptr<StoreEnd> end = WatchStoreEnd();
  OpenStore store = Open(kOrvVersion, vrk::kBuiltInModelUri, kWatchedType);
  tInterfacePtr<IInstance> instance = store.Wrap(store.NewInstDa(u"test"));
  // This drops the test's own references. The store must live on, because the wrapper still holds
  // one.
  store = {};
  EXPECT_FALSE(end->ended);
  instance.Reset();
  EXPECT_TRUE(end->ended);
  EXPECT_FALSE(StoreLock::IsAnyHeldByCurrentThread());
}

TEST_F(InstanceTest, EvalPathIsRefused) {
  tInterfacePtr<INode> node = Query<INode>(Main().Wrap(Main().NewInstDa(u"test")).Get());
  const Failure failure = FailureOf([&] { node->EvalPath(u"name"); });
  EXPECT_EQ(failure.code, Code(Status::NotImplemented));
  EXPECT_EQ(failure.message, u"");
}

}  // namespace
}  // namespace hv::orv::test
