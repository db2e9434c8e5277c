// An instance's references by name: one instance, a relation as a list, and the instance
// attributes as pseudo-instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ClientVersion.hpp"
#include "model/InstList.hpp"
#include "model/Instance.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "model/InstanceValuesFixture.hpp"
#include "orv/IInstList.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;

/// The data-cache instances behind a list's elements, in list order.
std::vector<ToInstDa*> InstancesOf(IInstList& list) {
  std::vector<ToInstDa*> instances;
  for (uint32_t i = 0; i < list.Size(); ++i) {
    auto element = tInterfacePtr<IInstance>::Adopt(list.GetAt(i));
    instances.push_back(CInstance::From(element.Get())->CheckInstanceAlive());
  }
  return instances;
}

TEST_F(InstanceValuesTest, RelationsReadAsInstancesAndLists) {
  const OpenStore store = OpenFile("relations.rwf", true);
  ToInstDa* test = store.NewInstDa(u"test", u"t");
  ToInstDa* first = store.NewInstDa(u"measurement", u"m1");
  ToInstDa* second = store.NewInstDa(u"measurement", u"m2");
  Refer(store, test, u"children", first, 1);
  Refer(store, test, u"children", second, 2);
  tInterfacePtr<INode> node = NodeOf(store, test);

  auto children = tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"children"));
  EXPECT_EQ(InstancesOf(*children), (std::vector<ToInstDa*>{first, second}));
  auto none = tInterfacePtr<IInstList>::Adopt(
      NodeOf(store, store.NewInstDa(u"test", u"empty"))->GetInstList(u"children"));
  EXPECT_EQ(none->Size(), 0U);

  auto parent = tInterfacePtr<IInstance>::Adopt(NodeOf(store, first)->GetInstance(u"TEST"));
  EXPECT_EQ(CInstance::From(parent.Get())->CheckInstanceAlive(), test);
  const Failure unset = FailureOf([&] {
    tInterfacePtr<IInstance>::Adopt(
        NodeOf(store, store.NewInstDa(u"measurement", u"alone"))->GetInstance(u"test"));
  });
  EXPECT_EQ(unset.code, Code(Status::NoData)) << "an unset reference";
  EXPECT_TRUE(EndsWith(unset.message, u"no data available"));
  const Failure attributes = FailureOf(
      [&] { tInterfacePtr<IInstance>::Adopt(node->GetInstance(u"Instance_Attributes")); });
  EXPECT_EQ(attributes.code, Code(Status::InvalidPath));
  EXPECT_TRUE(
      EndsWith(attributes.message, u"instance attribute cannot be queried with GetInstance"));
}

TEST_F(InstanceValuesTest, InstListReplacesTheWholeRelation) {
  {
    const OpenStore store = OpenFile("setlist.rwf", true);
    ToInstDa* test = store.NewInstDa(u"test", u"t");
    Refer(store, test, u"children", store.NewInstDa(u"measurement", u"dropped"), 1);
    Refer(store, test, u"children", store.NewInstDa(u"measurement", u"dropped too"), 2);
    Refer(store, test, u"children", store.NewInstDa(u"measurement", u"and this"), 3);
    tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
    list->PushBack(store.Wrap(store.NewInstDa(u"measurement", u"first")).Get());
    list->PushBack(store.Wrap(store.NewInstDa(u"measurement", u"second")).Get());
    NodeOf(store, test)->SetInstList(u"children", list.Get());
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("setlist.rwf", false);
  tInterfacePtr<INode> node = NodeOf(reopened, Find(reopened, u"test", u"t"));
  auto children = tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"children"));
  EXPECT_EQ(InstancesOf(*children),
            (std::vector<ToInstDa*>{Find(reopened, u"measurement", u"first"),
                                    Find(reopened, u"measurement", u"second")}))
      << "the relation holds exactly the list";

  NodeOf(reopened, Find(reopened, u"test", u"t"))
      ->SetInstList(u"children", CInstList::CreateEmpty().Get());
  children = tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"children"));
  EXPECT_EQ(children->Size(), 0U) << "an empty list empties the relation";
}

TEST_F(InstanceValuesTest, InstanceAttributesAsPseudoInstancesByClient) {
  struct Case {
    uint32_t environment;
    uint32_t client;
    bool listed;
  };
  const std::vector<Case> cases = {
      {1, MakeVersion(1, 2, 9), true},
      {1, MakeVersion(1, 3, 0), false},
      {103, MakeVersion(1, 7, 1), true},
      {105, MakeVersion(1, 7, 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.environment << " " << std::hex << c.client);
    const OpenStore store =
        OpenFile("pseudo" + std::to_string(c.environment) + std::to_string(c.client) + ".rwf", true,
                 false, c.environment, c.client);
    ToInstDa* test = store.NewInstDa(u"test", u"t");
    MakeInstAttr(store, test, u"b", cValTypDa::Float64);
    MakeInstAttr(store, test, u"a", cValTypDa::Text);
    tInterfacePtr<INode> node = NodeOf(store, test);
    if (!c.listed) {
      EXPECT_EQ(FailureOf([&] {
                  tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"instance_attributes"));
                }).code,
                Code(Status::InvalidPath));
      continue;
    }
    auto list = tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"INSTANCE_ATTRIBUTES"));
    ASSERT_EQ(list->Size(), 2U);
    std::vector<std::u16string> names;
    for (uint32_t i = 0; i < 2; ++i) {
      auto element = tInterfacePtr<IInstance>::Adopt(list->GetAt(i));
      const CInstanceInstAttrib* pseudo = CInstanceInstAttrib::From(element.Get());
      ASSERT_NE(pseudo, nullptr);
      EXPECT_EQ(pseudo->GetOwningInstance().CheckInstanceAlive(), test);
      names.emplace_back(std::u16string_view(pseudo->GetAttributeName()));
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"b", u"a"})) << "in the order of making";
  }
}

}  // namespace
}  // namespace hv::orv::test
