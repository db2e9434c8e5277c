// An instance's bulks by attribute name: which values a name leads to, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ClientVersion.hpp"
#include "model/InstanceValuesFixture.hpp"
#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;
using namespace std::string_view_literals;

// GetBulk reports a missing attribute as a failure, whereas FindBulk gives null, so tests that
// expect null call FindBulk themselves.
tInterfacePtr<IBulk> BulkOf(IInstance& instance, std::u16string_view name) {
  return tInterfacePtr<IBulk>::Adopt(instance.GetBulk(name));
}

/// A bulk's values as Float64.
std::vector<double> DoublesOf(IBulk& bulk) {
  // The values are converted to Float64 before the typed array is asked for, and the returned
  // vector copies them before the container is released.
  auto values = tInterfacePtr<IContainer>::Adopt(bulk.GetValues());
  values->ChangeType(static_cast<uint32_t>(ValueType::Float64));
  const double* first = values->GetArrayFloat64();
  return {first, first + values->Size()};
}

// Covers three kinds of name: a sequence attribute written in another case, a plain attribute of a
// unit, and an instance attribute that exists on this one unit only.
TEST_F(InstanceValuesTest, NameChoosesTheBulk) {
  const OpenStore store = OpenFile("bulks.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  PutDoubles(store, sequence, u"values", {5.0, 6.0, 7.0});
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  PutDoubles(store, unit, u"factor", {2.0});
  MakeInstAttr(store, unit, u"speed", cValTypDa::Float64);
  // MakeInstAttr leaves the attribute unset, so it needs this value before its bulk can give
  // {4.0}.
  NodeOf(store, unit)->SetScalarFloat64(u"speed", 4.0);

  EXPECT_EQ(DoublesOf(*BulkOf(*store.Wrap(sequence), u"VaLuEs")),
            (std::vector<double>{5.0, 6.0, 7.0}))
      << "an ordinary attribute outside local columns";
  EXPECT_EQ(DoublesOf(*BulkOf(*store.Wrap(unit), u"factor")), std::vector<double>{2.0});
  tInterfacePtr<IBulk> speed = BulkOf(*store.Wrap(unit), u"speed");
  EXPECT_EQ(speed->GetType(), static_cast<uint32_t>(ValueType::Float64));
  EXPECT_EQ(DoublesOf(*speed), std::vector<double>{4.0});
  // Both bulks live until the end of the comparison, so different pointers really mean different
  // objects and not one address used twice.
  EXPECT_NE(BulkOf(*store.Wrap(unit), u"factor"), BulkOf(*store.Wrap(unit), u"factor"))
      << "each call makes a bulk of its own";
}

TEST_F(InstanceValuesTest, MissingNamesGiveNoBulk) {
  const OpenStore store = OpenFile("nobulk.rwf", true);
  tInterfacePtr<IInstance> unit = store.Wrap(store.NewInstDa(u"unit", u"u"));
  for (const std::u16string_view name : {u""sv, u"no_such_name"sv}) {
    SCOPED_TRACE(Narrow(name));
    // The same missing name has two outcomes: null from FindBulk here, and AttributeNotFound with
    // the attribute and entity in the message from GetBulk below.
    EXPECT_FALSE(tInterfacePtr<IBulk>::Adopt(unit->FindBulk(name)));
    const Failure missing = FailureOf([&] { BulkOf(*unit, name); });
    EXPECT_EQ(missing.code, Code(Status::AttributeNotFound));
    EXPECT_TRUE(EndsWith(missing.message, u"Cannot create bulk: attribute " + std::u16string(name) +
                                              u" does not exist on entity unit"));
  }
}

TEST_F(InstanceValuesTest, InstanceAttributeListBulkByClient) {
  struct Case {
    uint32_t environment;
    uint32_t client;
    bool offered;
  };
  // The rows sit on both sides of two limits. In environment 1 the list is offered to client 1.2.9
  // but not to 1.3.0; for client 1.3.0 it is offered in environment 102 but not in 103.
  const std::vector<Case> cases = {
      {1, MakeVersion(1, 2, 9), true},
      {102, MakeVersion(1, 3, 0), true},
      {1, MakeVersion(1, 3, 0), false},
      {103, MakeVersion(1, 3, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.environment << " " << std::hex << c.client);
    // The file name carries environment and client, so each case creates a store file of its own.
    const OpenStore store =
        OpenFile("list" + std::to_string(c.environment) + std::to_string(c.client) + ".rwf", true,
                 false, c.environment, c.client);
    tInterfacePtr<IInstance> test = store.Wrap(store.NewInstDa(u"test", u"t"));
    // Only the outcome counts: FailureOf gives code 0 when the bulk was made, and the bulk is
    // released at once.
    const Failure result = FailureOf([&] { BulkOf(*test, u"instance_attributes"); });
    if (c.offered) {
      EXPECT_EQ(result.code, 0);
    } else {
      EXPECT_EQ(result.code, Code(Status::InvalidPath));
      EXPECT_TRUE(EndsWith(result.message,
                           u"ORV does no longer offer a bulk interface for instance attributes"));
    }
  }
}

TEST_F(InstanceValuesTest, BulkWritesSurviveCommitAndGoneInstancesHaveNone) {
  {
    const OpenStore store = OpenFile("bulkwrite.rwf", true);
    tInterfacePtr<IInstance> unit = store.Wrap(store.NewInstDa(u"unit", u"u"));
    auto value = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    value->SetScalarFloat64(3.5);
    // The bulk is a temporary that is released right after SetValues, so the value must have
    // reached the store by then for the commit to keep it.
    BulkOf(*unit, u"offset")->SetValues(value.Get());
    store.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("bulkwrite.rwf", false);
  EXPECT_EQ(NodeOf(store, Find(store, u"unit", u"u"))->GetScalarFloat64(u"offset"), 3.5);

  // The unit is created inside this step and rolled back with it, which leaves a wrapper whose
  // instance is gone.
  const uint32_t step = store.store->BeginTransaction();
  auto unit = tInterfacePtr<IInstance>::Adopt(store.store->CreateInstanceByEntityName(u"unit"));
  store.store->RollbackTransaction(step);
  // Null would mean that the attribute is missing; for a gone instance FindBulk must fail instead.
  EXPECT_EQ(FailureOf([&] { tInterfacePtr<IBulk>::Adopt(unit->FindBulk(u"factor")); }).code,
            Code(Status::InstanceDeleted));
  // The gone instance is reported ahead of the name, so the code is not AttributeNotFound.
  EXPECT_EQ(FailureOf([&] { BulkOf(*unit, u"nothing"); }).code, Code(Status::InstanceDeleted));
}

}  // namespace
}  // namespace hv::orv::test
