// An instance's typed values by name: the first value of an attribute or an instance attribute,
// what a write leaves behind, and what survives a commit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/InstanceValuesFixture.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;
using namespace std::string_literals;

/// One typed write and the read that must give it back, on one entity's attribute.
struct RoundTrip {
  const char* what;
  std::u16string_view entity;
  std::u16string_view attribute;
  std::function<void(INode&)> write;
  std::function<void(INode&)> expectRead;
};

TEST_F(InstanceValuesTest, TypedValuesSurviveCommitAndReopen) {
  const orvTime begin{0x8000000000000001ULL, -7};
  const std::u16string text = u"a\0b\u00e9"s;
  const std::vector<RoundTrip> cases = {
      {"Float64", u"unit", u"factor", [](INode& n) { n.SetScalarFloat64(u"factor", -0.0); },
       [](INode& n) { EXPECT_TRUE(std::signbit(n.GetScalarFloat64(u"factor"))); }},
      {"Float32", u"unit", u"offset", [](INode& n) { n.SetScalarFloat32(u"OFFSET", 0.25F); },
       [](INode& n) { EXPECT_EQ(n.GetScalarFloat32(u"offset"), 0.25F); }},
      {"Int64", u"submatrix", u"number_of_rows",
       [](INode& n) { n.SetScalarInt64(u"number_of_rows", (int64_t{1} << 53) + 1); },
       [](INode& n) { EXPECT_EQ(n.GetScalarInt64(u"number_of_rows"), (int64_t{1} << 53) + 1); }},
      {"Int32", u"submatrix", u"number_of_rows",
       [](INode& n) { n.SetScalarInt32(u"number_of_rows", -40000); },
       [](INode& n) { EXPECT_EQ(n.GetScalarInt32(u"number_of_rows"), -40000); }},
      {"Int16", u"local_column", u"independent",
       [](INode& n) { n.SetScalarInt16(u"independent", -3); },
       [](INode& n) { EXPECT_EQ(n.GetScalarInt16(u"independent"), -3); }},
      {"UInt8", u"local_column", u"global_flag",
       [](INode& n) { n.SetScalarUInt8(u"global_flag", 200); },
       [](INode& n) { EXPECT_EQ(n.GetScalarUInt8(u"global_flag"), 200); }},
      {"Time", u"measurement", u"measurement_begin",
       [&](INode& n) { n.SetScalarTime(u"measurement_begin", begin); },
       [&](INode& n) {
         const orvTime read = n.GetScalarTime(u"measurement_begin");
         EXPECT_EQ(read.fraction, begin.fraction);
         EXPECT_EQ(read.seconds, begin.seconds);
       }},
      {"String", u"test", u"description",
       [&](INode& n) { n.SetScalarString(u"description", text); },
       [&](INode& n) { EXPECT_EQ(n.GetScalarString(u"description"), text); }},
      {"String as Float64", u"unit", u"factor",
       [](INode& n) { n.SetScalarString(u"factor", u"2.5"); },
       [](INode& n) { EXPECT_EQ(n.GetScalarFloat64(u"factor"), 2.5); }},
  };

  {
    const OpenStore store = OpenFile("typed.rwf", true);
    for (const RoundTrip& c : cases) {
      SCOPED_TRACE(c.what);
      tInterfacePtr<INode> node = NodeOf(store, store.NewInstDa(c.entity, Widen(c.what)));
      c.write(*node);
      c.expectRead(*node);
    }
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("typed.rwf", false);
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.what);
    ToInstDa* found = Find(reopened, c.entity, Widen(c.what));
    ASSERT_NE(found, nullptr);
    c.expectRead(*NodeOf(reopened, found));
  }
}

