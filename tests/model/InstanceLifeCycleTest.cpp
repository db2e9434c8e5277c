/*
 * Follows instances from creation through commit, rollback and deletion, mostly through their
 * public interface. The fixture opens the stores and makes the instances, and FailureOf turns a
 * refused call into a code and a message that can be compared. A wrapper may outlive its instance,
 * so several tests keep one past a deletion or rollback and check that it answers InstanceDeleted.
 * Tests about what a file keeps open it twice, with the first store confined to an inner block and
 * the instance found again by its key. Two helpers reach the data cache directly for Float64
 * attributes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>

#include "model/ClientVersion.hpp"
#include "model/InstanceFixture.hpp"
#include "orv/IStore.hpp"
#include "orv/Query.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

using InstanceLifeCycleTest = InstanceTestBase;

constexpr auto kFloat64 = static_cast<uint32_t>(ValueType::Float64);

/// Writes a Float64 instance attribute in the data cache.
void SetFloat(const OpenStore& store, IInstance* instance, std::u16string_view name, double value) {
  // The data cache is reached directly here, so the helper holds the store's lock itself for the
  // whole call.
  std::scoped_lock lock(store.Store().GetLock());
  // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
  ASSERT_EQ(CInstance::From(instance)->CheckInstanceAlive()->SetInstanceAttribute(
                name, &value, DataCache::cValTypDa::Float64),
            DataCache::Err::Ok);
}

// EXPECT is used because ASSERT returns without a value, which a function returning double does
// not allow. After a failed read that writes nothing, the result is 0.
double FloatOf(const OpenStore& store, IInstance* instance, std::u16string_view name) {
  std::scoped_lock lock(store.Store().GetLock());
  double value = 0;
  EXPECT_EQ(CInstance::From(instance)->CheckInstanceAlive()->GetInstanceAttribute(
                name, &value, DataCache::cValTypDa::Float64),
            DataCache::Err::Ok);
  return value;
}

TEST_F(InstanceLifeCycleTest, DeletedInstanceAnswersInstanceDeletedToEveryOperation) {
  tInterfacePtr<IInstance> parent = NewInstance(Main(), u"test", u"parent");
  tInterfacePtr<IInstance> owned = NewChild(Main(), parent.Get(), u"children", u"owned");
  tInterfacePtr<IInstance> other = NewInstance(Main(), u"measurement", u"other");
  tInterfacePtr<IEntity> test = Main().Entity(u"test");
  // Fetched while the instance is alive, because the end of the test reads the user parameter of
  // this same object after the wrapper is released.
  ToInstDa* const data = CInstance::From(parent.Get())->CheckInstanceAlive();
  parent->DeleteInstance();

  // Only parent was deleted by a call. The failures of owned, its child, show that the deletion
  // went down the tree.
  for (IInstance* gone : {parent.Get(), owned.Get()}) {
    // The other arguments are valid, such as the living instance given to AddChild and an entity
    // of the same store given to IsKindOf, so the refusal comes from the gone instance and not
    // from them.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { tInterfacePtr<IStore>::Adopt(gone->GetStore()); },
             [&] { gone->GetChildByName(u"children", u"owned"); },
             [&] { gone->GetChildByIndex(u"children", 0); },
             [&] { gone->CreateChild(u"children"); },
             [&] { gone->AddChild(u"children", other.Get()); }, [&] { gone->CommitInstance(); },
             [&] { gone->DeleteInstance(); }, [&] { gone->Refresh(); },
             [&] { gone->IsKindOf(test.Get()); }, [&] { gone->GetKey(); },
             [&] { gone->GetInstAttrType(u"x"); }, [&] { gone->CreateInstAttr(u"x", kFloat64); },
             [&] { gone->DeleteInstAttr(u"x"); },
             [&] { gone->IsValidInstanceAttributeName(u"x", 1); },
             [&] { gone->DoesAttributeExist(u"name"); },
             [&] { gone->ReplaceInInstanceTreeFloat64(1, 2); },
             [&] { Query<IInstanceInfo>(gone)->GetFileName(); }}) {
      const Failure failure = FailureOf(call);
      EXPECT_EQ(failure.code, Code(Status::InstanceDeleted));
      EXPECT_TRUE(EndsWith(failure.message, u"the instance does no longer exist"));
    }
    // What answers before it needs the instance still answers.
    EXPECT_TRUE(gone->IsValidInstanceAttributeName(u"1 bad", 0));
    // A dotted name is answered with 0, while the plain name in the list above needs the instance
    // and fails.
    EXPECT_EQ(gone->DoesAttributeExist(u"children.name"), 0);
    // The entity is checked before the instance: null gives InvalidEntity here, where a valid
    // entity gave InstanceDeleted.
    EXPECT_EQ(FailureOf([&] { gone->IsKindOf(nullptr); }).code, Code(Status::InvalidEntity));
  }
  EXPECT_EQ(NameOf(Main(), other.Get()), u"other") << "other instances stay";

  // The last release of a gone wrapper frees it and lets go of the tombstone.
  parent.Reset();
  std::scoped_lock lock(Main().Store().GetLock());
  EXPECT_EQ(data->GetUserPar(), nullptr);
}

TEST_F(InstanceLifeCycleTest, RolledBackInstanceIsGoneAndItsParentKeepsNoReference) {
  tInterfacePtr<IInstance> parent = NewInstance(Main(), u"test", u"parent");
  // The parent is made before this step and the child inside it, so the rollback takes back the
  // child and leaves the parent usable.
  const uint32_t step = Main().store->BeginTransaction();
  tInterfacePtr<IInstance> child = NewChild(Main(), parent.Get(), u"children", u"child");
  Main().store->RollbackTransaction(step);
  const Failure failure = FailureOf([&] { child->CommitInstance(); });
  EXPECT_EQ(failure.code, Code(Status::InstanceDeleted));
  // The living parent answers null for the empty relation and does not fail; a reference left
  // behind would show up at index 0.
  EXPECT_EQ(parent->GetChildByIndex(u"children", 0), nullptr);
  EXPECT_EQ(FailureOf([&] { parent->AddChild(u"children", child.Get()); }).code,
            Code(Status::InstanceDeleted));
}

// The store manager takes the flags and never shows them; they are fixed here for each client.
TEST(InstanceDeletionFlags, FollowTheClientAndTheEnvironment) {
  // One row pairs an environment and a client with the two answers expected. The first answer
  // depends on the client alone, the second on both.
  struct Case {
    uint32_t environment;
    uint32_t client;
    bool ownedAndReferences;
    bool notify;
  };
  const uint32_t earliest = MakeVersion(0, 0, 1) | 77;  // the build never counts
  // Client 0.0.1 never deletes owned instances and references, and is notified in environment 100
  // but not in 112. Client 0.0.0 gets the same as 0.0.1 in 112. From 0.0.2 on, the rows expect
  // both answers to be true, in environment 112 as well as in 1.
  for (const Case& c :
       {Case{112, earliest, false, false}, Case{100, earliest, false, true},
        Case{112, MakeVersion(0, 0, 0), false, false}, Case{112, MakeVersion(0, 0, 2), true, true},
        Case{112, kOrvVersion, true, true}, Case{1, MakeVersion(1, 7, 1), true, true}}) {
    EXPECT_EQ(DeletesOwnedAndReferences(c.client), c.ownedAndReferences) << c.client;
    EXPECT_EQ(NotifiesDeletion(c.environment, c.client), c.notify)
        << c.environment << " " << c.client;
  }
}

// DeletesOwnedAndReferences is false for this client, but the instance itself must still go.
TEST_F(InstanceLifeCycleTest, EarliestClientStillDeletes) {
  const OpenStore store = Open(MakeVersion(0, 0, 1));
  tInterfacePtr<IInstance> instance = NewInstance(store, u"test", u"t");
  instance->DeleteInstance();
  EXPECT_EQ(FailureOf([&] { instance->GetKey(); }).code, Code(Status::InstanceDeleted));
}

TEST_F(InstanceLifeCycleTest, IsKindOfFollowsTheEntityTreeOfItsOwnStore) {
  tInterfacePtr<IInstance> measurement = NewInstance(Main(), u"measurement", u"m");
  // The answer holds for the instance's own entity and for those above it, here aomeasurement and
  // asam_base_entity; test lies outside that line and gives 0.
  EXPECT_NE(measurement->IsKindOf(Main().Entity(u"measurement").Get()), 0);
  EXPECT_NE(measurement->IsKindOf(Main().Entity(u"aomeasurement").Get()), 0);
  EXPECT_NE(measurement->IsKindOf(Main().Entity(u"asam_base_entity").Get()), 0);
  EXPECT_EQ(measurement->IsKindOf(Main().Entity(u"test").Get()), 0);

  const OpenStore other = Open();
  // It has the same name as the instance's entity but belongs to another store, and is refused
  // just as null is: entities are not matched by name.
  const tInterfacePtr<IEntity> foreign = other.Entity(u"measurement");
  // The cast gives both list elements the type IEntity*; a bare nullptr has a type of its own and
  // the list would not compile.
  for (IEntity* refused : {static_cast<IEntity*>(nullptr), foreign.Get()}) {
    const Failure failure = FailureOf([&] { measurement->IsKindOf(refused); });
    EXPECT_EQ(failure.code, Code(Status::InvalidEntity));
    EXPECT_TRUE(EndsWith(failure.message, u"IsKindOf: Invalid entity"));
  }
}

TEST_F(InstanceLifeCycleTest, GetStoreGivesTheOwningStore) {
  tInterfacePtr<IInstance> instance = NewInstance(Main(), u"test", u"t");
  EXPECT_EQ(tInterfacePtr<IStore>::Adopt(instance->GetStore()), Main().store);
}

TEST_F(InstanceLifeCycleTest, CommitOfOneInstanceKeepsTheStoreForTheNextRun) {
  const std::u16string path = NewPath();
  std::u16string key;
  {
    const OpenStore store = OpenFile(path, Mode::New);
    tInterfacePtr<IInstance> parent = NewInstance(store, u"test", u"kept");
    tInterfacePtr<IInstance> child = NewChild(store, parent.Get(), u"children", u"child");
    // The key must be taken while this store is open; it is all that leads to the parent in the
    // next run.
    key = parent->GetKey();
    child->CommitInstance();  // commits the whole store
    NewInstance(store, u"test", u"dropped");
  }
  const OpenStore again = OpenFile(path, Mode::Existing);
  tInterfacePtr<IInstance> parent = tInterfacePtr<IInstance>::Adopt(again.store->EvalInstKey(key));
  EXPECT_EQ(NameOf(again, parent.Get()), u"kept");
  // The child was created as "child" and is asked for as "CHILD", so the lookup by name must
  // ignore case.
  tInterfacePtr<IInstance> child =
      tInterfacePtr<IInstance>::Adopt(parent->GetChildByName(u"children", u"CHILD"));
  ASSERT_TRUE(child);
  // Both directions of the relation must come back from the file: children leads down to the
  // child, and test leads from it back to the same parent wrapper.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(child->GetChildByIndex(u"test", 0)), parent);
  parent->Refresh();
  EXPECT_EQ(NameOf(again, parent.Get()), u"kept") << "a refresh keeps what the file holds";
}

TEST_F(InstanceLifeCycleTest, ReplacesFloatValuesInTheOwnedTreeOnly) {
  const std::u16string path = NewPath();
  std::u16string key;
  {
    const OpenStore store = OpenFile(path, Mode::New);
    tInterfacePtr<IInstance> parent = NewInstance(store, u"test", u"parent");
    tInterfacePtr<IInstance> child = NewChild(store, parent.Get(), u"children", u"child");
    tInterfacePtr<IInstance> outside = NewInstance(store, u"test", u"outside");
    // All three start with gain 1.5. The one outside matches the value searched for as well, so
    // only its place outside the parent's tree keeps it from being changed.
    for (IInstance* instance : {parent.Get(), child.Get(), outside.Get()}) {
      instance->CreateInstAttr(u"gain", kFloat64);
      SetFloat(store, instance, u"gain", 1.5);
    }
    parent->ReplaceInInstanceTreeFloat64(1.5, 2.5);
    EXPECT_EQ(FloatOf(store, parent.Get(), u"gain"), 2.5);
    EXPECT_EQ(FloatOf(store, child.Get(), u"gain"), 2.5);
    EXPECT_EQ(FloatOf(store, outside.Get(), u"gain"), 1.5);
    key = parent->GetKey();
    parent->CommitInstance();
  }
  // A replacement that a read-only store refuses is reported, and nothing changed.
  const OpenStore reading = OpenFile(path, Mode::ReadOnly);
  tInterfacePtr<IInstance> parent =
      tInterfacePtr<IInstance>::Adopt(reading.store->EvalInstKey(key));
  // The file holds 2.5 from the replacement above, so this call has a value to replace and the
  // refusal is not just a search without a match.
  const Failure failure = FailureOf([&] { parent->ReplaceInInstanceTreeFloat64(2.5, 3.5); });
  EXPECT_EQ(failure.code, Code(Status::StoreReadOnly));
  EXPECT_EQ(FloatOf(reading, parent.Get(), u"gain"), 2.5);
}

}  // namespace
}  // namespace hv::orv::test
