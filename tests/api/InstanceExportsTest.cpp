// An instance tree as a C client builds, finds, commits, finds again after reopening, and
// deletes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ApiFixture.hpp"
#include "orv/orv.h"

namespace hv::orv::test {
namespace {

// The helpers use a status word of their own and record a failure without ending the test, so a
// test's own status keeps the value it had before the call.
class InstanceExportsTest : public LibraryTest {
 protected:
  // Serves to reopen a store as well as to make one: the tree test calls it twice with the same
  // name and finds the committed instances the second time, so an existing file is not emptied.
  Held<orvStore> OpenStore(std::string_view name) {
    int32_t status = 0;
    Held<orvStore> store = NewRwfStore(name, status);
    EXPECT_EQ(status, 0);
    return store;
  }

  static Held<orvInstance> NewInstance(orvStore store, std::u16string_view entity) {
    int32_t status = 0;
    Held<orvInstance> created(orvStoreCreateInstanceByEntityName(store, Text(entity), &status));
    EXPECT_EQ(status, 0);
    return created;
  }

  static Held<orvInstance> ChildByName(orvInstance parent, std::u16string_view name) {
    int32_t status = 0;
    Held<orvInstance> child(
        orvInstanceGetChildByName(parent, Text(u"children"), Text(name), &status));
    EXPECT_EQ(status, 0);
    return child;
  }