TEST_F(InstanceValuesTest, InstanceAttributesAreReadAndWrittenByName) {
  {
    const OpenStore store = OpenFile("instattr.rwf", true);
    ToInstDa* test = store.NewInstDa(u"test", u"t");
    MakeInstAttr(store, test, u"speed", cValTypDa::Float64);
    MakeInstAttr(store, test, u"label", cValTypDa::Text);
    tInterfacePtr<INode> node = NodeOf(store, test);

    EXPECT_EQ(FailureOf([&] { node->GetScalarFloat64(u"speed"); }).code, Code(Status::NoData))
        << "an unset instance attribute";
    node->SetScalarInt32(u"speed", 12);
    EXPECT_EQ(node->GetScalarFloat64(u"speed"), 12.0);
    node->SetScalarString(u"label", u"fast");
    EXPECT_EQ(node->GetScalarString(u"label"), u"fast");
    EXPECT_EQ(FailureOf([&] { node->SetScalarString(u"speed", u"very"); }).code,
              Code(Status::IllegalConversion));
    EXPECT_EQ(node->GetScalarFloat64(u"speed"), 12.0) << "a refused write changes nothing";
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("instattr.rwf", false);
  tInterfacePtr<INode> node = NodeOf(reopened, Find(reopened, u"test", u"t"));
  EXPECT_EQ(node->GetScalarInt64(u"speed"), 12);
  EXPECT_EQ(node->GetScalarString(u"label"), u"fast");
}

TEST_F(InstanceValuesTest, ListKeepsAllValuesUntilAWriteSucceeds) {
  const OpenStore store = OpenFile("list.rwf", true);
  ToInstDa* column = store.NewInstDa(u"local_column", u"c");
  PutDoubles(store, column, u"generation_parameters", {1.0, 2.0, 3.0});
  tInterfacePtr<INode> node = NodeOf(store, column);

  EXPECT_EQ(node->GetScalarFloat64(u"generation_parameters"), 1.0);
  const Failure refused = FailureOf([&] { node->SetScalarString(u"generation_parameters", u"x"); });
  EXPECT_EQ(refused.code, Code(Status::IllegalConversion));
  EXPECT_TRUE(EndsWith(refused.message, u"illegal type conversion"));
  EXPECT_EQ(Doubles(store, column, u"generation_parameters"), (std::vector<double>{1, 2, 3}));

  node->SetScalarFloat64(u"generation_parameters", 1.5);
  EXPECT_EQ(Doubles(store, column, u"generation_parameters"), std::vector<double>{1.5});
}

TEST_F(InstanceValuesTest, MissingValuesAreNoValue) {
  const OpenStore store = OpenFile("missing.rwf", true);
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  tInterfacePtr<INode> node = NodeOf(store, unit);
  const Failure none = FailureOf([&] { node->GetScalarInt32(u"factor"); });
  EXPECT_EQ(none.code, Code(Status::NoValue)) << "an attribute without values";
  EXPECT_TRUE(EndsWith(none.message, u"no data available"));

  PutDoubles(store, unit, u"factor", {4.0});
  {
    std::scoped_lock lock(store.Store().GetLock());
    ASSERT_EQ(unit->UnSetValue(unit->GetChannelIndex(u"factor"), 1), DataCache::Err::Ok);
  }
  EXPECT_EQ(FailureOf([&] { node->GetScalarFloat64(u"factor"); }).code, Code(Status::NoValue))
      << "an unset value";
}

TEST_F(InstanceValuesTest, FlagsTellWhetherTheFirstValueIsSet) {
  const OpenStore store = OpenFile("flags.rwf", true);
  ToInstDa* column = store.NewInstDa(u"local_column", u"c");
  MakeInstAttr(store, column, u"speed", cValTypDa::Float64);
  tInterfacePtr<INode> node = NodeOf(store, column);

  EXPECT_EQ(node->GetScalarFlag(u"generation_parameters"), 0) << "no values";
  EXPECT_EQ(node->GetScalarFlag(u"speed"), 0) << "an unset instance attribute";
  EXPECT_EQ(FailureOf([&] { node->GetScalarFlag(u"no_such_name"); }).code,
            Code(Status::AttributeNotFound));

  PutDoubles(store, column, u"generation_parameters", {1.0, 2.0});
  node->SetScalarFloat64(u"speed", 3.0);
  EXPECT_EQ(node->GetScalarFlag(u"generation_parameters"), 15);
  EXPECT_EQ(node->GetScalarFlag(u"SPEED"), 15);

  EXPECT_EQ(FailureOf([&] { node->SetScalarFlag(u"speed", 0xFF); }).code,
            Code(Status::BulkReadFailed));
  EXPECT_EQ(node->GetScalarFlag(u"speed"), 15) << "a flag cannot make a value valid";

  node->SetScalarFlag(u"generation_parameters", 0);
  node->SetScalarFlag(u"speed", 0);
  EXPECT_EQ(node->GetScalarFlag(u"generation_parameters"), 0);
  EXPECT_EQ(node->GetScalarFlag(u"speed"), 0);
  {
    std::scoped_lock lock(store.Store().GetLock());
    EXPECT_EQ(column->CountValues(u"generation_parameters"), 1) << "cut to the one value";
  }
  EXPECT_EQ(FailureOf([&] { node->GetScalarFloat64(u"speed"); }).code, Code(Status::NoData));
}

TEST_F(InstanceValuesTest, ReadOnlyStoreRefusesEveryWrite) {
  {
    const OpenStore store = OpenFile("readonly.rwf", true);
    PutDoubles(store, store.NewInstDa(u"unit", u"u"), u"factor", {2.0});
    store.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("readonly.rwf", false, true);
  ToInstDa* unit = Find(store, u"unit", u"u");
  tInterfacePtr<INode> node = NodeOf(store, unit);
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"Float64", [&] { node->SetScalarFloat64(u"factor", 1.0); }},
      {"String", [&] { node->SetScalarString(u"factor", u"1"); }},
      {"Flag", [&] { node->SetScalarFlag(u"factor", 0); }},
      {"InstList", [&] { node->SetInstList(u"phys_dimension", nullptr); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    const Failure refused = FailureOf(write);
    EXPECT_EQ(refused.code, Code(Status::StoreReadOnly));
    EXPECT_TRUE(EndsWith(refused.message, u"store is readonly"));
  }
  EXPECT_EQ(node->GetScalarFloat64(u"factor"), 2.0);
}

TEST_F(InstanceValuesTest, RolledBackInstanceIsGoneForEveryRoute) {
  const OpenStore store = OpenFile("gone.rwf", true);
  const uint32_t step = store.store->BeginTransaction();
  tInterfacePtr<IInstance> unit =
      tInterfacePtr<IInstance>::Adopt(store.store->CreateInstanceByEntityName(u"unit"));
  tInterfacePtr<INode> node = Query<INode>(unit.Get());
  node->SetScalarFloat64(u"factor", 1.0);
  store.store->RollbackTransaction(step);

  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"GetScalarFloat64", [&] { node->GetScalarFloat64(u"factor"); }},
      {"SetScalarFloat64", [&] { node->SetScalarFloat64(u"factor", 2.0); }},
      {"GetScalarFlag", [&] { node->GetScalarFlag(u"factor"); }},
      {"SetScalarFlag", [&] { node->SetScalarFlag(u"factor", 0); }},
      {"GetInstList", [&] { tInterfacePtr<IInstList>::Adopt(node->GetInstList(u"x")); }},
  };
  for (const auto& [what, call] : calls) {
    SCOPED_TRACE(what);
    EXPECT_EQ(FailureOf(call).code, Code(Status::InstanceDeleted));
  }
}

}  // namespace
}  // namespace hv::orv::test
