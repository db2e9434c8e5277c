// Attribute chains: values and relations read by dotted names from instances and stores, with
// filters and indices, written back, and found again after a commit.
#include <functional>
#include <string>
#include <vector>

#include "orv/IStore.hpp"
#include "path/PathEvalFixture.hpp"

namespace hv::orv::test {
namespace {

using AttributeChainTest = PathEvalTest;

// The braces choose the iterator-range constructor, since a pointer to a text pointer converts to
// no u16string; each literal becomes a string of its own.
std::vector<std::u16string> Strings(std::initializer_list<const char16_t*> texts) {
  return {texts.begin(), texts.end()};
}

// Each step of a chain applies its filter first and its index to what is left: "children(name !=
// 'm0')[1]" keeps m1 and m2 of t0, and index 1 is then m2. Neither the order inside an index nor
// that of the filter's terms changes the order of the result, so "[2, 0]" still gives m0 before
// m2.
TEST_F(AttributeChainTest, DottedNamesJoinTheValuesOfEveryInstanceInOrder) {
  const tInterfacePtr<INode> store = StoreNode();
  const tInterfacePtr<INode> t0 = NodeOf(tests_[0]);
  const tInterfacePtr<INode> t2 = NodeOf(tests_[2]);
  const tInterfacePtr<INode> c2 = NodeOf(channels_[2]);
  const struct {
    INode* node;
    std::u16string_view path;
    std::vector<std::u16string> names;
  } cases[] = {
      {t0.Get(), u"name", Strings({u"t0"})},
      {t0.Get(), u"description", Strings({u"first"})},
      {t0.Get(), u"children.name", Strings({u"m0", u"m1", u"m2"})},
      {t0.Get(), u"children[2, 0].name", Strings({u"m0", u"m2"})},
      {t0.Get(), u"children[1..2147483647].name", Strings({u"m1", u"m2"})},
      {t0.Get(), u"children(name='m2' or name='m0').name", Strings({u"m0", u"m2"})},
      {t0.Get(), u"children(name != 'm0')[1].name", Strings({u"m2"})},
      // m1 and m2 have no channels: they add nothing.
      {t0.Get(), u"children.measurement_quantities.name", Strings({u"c0", u"c1"})},
      {t0.Get(), u"children.name[0]", Strings({u"m0", u"m1", u"m2"})},
      // An index after a name selects within each instance's values.
      {store.Get(), u"/#test.children[0].name", Strings({u"m0", u"m3"})},
      {store.Get(), u"/#test.children.name", Strings({u"m0", u"m1", u"m2", u"m3"})},
      {store.Get(), u"/##measurement(name='m3').test.name", Strings({u"t1"})},
      {store.Get(), u"/#test[1].children.measurement_quantities.name", Strings({u"c2"})},
      {c2.Get(), u"measurement.test.description", Strings({u"second"})},
      {c2.Get(), u"measurement.test.children.measurement_quantities.name", Strings({u"c2"})},
      // A filter on values that are not instances has no effect.
      {t0.Get(), u"name(name='other')", Strings({u"t0"})},
      {t2.Get(), u"children.name", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.path));
    const tInterfacePtr<IContainer> result = Get(*c.node, c.path);
    // For t2 the joined list is empty and of type Instance. Texts does not ask an empty container
    // for its string array, so the comparison works there too.
    EXPECT_EQ(Texts(*result), c.names);
  }
}

// The comparison is by address: a path must hand out the same wrapper that the fixture holds, not
// a second one for the same instance.
TEST_F(AttributeChainTest, RelationsGiveTheInstancesThemselves) {
  const tInterfacePtr<INode> t0 = NodeOf(tests_[0]);
  const auto& m = measurements_;
  EXPECT_EQ(Instances(*Get(*t0, u"children")), Raw({&m[0], &m[1], &m[2]}));
  EXPECT_EQ(Instances(*Get(*t0, u"children[1]")), Raw({&m[1]}));
  EXPECT_EQ(Instances(*Get(*StoreNode(), u"/#test.children(name='m3' or name='m1')")),
            Raw({&m[1], &m[3]}));
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(NodeOf(channels_[0])->GetInstance(u"measurement")),
            measurements_[0]);
}

// The size is 0 in each case, so the type is what tells the cases apart. t2 has one name, so
// "name[3]" selects nothing from a String list and keeps its type, whereas an index on the empty
// relation loses it.
TEST_F(AttributeChainTest, EmptyResultsKeepOrLoseTheirType) {
  const tInterfacePtr<INode> t2 = NodeOf(tests_[2]);
  const struct {
    std::u16string_view path;
    ValueType type;
  } cases[] = {
      {u"children", ValueType::Instance},
      // An attribute of no instances is the same empty list.
      {u"children.name", ValueType::Instance},
      // An index of an empty list gives an empty array without type.
      {u"children[0]", ValueType::None},
      {u"children[0].name", ValueType::None},
      {u"name[3]", ValueType::String},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.path));
    const tInterfacePtr<IContainer> result = Get(*t2, c.path);
    EXPECT_EQ(result->Size(), 0U);
    EXPECT_EQ(result->GetType(), static_cast<uint32_t>(c.type));
  }
}