  // Returns a string of its own, so a key can be kept after the instance and its store have been
  // closed.
  static std::u16string KeyOf(orvInstance instance) {
    int32_t status = 0;
    const Text key = Text::Adopt(orvInstanceGetKey(instance, &status));
    EXPECT_EQ(status, 0);
    return key.Value();
  }
};

// The first half works inside a scope whose end drops the handles of the store, so the second half
// has to find the tree in the file. Only the two keys, kept as plain text outside the scope, carry
// over.
TEST_F(InstanceExportsTest, TreeIsBuiltCommittedAndFoundAgainAfterReopening) {
  int32_t status = 0;
  std::u16string parentKey;
  std::u16string childKey;
  {
    Held<orvStore> store = OpenStore("tree.rwf");
    Held<orvInstance> parent = NewInstance(store, u"test");
    // The parent is new and has no child of that name, so this call creates one, which takes index
    // 0. The unnamed child made next takes index 1.
    Held<orvInstance> first(orvInstanceGetOrCreateChildByName(parent, Text(u"children"),
                                                              Text(u"first"), nullptr, &status));
    ASSERT_EQ(status, 0);
    Held<orvInstance> second(orvInstanceCreateChild(parent, Text(u"children"), &status));
    ASSERT_EQ(status, 0);
    // Child names are matched without regard to case: "FIRST" finds "first". Comparing the
    // pointers shows that the lookup gives the existing handle, not a second one for the same
    // instance.
    EXPECT_EQ(ChildByName(parent, u"FIRST").Get(), first.Get()) << "one handle per instance";

    Held<orvInstance> atZero(orvInstanceGetChildByIndex(parent, Text(u"children"), 0, &status));
    EXPECT_EQ(atZero.Get(), first.Get());
    Held<orvInstance> atOne(orvInstanceGetChildByIndex(parent, Text(u"children"), 1, &status));
    EXPECT_EQ(atOne.Get(), second.Get());
    // A 0 here could not tell a call that leaves the word alone from one that writes success, so
    // the word is given a value that is neither. Index 2 is the first one past the two children.
    status = 12345;
    EXPECT_EQ(orvInstanceGetChildByIndex(parent, Text(u"children"), 2, &status), nullptr);
    EXPECT_EQ(orvInstanceGetChildByName(parent, Text(u"children"), Text(u"none"), &status),
              nullptr);
    EXPECT_EQ(status, 12345) << "a miss leaves the status word alone";
    status = 0;

    // The attribute is given a type but no value, and the type alone must survive the commit and
    // the reopening.
    orvInstanceCreateInstAttr(first, Text(u"gain"), ORV_TYPE_FLOAT64, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(orvInstanceGetInstAttrType(first, Text(u"gain"), &status), ORV_TYPE_FLOAT64);

    parentKey = KeyOf(parent);
    childKey = KeyOf(first);
    // The commit is called on the second child, yet the parent, the first child and its attribute
    // are found after reopening. It therefore reaches beyond the instance it is called on; the
    // test makes no other commit.
    orvInstanceCommitInstance(second, &status);
    ASSERT_EQ(status, 0);
  }

  Held<orvStore> store = OpenStore("tree.rwf");
  Held<orvInstance> parent(orvStoreEvalInstKey(store, Text(parentKey), &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Text::Adopt(orvInstanceInfoGetFileName(parent, &status)).Value(), u"tree.rwf");
  EXPECT_EQ(Text::Adopt(orvInstanceInfoGetFilePath(parent, &status)).Value(),
            hv::test::HomePath("tree.rwf"));
  Held<orvInstance> first = ChildByName(parent, u"first");
  EXPECT_EQ(KeyOf(first), childKey);
  Held<orvInstance> byKey(orvStoreEvalInstKey(store, Text(childKey), &status));
  // The child is reached by name through its parent and by key through the store, and both ways
  // must end at the same handle.
  EXPECT_EQ(byKey.Get(), first.Get());
  EXPECT_EQ(orvInstanceGetInstAttrType(first, Text(u"gain"), &status), ORV_TYPE_FLOAT64);
  Held<orvContainer> names(orvInstanceGetInstanceAttributes(first, &status));
  EXPECT_EQ(orvContainerGetType(names, &status), ORV_TYPE_STRING);
  ASSERT_EQ(orvContainerSize(names, &status), 1U);
  EXPECT_EQ(
      std::u16string(orvStringCStrW(orvContainerGetStringByIndex(names, 0, &status), &status)),
      u"gain");
  // Attribute names ignore case as child names do, so "GAIN" finds "gain".
  EXPECT_EQ(orvInstanceDoesAttributeExist(first, Text(u"GAIN"), &status), 1);
  EXPECT_EQ(status, 0);

  orvInstanceDeleteInstAttr(first, Text(u"gain"), &status);
  EXPECT_EQ(status, 0);
  // The same call again shows that the first deletion took effect, and that a missing attribute is
  // an error here, unlike a missing child in the lookups above.
  orvInstanceDeleteInstAttr(first, Text(u"gain"), &status);
  EXPECT_EQ(status, ORV_STATUS_INSTANCE_ATTRIBUTE_NOT_FOUND);
}

TEST_F(InstanceExportsTest, KindFollowsTheEntityOfTheOwnStore) {
  int32_t status = 0;
  Held<orvStore> store = OpenStore("kind.rwf");
  Held<orvInstance> measurement = NewInstance(store, u"measurement");
  Held<orvModel> model(orvStoreGetModel(store, &status));
  // The instance is of "measurement" but is asked about "aomeasurement", so a true answer needs
  // more than equal names: the kind takes in the entities that its own entity is derived from.
  Held<orvEntity> base(orvModelGetEntity(model, Text(u"aomeasurement"), &status));
  Held<orvEntity> test(orvModelGetEntity(model, Text(u"test"), &status));
  ASSERT_EQ(status, 0);
  EXPECT_NE(orvInstanceIsKindOf(measurement, base, &status), 0);
  EXPECT_EQ(orvInstanceIsKindOf(measurement, test, &status), 0);
  EXPECT_EQ(status, 0);

  // The second store has an entity of the same name, "measurement". It is still refused, because
  // an entity counts only within the store it came from. The answer itself is ignored, as only the
  // status matters here.
  Held<orvStore> other = OpenStore("kind-other.rwf");
  Held<orvModel> otherModel(orvStoreGetModel(other, &status));
  Held<orvEntity> foreign(orvModelGetEntity(otherModel, Text(u"measurement"), &status));
  orvInstanceIsKindOf(measurement, foreign, &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_ENTITY);
}

TEST_F(InstanceExportsTest, ModelGivesTheEntityOfItsOwnInstancesOnly) {
  int32_t status = 0;
  Held<orvStore> store = OpenStore("entity-of.rwf");
  Held<orvModel> model(orvStoreGetModel(store, &status));
  Held<orvStore> other = OpenStore("entity-of-other.rwf");
  Held<orvModel> otherModel(orvStoreGetModel(other, &status));
  Held<orvInstance> foreign = NewInstance(other, u"measurement");
  ASSERT_EQ(status, 0);
  // The first model is asked about an instance of the other store. It must give no entity and an
  // error, even though it has a "measurement" of its own.
  Held<orvEntity> refused(orvModelGetEntityOfInstance(model, foreign, &status));
  EXPECT_EQ(status, ORV_STATUS_INVALID_INSTANCE);
  EXPECT_EQ(refused.Get(), nullptr);
  status = 0;

  // The other store's own entity, which must keep that store's model alive: read after every
  // other handle of that store has gone.
  Held<orvEntity> entity(orvModelGetEntityOfInstance(otherModel, foreign, &status));
  Held<orvEntity> byName(orvModelGetEntity(otherModel, Text(u"measurement"), &status));
  ASSERT_EQ(status, 0);
  // Lookup by instance and lookup by name give the same handle. That is why byName has to be
  // dropped as well below: it would otherwise still hold the entity that the test wants held by
  // one handle alone.
  EXPECT_EQ(entity.Get(), byName.Get());
  byName = {};
  foreign = {};
  otherModel = {};
  other = {};
  EXPECT_EQ(Text::Adopt(orvEntityGetName(entity, &status)).Value(), u"measurement");
  EXPECT_EQ(status, 0);
}

TEST_F(InstanceExportsTest, DeletedInstanceAndForeignChildAreRefused) {
  int32_t status = 0;
  Held<orvStore> store = OpenStore("delete.rwf");
  Held<orvStore> other = OpenStore("delete-other.rwf");
  Held<orvInstance> parent = NewInstance(store, u"test");
  Held<orvInstance> foreign = NewInstance(other, u"measurement");
  // A relation cannot join instances of two stores, so the child is refused although "children"
  // accepts a child of the parent's own store just below.
  orvInstanceAddChild(parent, Text(u"children"), foreign, &status);
  EXPECT_EQ(status, ORV_STATUS_INVALID_INSTANCE);
  status = 0;

  Held<orvInstance> child(orvInstanceCreateChild(parent, Text(u"children"), &status));
  // Only the parent is deleted, but the loop expects the child to be gone too: deletion takes the
  // tree below an instance with it.
  orvInstanceDeleteInstance(parent, &status);
  ASSERT_EQ(status, 0);
  // Both handles are still held, so they can be passed on after the deletion and have to report
  // it. The status is reset before each call, since the same code is expected three times and
  // could otherwise be left over from the call before.
  for (orvInstance gone : {parent.Get(), child.Get()}) {
    status = 0;
    orvInstanceGetKey(gone, &status);
    EXPECT_EQ(status, ORV_STATUS_INSTANCE_DELETED);
    status = 0;
    // A missing child gives null as well but leaves the status alone. On a deleted parent the
    // status must be set, so that a caller can tell the two apart.
    EXPECT_EQ(orvInstanceGetChildByIndex(gone, Text(u"children"), 0, &status), nullptr);
    EXPECT_EQ(status, ORV_STATUS_INSTANCE_DELETED);
    status = 0;
    orvInstanceCommitInstance(gone, &status);
    EXPECT_EQ(status, ORV_STATUS_INSTANCE_DELETED);
  }
}

}  // namespace
}  // namespace hv::orv::test
