// The node functions on every kind of object that has a node face, reached through any of its
// handles: what each kind answers, and what the functions refuse before any operation runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

// Runs the same node calls against handles of different kinds and compares status and result with
// what each kind should give. The fixture builds one store holding a "test" instance whose count
// is 7, plus a model, a list and a container, and the tests share these handles. Nothing is
// committed, so the checks see the state of the open store. Two tests walk over the kinds, one
// follows time values through their conversion to numbers, and the last makes refused calls and
// then confirms that the instance is unchanged.
class NodeExportsTest : public LibraryTest {
 protected:
  // The base set-up comes first because the store is opened through the library it prepares. The
  // attribute must exist before its value is set. One status serves all steps and is asserted once
  // at the end.
  void SetUp() override {
    LibraryTest::SetUp();
    int32_t status = 0;
    store_ = NewRwfStore("nodes.rwf", status);
    model_ = Held<orvModel>(orvStoreGetModel(store_, &status));
    test_ = Held<orvInstance>(orvStoreCreateInstanceByEntityName(store_, Text(u"test"), &status));
    orvInstanceCreateInstAttr(test_, Text(u"count"), ORV_TYPE_INT32, &status);
    orvNodeSetScalarInt32(test_, Text(u"count"), 7, &status);
    list_ = Held<orvInstList>(orvCreateInstList(&status));
    orvInstListPushBack(list_, test_, &status);
    container_ = Held<orvContainer>(orvCreateContainer(&status));
    orvContainerSetScalarInt32(container_, 1, &status);
    ASSERT_EQ(status, 0);
  }

  /// Every object kind with a node face, by one of its handles; the model handle stands for the
  /// store it is a face of.
  std::vector<std::pair<const char*, void*>> Nodes() const {
    return {{"environment", Environment()}, {"store", store_.Get()},   {"model", model_.Get()},
            {"list", list_.Get()},          {"instance", test_.Get()}, {"container", container_}};
  }

  Held<orvStore> store_;
  Held<orvModel> model_;
  Held<orvInstance> test_;
  Held<orvInstList> list_;
  Held<orvContainer> container_;
};

TEST_F(NodeExportsTest, EveryNodeRefusesEvalPath) {
  for (const auto& [name, node] : Nodes()) {
    SCOPED_TRACE(name);
    int32_t status = 0;
    EXPECT_EQ(orvNodeEvalPath(node, Text(u"name"), &status), nullptr);
    EXPECT_EQ(status, ORV_STATUS_NOT_IMPLEMENTED);
  }
}