// Texts reads strings and enumerations alike, so the names alone would not show a fallback to
// String; hence the type check beside each list.
TEST_F(AttributeChainTest, EnumerationsStayEnumerations) {
  const tInterfacePtr<IContainer> all = Get(*StoreNode(), u"/#channel.datatype");
  EXPECT_EQ(all->GetType(), static_cast<uint32_t>(ValueType::Enum));
  EXPECT_EQ(Texts(*all), Strings({u"DT_DOUBLE", u"DT_STRING", u"DT_LONG"}));
  const tInterfacePtr<IContainer> one = Get(*NodeOf(channels_[1]), u"datatype[0]");
  EXPECT_EQ(one->GetType(), static_cast<uint32_t>(ValueType::Enum));
  EXPECT_EQ(Texts(*one), Strings({u"DT_STRING"}));
  const tInterfacePtr<IContainer> joined =
      Get(*NodeOf(measurements_[0]), u"measurement_quantities.datatype");
  EXPECT_EQ(joined->GetType(), static_cast<uint32_t>(ValueType::Enum));
  EXPECT_EQ(Texts(*joined), Strings({u"DT_DOUBLE", u"DT_STRING"}));
}

TEST_F(AttributeChainTest, TypedGettersConvertTheResult) {
  const tInterfacePtr<INode> store = StoreNode();
  EXPECT_EQ(store->GetScalarString(u"/#test[1].name"), u"t1");
  EXPECT_EQ(store->GetScalarString(u"/#channel(name='c2').datatype"), u"DT_LONG");
  EXPECT_EQ(NodeOf(channels_[0])->GetScalarString(u"measurement.test.name"), u"t0");
}

TEST_F(AttributeChainTest, WritesGoToTheWholeListOfTheLastName) {
  const tInterfacePtr<INode> store = StoreNode();
  // The filter leaves t1 alone. A write needs exactly one instance before the last name, and
  // "/#test.description" would reach three.
  store->SetScalarString(u"/#test(name='t1').description", u"changed");
  EXPECT_EQ(NodeOf(tests_[1])->GetScalarString(u"description"), u"changed");
  // Through a relation, from an instance.
  NodeOf(channels_[2])->SetScalarString(u"measurement.test.description", u"via channel");
  // c2 belongs to m3 and m3 to t1, so the write above landed on t1 and replaced "changed".
  EXPECT_EQ(Texts(*Get(*store, u"/#test[1].description")), Strings({u"via channel"}));
  // The filter and index of the last name are not applied: the whole list is written.
  NodeOf(tests_[0])->SetScalarString(u"description(name='nothing')[5]", u"whole");
  EXPECT_EQ(Texts(*Get(*NodeOf(tests_[0]), u"description")), Strings({u"whole"}));
  // Here the index belongs to the entity selector, not to the last name, so it does count: the
  // write goes to c0 alone.
  store->SetScalarString(u"/#channel[0].datatype", u"DT_FLOAT");
  EXPECT_EQ(store->GetScalarString(u"/#channel[0].datatype"), u"DT_FLOAT");
}

TEST_F(AttributeChainTest, NumbersAndReferencesAreWrittenThroughChains) {
  const tInterfacePtr<IInstance> unit = New(u"unit", u"volt");
  const tInterfacePtr<INode> store = StoreNode();
  // A reference written by path, then followed by the next write.
  NodeOf(channels_[1])->SetInstance(u"unit", unit.Get());
  // The unit of c1 must be set before this line: without the reference the chain would reach no
  // instance to write to.
  store->SetScalarFloat64(u"/#channel(name='c1').unit.factor", 2.5);
  EXPECT_EQ(NodeOf(unit)->GetScalarFloat64(u"factor"), 2.5);
  EXPECT_EQ(Texts(*Get(*store, u"/#channel.unit.name")), Strings({u"volt"}));
  EXPECT_EQ(Instances(*Get(*store, u"/#unit[0]")), Raw({&unit}));
}

