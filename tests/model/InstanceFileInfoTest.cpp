/*
 * Checks what an instance reports about its store through IInstanceInfo: the file's path and name,
 * and whether a store-type entry is reserved. The last question depends on the store's name, the
 * instance's entity and its own name, so the cases vary these and expect an answer of 1 or 0, or a
 * refusal.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/InstanceFixture.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

using InstanceFileInfoTest = InstanceTestBase;

constexpr std::u16string_view kConfigModel = u"http://orv.example/DataModels/ORV/Config/1_0";

TEST_F(InstanceFileInfoTest, NamesTheFileOfTheStore) {
  const std::u16string path = NewPath();
  const OpenStore store = OpenFile(path, Mode::New);
  tInterfacePtr<IInstanceInfo> info = Query<IInstanceInfo>(NewInstance(store, u"test", u"t").Get());
  EXPECT_EQ(info->GetFilePath(), path);
  // The expected name is what follows the last slash, so a path ending in "/instance1.rwf" gives
  // "instance1.rwf".
  EXPECT_EQ(info->GetFileName(), path.substr(path.rfind(u'/') + 1));
}

TEST_F(InstanceFileInfoTest, ReservedStoreTypesAreKnownOnlyInTheConfigurationDatastore) {
  const OpenStore config =
      OpenFile(NewPath(), Mode::New, true, u"HV.ORV.Config.Datastore", kConfigModel);
  struct Case {
    std::u16string_view name;
    uint32_t reserved;
  };
  // The whole name must match, in any case: "ORVCONFIG64" is reserved, while the shorter "orvConf"
  // is not.
  for (const Case& c :
       {Case{u"orvConfig", 1}, Case{u"ORVCONFIG64", 1}, Case{u"vuvadozuzaz", 1},
        Case{u"VuvaDozuz", 0}, Case{u"orvConf", 0}, Case{u"RWF", 0}, Case{u"", 0}}) {
    tInterfacePtr<IInstance> entry = NewInstance(config, u"store_type", c.name);
    EXPECT_EQ(Query<IInstanceInfo>(entry.Get())->IsReservedStoreTypeEntry(), c.reserved)
        << std::string(c.name.begin(), c.name.end());
  }
  // Anything else is no store-type entry.
  tInterfacePtr<IInstance> definition = NewInstance(config, u"store", u"orvConfig");
  // The name is a reserved one, but the entity is "store", so the question is refused instead of
  // answered with 0.
  EXPECT_EQ(
      FailureOf([&] { Query<IInstanceInfo>(definition.Get())->IsReservedStoreTypeEntry(); }).code,
      Code(Status::NotImplemented));
  const OpenStore other = OpenFile(NewPath(), Mode::New, true, u"other", kConfigModel);
  // Model, entity and name are those of a reserved entry; the store's name alone makes the
  // difference.
  tInterfacePtr<IInstance> elsewhere = NewInstance(other, u"store_type", u"orvConfig");
  const Failure failure =
      FailureOf([&] { Query<IInstanceInfo>(elsewhere.Get())->IsReservedStoreTypeEntry(); });
  EXPECT_EQ(failure.code, Code(Status::NotImplemented));
  EXPECT_TRUE(EndsWith(failure.message, u"method not implemented"));
}

}  // namespace
}  // namespace hv::orv::test
