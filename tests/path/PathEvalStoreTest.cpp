// Store paths: the instances of an entity, selected by filter and index, and what a store path
// refuses.
#include <functional>
#include <string>
#include <vector>

#include "path/PathEvalFixture.hpp"

namespace hv::orv::test {
namespace {

using StorePathTest = PathEvalTest;

// Indices count from 0 within what the filter leaves: "(name='t1' or name = 't2')[1]" is t2. An
// index acts as a set, so "[2, 0]" gives t0 before t2 and "[1..1, 1]" gives t1 once. A reversed
// range such as "[2..0]" is empty, and positions beyond the last instance are dropped, as in "[0,
// 5]".
TEST_F(StorePathTest, EntitySelectorsFindInstancesInOrderOfCreation) {
  const auto& t = tests_;
  const struct {
    std::u16string_view path;
    std::vector<IInstance*> expected;
  } cases[] = {
      {u"/#test", Raw({&t[0], &t[1], &t[2]})},
      {u"/##test", Raw({&t[0], &t[1], &t[2]})},
      {u" / # test ", Raw({&t[0], &t[1], &t[2]})},
      {u"/#test[0]", Raw({&t[0]})},
      {u"/#test[1]", Raw({&t[1]})},
      {u"/#test[0..1]", Raw({&t[0], &t[1]})},
      {u"/#test[2, 0]", Raw({&t[0], &t[2]})},
      {u"/#test[1..1, 1]", Raw({&t[1]})},
      {u"/#test[2..0]", {}},
      {u"/#test[3]", {}},
      {u"/#test[0, 5]", Raw({&t[0]})},
      // Ranges cost what they select, however far they reach.
      {u"/#test[0..2147483647]", Raw({&t[0], &t[1], &t[2]})},
      {u"/#test[1..0xFFFFFFFFFF]", Raw({&t[1], &t[2]})},
      {u"/#test[0, 2..2147483647]", Raw({&t[0], &t[2]})},
      {u"/#test(name='t1')", Raw({&t[1]})},
      {u"/#test(name='t1' or name = 't2')[1]", Raw({&t[2]})},
      {u"/#test(description='first' or description='second')[0..5]", Raw({&t[0], &t[1]})},
      {u"/#test(name='none')", {}},
      // The entity name goes to the store manager, which ignores case.
      {u"/#TEST[2]", Raw({&t[2]})},
  };
  const tInterfacePtr<INode> node = StoreNode();
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.path));
    const tInterfacePtr<IContainer> result = Get(*node, c.path);
    // The type is Instance even when nothing was selected, unlike an index on an empty relation,
    // which gives a result without type.
    EXPECT_EQ(result->GetType(), static_cast<uint32_t>(ValueType::Instance));
    EXPECT_EQ(Instances(*result), c.expected);
  }
}

// "##" leaves out instances of derived entities. The three tests count as aotest with "#", but
// none was made as aotest itself, so "##" finds none.
TEST_F(StorePathTest, SubtypesAreFoundWithOneHashOnly) {
  const tInterfacePtr<INode> node = StoreNode();
  EXPECT_EQ(Get(*node, u"/#aotest")->Size(), 3U);
  EXPECT_EQ(Get(*node, u"/##aotest")->Size(), 0U);
  // 3 tests, 4 measurements and 3 channels: the fixture's instances, with no others in the new
  // store.
  EXPECT_EQ(Get(*node, u"/#asam_base_entity")->Size(), 10U);
}

TEST_F(StorePathTest, FoundInstancesAreTheStoresOwnWrappersAndHeldByTheResult) {
  const tInterfacePtr<INode> node = StoreNode();
  // A raw pointer, so that it does not add to the count being measured.
  IInstance* const first = tests_[0].Get();
  const uint32_t before = CountOf(first);
  {
    const tInterfacePtr<IContainer> result = Get(*node, u"/#test[0]");
    // The container holds one more reference to the same wrapper, and the end of the block gives
    // it back.
    EXPECT_EQ(CountOf(first), before + 1);
  }
  EXPECT_EQ(CountOf(first), before);
  // An instance that nothing holds gets a wrapper of its own, released with the result.
  tests_[2].Reset();
  const tInterfacePtr<IContainer> result = Get(*node, u"/#test[2]");
  // Calling front() on an empty vector is undefined, so a wrong size has to end the test here.
  ASSERT_EQ(result->Size(), 1U);
  EXPECT_EQ(CountOf(Instances(*result).front()), 1U);
}

TEST_F(StorePathTest, TypedGettersReadTheOneInstance) {
  const tInterfacePtr<INode> node = StoreNode();
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(node->GetInstance(u"/#test[1]")), tests_[1]);
  // The returned pointer is not adopted, because the call is expected to throw before it returns
  // one.
  const Failure none = FailureOf([&] { node->GetInstance(u"/#test(name='none')"); });
  EXPECT_EQ(none.code, Code(Status::NoData)) << Narrow(none.message);
}

// Writing needs exactly one instance before the last name: "/#test[7].name" reaches none and
// "/#test.name" reaches three, and both end in the same status.
TEST_F(StorePathTest, RefusalsEndInAStatus) {
  const tInterfacePtr<INode> store = StoreNode();
  const tInterfacePtr<INode> instance = NodeOf(tests_[0]);
  const tInterfacePtr<IContainer> value = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  value->SetScalarString(u"x");
  const struct {
    const char* what;
    // The calls capture the nodes and the value by reference and run in the loop below, so those
    // must stay in scope until then.
    std::function<void()> call;
    Status code;
    std::u16string_view message;
  } cases[] = {
      {"not a path", [&] { Get(*store, u"/#"); }, Status::InvalidPath, u"Invalid path"},
      {"empty path", [&] { Get(*store, u""); }, Status::InvalidPath, u"Invalid path"},
      {"lexer", [&] { Get(*store, u"/#test(name='x'"); }, Status::InvalidPath,
       u"cannot find end of filter expression"},
      {"attribute of a store", [&] { Get(*store, u"name"); }, Status::ContainerTypeMismatch,
       u"Container is not of correct type"},
      {"store path of an instance", [&] { Get(*instance, u"/#test"); },
       Status::PathFilterNotApplicable, u"cannot apply entity filter to this node"},
      {"unknown entity", [&] { Get(*store, u"/#nothing"); }, Status::EntityNotFound, u"nothing"},
      {"malformed filter", [&] { Get(*store, u"/#test(name = )"); }, Status::InvalidPath, u""},
      {"entity selector written", [&] { store->SetValue(u"/#test[0]", value.Get()); },
       Status::PathNotWritable, u"This path is not an LValue"},
      {"null container", [&] { store->SetValue(u"/#test[0].name", nullptr); },
       Status::InvalidContainer, u"Container cannot set"},
      {"written to no instance", [&] { store->SetValue(u"/#test[7].name", value.Get()); },
       Status::PathNotSingleInstance, u"SetValue operations are only allowed on a single instance"},
      {"written to several", [&] { store->SetValue(u"/#test.name", value.Get()); },
       Status::PathNotSingleInstance, u"SetValue operations are only allowed on a single instance"},
      {"attribute of a store written", [&] { store->SetValue(u"name", value.Get()); },
       Status::ContainerTypeMismatch, u"Container is not of correct type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Failure failure = FailureOf(c.call);
    EXPECT_EQ(failure.code, Code(c.code)) << Narrow(failure.message);
    // The expected text may stand anywhere in the message, so the rest of it is free to change.
    EXPECT_NE(failure.message.find(c.message), std::u16string::npos) << Narrow(failure.message);
  }
}

}  // namespace
}  // namespace hv::orv::test