TEST_F(NodeExportsTest, EachKindAnswersAsItsNodeFaceDoes) {
  struct Case {
    const char* name;
    void* node;
    int32_t value;  // what orvNodeGetValue of the path gives
    int32_t key;    // what orvNodeGetPersistentKey gives
    std::u16string_view path;
  };
  // Store and model need a path that first selects the instance, "/#test.count", while the
  // instance itself takes the bare attribute name. The list has a persistent key but no value;
  // environment and container have neither, and each reports the missing key with a status of its
  // own.
  const Case cases[] = {
      {"environment", Environment(), ORV_STATUS_NOT_IMPLEMENTED, ORV_STATUS_NO_PERSISTENT_KEY,
       u"name"},
      {"store", store_.Get(), 0, 0, u"/#test.count"},
      {"model", model_.Get(), 0, 0, u"/#test.count"},
      {"list", list_.Get(), ORV_STATUS_NOT_IMPLEMENTED, 0, u"name"},
      {"instance", test_.Get(), 0, 0, u"count"},
      {"container", container_.Get(), ORV_STATUS_NOT_IMPLEMENTED, ORV_STATUS_ILLEGAL_CONTENT,
       u"name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t status = 0;
    const Held<orvContainer> value(orvNodeGetValue(c.node, Text(c.path), &status));
    EXPECT_EQ(status, c.value);
    EXPECT_EQ(value.Get() != nullptr, c.value == 0);

    status = 0;
    // A readable row converts the Int32 count 7 to 7.0; a refused one must return 0.0 along with
    // the status.
    const double converted = orvNodeGetScalarFloat64(c.node, Text(c.path), &status);
    EXPECT_EQ(status, c.value) << "the typed getters go through the same value";
    EXPECT_EQ(converted, c.value == 0 ? 7.0 : 0.0);

    status = 0;
    EXPECT_EQ(orvNodeGetScalarUInt16(c.node, Text(c.path), &status), 0u);
    // In the rows above a value is either readable or ORV_STATUS_NOT_IMPLEMENTED, so both branches
    // expect the same status; the choice matters once a row fails in another way.
    EXPECT_EQ(status, c.value == 0 ? ORV_STATUS_NOT_IMPLEMENTED : c.value)
        << "no node serves UInt16, even where the value can be read";

    status = 0;
    const Text key = Text::Adopt(orvNodeGetPersistentKey(c.node, &status));
    EXPECT_EQ(status, c.key);
    EXPECT_EQ(key.Get() != nullptr, c.key == 0);
  }
}

// A time converts to a number as its seconds since 0000-01-01 00:00:00, negative before it;
// every such count fits each floating type.
TEST_F(NodeExportsTest, TimesAtAndBeforeTheCalendarOriginBecomeNumbers) {
  constexpr int64_t kOrigin = -60084288000;  // 0000-01-01 00:00:00, in seconds since 1904
  struct Case {
    orvTime time;
    double seconds;
  };
  // The first member is a fraction in units of 2^-64 second and counts forward even before the
  // origin: 2^63 is half a second, so one second before the origin plus that half gives -1 + 0.5 =
  // -0.5. The last row is 0 - kOrigin = 60084288000.
  const Case cases[] = {
      {{0, kOrigin}, 0.0},
      {{0, kOrigin - 1}, -1.0},
      {{uint64_t{1} << 63, kOrigin - 1}, -0.5},
      {{0, kOrigin - 86400 * 366}, -86400.0 * 366},
      {{0, 0}, 60084288000.0},
  };
  int32_t status = 0;
  orvInstanceCreateInstAttr(test_, Text(u"begin"), ORV_TYPE_TIME, &status);
  ASSERT_EQ(status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each time takes two routes to a number: a type change inside a container, then the node
    // getters on the attribute. The expected doubles are exact, so they are compared without a
    // tolerance.
    const Held<orvContainer> times(orvCreateContainer(&status));
    orvContainerSetArrayTime(times, &c.time, 1, &status);
    orvContainerChangeType(times, ORV_TYPE_FLOAT64, &status);
    EXPECT_EQ(orvContainerGetScalarFloat64(times, &status), c.seconds);
    EXPECT_EQ(status, 0);
    status = 0;

    orvNodeSetScalarTime(test_, Text(u"begin"), c.time, &status);
    EXPECT_EQ(orvNodeGetScalarFloat64(test_, Text(u"begin"), &status), c.seconds);
    // Floats near 60084288000 are 4096 apart and this count is no multiple of that, so the
    // expected value is rounded by the same cast.
    EXPECT_EQ(orvNodeGetScalarFloat32(test_, Text(u"begin"), &status),
              static_cast<float>(c.seconds));
    EXPECT_EQ(status, 0);
    status = 0;
  }
}

TEST_F(NodeExportsTest, RefusalsComeBeforeAnyOperation) {
  int32_t status = 0;
  const Held<orvModel> model(orvStoreGetModel(store_, &status));
  const Held<orvEntity> entity(orvModelGetEntity(model, Text(u"test"), &status));
  ASSERT_EQ(status, 0);
  const Text path(u"count");
  // Had a refused call gone through, the first would replace the count 7 with 9 and the third
  // would write the text "count"; the read at the end of the test would notice. The third uses its
  // argument as both path and value, so a null tests both at once, and the value alone is tested
  // after the loop.
  const std::function<void(void*, orvString, int32_t*)> calls[] = {
      [](void* n, orvString p, int32_t* s) { orvNodeSetScalarInt32(n, p, 9, s); },
      [](void* n, orvString p, int32_t* s) { orvRelease(orvNodeGetValue(n, p, s)); },
      [](void* n, orvString p, int32_t* s) { orvNodeSetScalarString(n, p, p, s); },
  };
  for (const auto& call : calls) {
    status = 0;
    call(entity, path, &status);
    EXPECT_EQ(status, ORV_STATUS_INVALID_HANDLE) << "an entity has no node face";
    status = 0;
    call(test_, nullptr, &status);
    EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT);
    // A failure already in status on entry must come out unchanged, even though handle and path
    // are valid here; this lets callers chain calls and check once.
    status = -5;
    call(test_, path, &status);
    EXPECT_EQ(status, -5);
  }
  status = 0;
  orvNodeSetScalarString(test_, Text(u"name"), nullptr, &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ARGUMENT) << "the value text is tested too";
  status = 0;
  EXPECT_EQ(orvNodeGetScalarInt32(test_, path, &status), 7) << "no refused call wrote the value";
  // The set-up gives the instance no name, so a null result with ORV_STATUS_NO_VALUE means that it
  // still has none.
  EXPECT_EQ(orvNodeGetScalarString(test_, Text(u"name"), &status), nullptr);
  EXPECT_EQ(status, ORV_STATUS_NO_VALUE) << "the refused text was not written as the name";
}

}  // namespace
}  // namespace hv::orv::test
