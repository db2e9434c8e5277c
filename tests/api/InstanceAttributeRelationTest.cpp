// The relation that carries an instance's instance attributes holds no references, whatever its
// name, through every call that writes one: no file could keep them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "api/ApiFixture.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

/// A model whose instance-attribute relation has a name of its own; it plays the base model's
/// relation by its base name.
constexpr std::string_view kRenamedModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <model>
    <entity name="asam_base_entity">
      <id name="id" base="id"/>
      <attribute name="name" base="name" type="String"/>
      <relation name="extras" base="instance_attributes" to="asam_base_entity" list="yes"/>
    </entity>
    <entity name="part" supertype="asam_base_entity"/>
  </model>
</orv>
)";

/// One way of writing a reference from `owner` to `target` through `relation`.
struct Route {
  const char* name;
  std::function<void(orvInstance owner, orvString relation, orvInstance target, int32_t&)> write;
};

const Route kRoutes[] = {
    {"SetInstList",
     [](orvInstance owner, orvString relation, orvInstance target, int32_t& status) {
       const Held<orvInstList> list(orvCreateInstList(&status));
       orvInstListPushBack(list, target, &status);
       orvNodeSetInstList(owner, relation, list, &status);
     }},
    {"SetInstance", [](orvInstance owner, orvString relation, orvInstance target,
                       int32_t& status) { orvNodeSetInstance(owner, relation, target, &status); }},
    {"AddChild", [](orvInstance owner, orvString relation, orvInstance target,
                    int32_t& status) { orvInstanceAddChild(owner, relation, target, &status); }},
    {"AddChildAt",
     [](orvInstance owner, orvString relation, orvInstance target, int32_t& status) {
       orvInstanceAddChildAt(owner, relation, target, 0, &status);
     }},
    {"CreateChild",
     [](orvInstance owner, orvString relation, orvInstance, int32_t& status) {
       orvRelease(orvInstanceCreateChild(owner, relation, &status));
     }},
};

struct Case {
  const char* name;
  const char* file;
  const char16_t* type;
  bool renamed;  // of the model above, else of the built-in model
};

class InstanceAttributeRelationTest : public LibraryTest,
                                      public testing::WithParamInterface<Case> {};

// Each route on a new instance of a new store: the write fails, and the committed file opens
// again.
TEST_P(InstanceAttributeRelationTest, HoldsNoReferences) {
  const Case& c = GetParam();
  hv::test::WriteFile("renamed.xml", kRenamedModel);
  const std::u16string model =
      c.renamed ? u"<model>" + hv::test::HomePath("renamed.xml") + u"</model>" : u"";
  const char16_t* entity = c.renamed ? u"part" : u"test";
  const Text relation(c.renamed ? u"extras" : u"instance_attributes");
  const std::u16string path = hv::test::HomePath(c.file);
  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.name);
    int32_t status = 0;
    {
      constexpr uint32_t kNewStore = 3;
      const Held<orvStore> store(orvEnvironmentConnectFile(
          Environment(), Text(path), Text(c.type), kNewStore, Text(model), nullptr, &status));
      const Held<orvInstance> owner(
          orvStoreCreateInstanceByEntityName(store, Text(entity), &status));
      const Held<orvInstance> target(
          orvStoreCreateInstanceByEntityName(store, Text(entity), &status));
      ASSERT_EQ(status, 0);
      route.write(owner, relation, target, status);
      EXPECT_LT(status, 0) << "a reference was written";
      status = 0;
      const Held<orvInstList> all(orvNodeGetInstList(store, Text(u"/#asam_base_entity"), &status));
      EXPECT_EQ(orvInstListSize(all, &status), 2U) << "the failed write made an instance";
      orvStoreCommitTransaction(store, &status);
      ASSERT_EQ(status, 0);
    }
    const Held<orvStore> again(orvEnvironmentConnectFile(Environment(), Text(path), Text(c.type), 0,
                                                         Text(u""), nullptr, &status));
    EXPECT_EQ(status, 0) << "the committed file is refused";
  }
}

INSTANTIATE_TEST_SUITE_P(, InstanceAttributeRelationTest,
                         testing::Values(Case{"RenamedOrv", "renamed.orv", u"ORV", true},
                                         Case{"RenamedRwf", "renamed.rwf", u"RWF", true},
                                         Case{"BuiltInOrv", "built-in.orv", u"ORV", false},
                                         Case{"BuiltInRwf", "built-in.rwf", u"RWF", false}),
                         [](const testing::TestParamInfo<Case>& c) {
                           return std::string(c.param.name);
                         });

}  // namespace
}  // namespace hv::orv::test