TEST_F(AttributeChainTest, FailuresOfTheAttributesPassThrough) {
  const tInterfacePtr<INode> t0 = NodeOf(tests_[0]);
  const tInterfacePtr<IContainer> value = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  value->SetScalarString(u"x");
  const struct {
    const char* what;
    // The lambdas capture by reference and run later in the loop, while t0 and value are still in
    // scope.
    std::function<void()> call;
    Status code;
  } cases[] = {
      {"values that are no instances", [&] { Get(*t0, u"name.name"); },
       Status::ContainerTypeMismatch},
      {"values written through values", [&] { t0->SetValue(u"name.name", value.Get()); },
       Status::ContainerTypeMismatch},
      {"relation written on several", [&] { t0->SetValue(u"children.name", value.Get()); },
       Status::PathNotSingleInstance},
      {"store path of an instance written", [&] { t0->SetValue(u"/#test.name", value.Get()); },
       Status::PathFilterNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Failure failure = FailureOf(c.call);
    EXPECT_EQ(failure.code, Code(c.code)) << Narrow(failure.message);
  }
  // An attribute that one instance lacks ends the whole evaluation with the bulk's failure.
  EXPECT_NE(FailureOf([&] { Get(*t0, u"nothing"); }).code, 0);
  EXPECT_NE(FailureOf([&] { Get(*StoreNode(), u"/#asam_base_entity.children"); }).code, 0);
}

TEST_F(AttributeChainTest, InstanceAttributesAreReachedButNotFiltered) {
  // The environment whose clients still reach instance attributes as instances.
  constexpr uint32_t kInstanceAttributesAsInstances = 102;
  // These wrappers come from the store in tree.rwf, so they are released before store_ is replaced
  // by the one in attributes.rwf.
  tests_.clear();
  measurements_.clear();
  channels_.clear();
  store_ = OpenFile("attributes.rwf", true, kInstanceAttributesAsInstances);
  const tInterfacePtr<IInstance> test = New(u"test", u"t");
  {
    // The data cache is used directly under the store's lock, and the block gives the lock back
    // before a path is evaluated.
    ToInstDa* da = Da(test);
    std::scoped_lock lock(store_.Store().GetLock());
    ASSERT_EQ(da->CreateInstanceAttribute(u"mass", DataCache::cValTypDa::Float64),
              DataCache::Err::Ok);
  }
  const tInterfacePtr<INode> node = NodeOf(test);
  const tInterfacePtr<IContainer> reached = Get(*node, u"instance_attributes");
  EXPECT_EQ(reached->GetType(), static_cast<uint32_t>(ValueType::Instance));
  EXPECT_EQ(reached->Size(), 1U);
  // The store cannot see them, and leaving them unfiltered would answer another question.
  const Failure filtered = FailureOf([&] { Get(*node, u"instance_attributes(name='mass')"); });
  EXPECT_EQ(filtered.code, Code(Status::PathFilterNotApplicable)) << Narrow(filtered.message);
}

TEST_F(AttributeChainTest, DeletedInstancesGiveTheirCode) {
  const tInterfacePtr<INode> t0 = NodeOf(tests_[0]);
  {
    std::scoped_lock lock(store_.Store().GetLock());
    // Da takes the store's lock again while this block holds it, so the lock has to be one that
    // the same thread can take twice.
    store_.Store().GetPluginStore()->DeleteInstance(Da(measurements_[1]), true, true, true);
  }
  // The deleted child left the relation; its own node answers -1600.
  EXPECT_EQ(Texts(*Get(*t0, u"children.name")), Strings({u"m0", u"m2"}));
  // measurements_ still holds the wrapper of m1, so there is a node to ask although the instance
  // behind it is deleted.
  EXPECT_EQ(FailureOf([&] { Get(*NodeOf(measurements_[1]), u"name"); }).code,
            Code(Status::InstanceDeleted));
}

TEST_F(AttributeChainTest, WrittenValuesAreFoundAgainAfterCommitAndReopen) {
  StoreNode()->SetScalarString(u"/#test[1].description", u"kept");
  // The order matters: commit the write, release the wrappers, then release store and environment,
  // and open the same file again after that.
  store_.store->CommitTransaction();
  tests_.clear();
  measurements_.clear();
  channels_.clear();
  store_ = {};

  // Opened without a model parameter, so the model too is the one kept in the file. From here the
  // fixture's store_ is empty, and helpers that use it, such as StoreNode and New, cannot be
  // called.
  const OpenStore reopened = OpenFile("tree.rwf", false);
  const tInterfacePtr<INode> node = Query<INode>(reopened.store.Get());
  EXPECT_EQ(Texts(*Get(*node, u"/#test(description='kept').name")), Strings({u"t1"}));
  // m3 is reached through the children of t1, so this shows that the relation was stored as well
  // as the text.
  EXPECT_EQ(Texts(*Get(*node, u"/#test(description='kept').children.name")), Strings({u"m3"}));
}

}  // namespace
}  // namespace hv::orv::test
