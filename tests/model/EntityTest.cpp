/*
 * Exercises entity wrappers through their public interface: identity and lifetime, type hierarchy,
 * attribute lookup by name, reported failures and locking. Tests work on the fixture's Main()
 * store unless they need another client version, model or store type, in which case they open
 * their own. Calls that return a raw interface pointer hand one reference to the caller, so their
 * results go straight into Adopt. Expected failures run inside FailureOf, which gives the status
 * code and message to compare.
 */
#include "datacache/Entity.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "model/ClientVersion.hpp"
#include "model/Entity.hpp"
#include "model/ModelFixture.hpp"
#include "orv/IAttribute.hpp"
#include "orv/IContainer.hpp"
#include "orv/IEntityList.hpp"
#include "orv/Query.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

using EntityTest = ModelTest;

std::u16string NameOf(IEntity* entity) {
  std::u16string name;
  entity->GetName(name);
  return name;
}

// Takes over the caller's reference, so the result of a call can be passed in directly. The
// strings are copied out before held releases the container on return.
std::vector<std::u16string> Texts(IContainer* container) {
  const tInterfacePtr<IContainer> held = tInterfacePtr<IContainer>::Adopt(container);
  std::vector<std::u16string> texts;
  for (uint32_t i = 0; i < held->Size(); ++i) texts.push_back(held->GetArrayString()[i]);
  return texts;
}

TEST_F(EntityTest, OneWrapperPerEntityWhileHeld) {
  const OpenStore& store = Main();
  ToEntityDa* measurement = store.Structure().GetEntity(u"measurement");
  tInterfacePtr<IEntity> first = store.Entity(u"measurement");
  EXPECT_EQ(store.Entity(u"measurement"), first);
  // The structure's own entity carries the wrapper's address in its user parameter, and it is the
  // address of the IEntity face that must be stored there.
  EXPECT_EQ(measurement->GetUserPar(), static_cast<void*>(first.Get()));
  // The supertype's subtypes hand out the same object too.
  tInterfacePtr<IEntity> super = tInterfacePtr<IEntity>::Adopt(first->GetSupertype());
  // The list is reached through the supertype, so this compares a wrapper obtained by navigation
  // with the one obtained by name.
  tInterfacePtr<IEntityList> subtypes = tInterfacePtr<IEntityList>::Adopt(super->GetSubtypes());
  ASSERT_EQ(subtypes->Size(), 1U);
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(subtypes->GetAt(0)), first);

  // The list goes first so that no reference of its own can keep the wrapper alive. The supertype
  // is still held here, which shows that holding it does not keep its subtypes' wrappers.
  subtypes.Reset();
  first.Reset();
  EXPECT_EQ(measurement->GetUserPar(), nullptr) << "the last release clears the user parameter";
  tInterfacePtr<IEntity> again = store.Entity(u"measurement");
  EXPECT_EQ(NameOf(again.Get()), u"measurement");
  // A count of 1 means that the caller is the only owner: the pointer in the user parameter is not
  // a counted reference.
  EXPECT_EQ(CountOf(again.Get()), 1U);
}

// IUnknown must come back as the same pointer as the plain upcast, and an interface the entity
// does not have gives an empty pointer instead of a failure.
TEST_F(EntityTest, QueryInterfaceAnswersEntityAndUnknownOnly) {
  tInterfacePtr<IEntity> entity = Main().Entity(u"test");
  EXPECT_EQ(Query<IUnknown>(entity.Get()).Get(), static_cast<IUnknown*>(entity.Get()));
  EXPECT_EQ(Query<IEntity>(entity.Get()), entity);
  EXPECT_FALSE(Query<IAttribute>(entity.Get()));
}

// Which client versions see "instance_attributes" among an entity's attributes.
TEST_F(EntityTest, ListAttributesHidesInstanceAttributesFromClientsOf13On) {
  struct Case {
    uint32_t version;
    bool listed;
  };
  for (const Case c : {Case{MakeVersion(0, 0, 1), true}, Case{MakeVersion(1, 2, 9), true},
                       Case{MakeVersion(1, 3, 0), false}, Case{MakeVersion(2, 0, 0), false}}) {
    // The client version is fixed when a store is opened, so each case opens its own.
    const OpenStore store = Open(c.version);
    const std::vector<std::u16string> names = Texts(store.Entity(u"measurement")->ListAttributes());
    // Order is checked as well as content: instance_attributes sits between name and the entity's
    // own attributes. A 1.2.9 client gets nine names, a 1.3.0 client eight.
    std::vector<std::u16string> expected{u"id", u"name"};
    if (c.listed) expected.emplace_back(u"instance_attributes");
    for (const char16_t* own : {u"description", u"measurement_begin", u"measurement_end", u"test",
                                u"measurement_quantities", u"submatrices"}) {
      expected.emplace_back(own);
    }
    EXPECT_EQ(names, expected) << "client " << std::hex << c.version;
  }
}

TEST_F(EntityTest, BaseTypeAndSupertype) {
  const OpenStore& store = Main();
  tInterfacePtr<IEntity> test = store.Entity(u"test");
  tInterfacePtr<IEntity> aotest = store.Entity(u"aotest");

  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(test->GetBasetype()), aotest);
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(test->GetSupertype()), aotest);
  EXPECT_TRUE(test->IsDerivedFrom(aotest.Get()));
  EXPECT_FALSE(aotest->IsDerivedFrom(test.Get()));

  // A base entity is its own base, and below it there is only the model's root.
  EXPECT_EQ(aotest->FindBasetype(), nullptr);
  // The root can be opened by name and lists subtypes, yet the way up from aotest stops short of
  // it and gives null.
  EXPECT_EQ(aotest->FindSupertype(), nullptr);
  // Where a Find call answers null, the matching Get call fails with a status of its own. Callers
  // choose between the two by whether a missing base is normal for them.
  Failure noBase = FailureOf([&] { tInterfacePtr<IEntity>::Adopt(aotest->GetBasetype()); });
  EXPECT_EQ(noBase.code, Code(Status::NoBaseType));
  EXPECT_TRUE(EndsWith(noBase.message, u"cannot find base type"));
  Failure noSuper = FailureOf([&] { tInterfacePtr<IEntity>::Adopt(aotest->GetSupertype()); });
  EXPECT_EQ(noSuper.code, Code(Status::NoSupertype));
  EXPECT_TRUE(EndsWith(noSuper.message, u"entity does not have a supertype asam_base_entity"));
  // The root has no base entity at all.
  EXPECT_EQ(store.Entity(u"asam_base_entity")->FindBasetype(), nullptr);
}

TEST_F(EntityTest, IsDerivedFromRefusesForeignEntities) {
  tInterfacePtr<IEntity> test = Main().Entity(u"test");
  // Null is the foreign entity tried here. It has to be refused with a status, not answered with
  // false.
  const Failure failure = FailureOf([&] { test->IsDerivedFrom(nullptr); });
  EXPECT_EQ(failure.code, Code(Status::InvalidEntity));
  EXPECT_TRUE(EndsWith(failure.message, u"other entity is invalid"));
}

TEST_F(EntityTest, SubtypeListCursor) {
  const OpenStore& store = Main();
  // The entity is a temporary released at the end of this statement, so the list has to stay
  // usable without its caller holding the entity.
  tInterfacePtr<IEntityList> list =
      tInterfacePtr<IEntityList>::Adopt(store.Entity(u"asam_base_entity")->GetSubtypes());
  const uint32_t size = list->Size();
  ASSERT_GT(size, 2U);
  EXPECT_EQ(NameOf(tInterfacePtr<IEntity>::Adopt(list->GetAt(0)).Get()), u"aoenvironment");
  // GetAt is called between the GetNext calls, so this also shows that access by index leaves the
  // cursor alone. If it moved the cursor, the two would drift apart.
  for (uint32_t i = 0; i < size; ++i) {
    EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(list->GetNext()),
              tInterfacePtr<IEntity>::Adopt(list->GetAt(i)));
  }
  // A finished walk keeps answering null, however often it is asked, whereas GetAt with the same
  // position, size, fails.
  EXPECT_EQ(list->GetNext(), nullptr);
  EXPECT_EQ(list->GetNext(), nullptr);
  Failure past = FailureOf([&] { tInterfacePtr<IEntity>::Adopt(list->GetAt(size)); });
  EXPECT_EQ(past.code, Code(Status::EntityListIndexOutOfRange));
  EXPECT_TRUE(EndsWith(past.message, u"illegal index when accessing entity list"));
  list->Rewind();
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(list->GetNext()),
            tInterfacePtr<IEntity>::Adopt(list->GetAt(0)));
  // An entity without subtypes gives an empty list.
  EXPECT_EQ(tInterfacePtr<IEntityList>::Adopt(store.Entity(u"test")->GetSubtypes())->Size(), 0U);
}

TEST_F(EntityTest, AttributeQuestionsByName) {
  const OpenStore& store = Main();
  tInterfacePtr<IEntity> channel = store.Entity(u"channel");
  struct Case {
    const char16_t* attribute;
    ValueType type;
  };
  // DESCRIPTION gives the same type as description, so attribute names are looked up ignoring
  // case.
  for (const Case c : {Case{u"description", ValueType::String}, Case{u"datatype", ValueType::Enum},
                       Case{u"measurement", ValueType::Instance}, Case{u"id", ValueType::Int64},
                       Case{u"DESCRIPTION", ValueType::String}}) {
    EXPECT_EQ(channel->GetAttributeType(c.attribute), static_cast<uint32_t>(c.type))
        << Narrow(c.attribute);
    EXPECT_TRUE(channel->DoesAttributeExist(c.attribute));
  }
  std::u16string base;
  channel->GetBaseAttribute(u"unit_string", base);
  EXPECT_EQ(base, u"unit_string");
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(channel->GetReferencedEntity(u"measurement")),
            store.Entity(u"measurement"));
  EXPECT_EQ(Texts(channel->GetEnumStrings(u"datatype")).at(1), u"DT_SHORT");
  // A known attribute that is not an enumeration has its own status, distinct from the one for an
  // unknown name checked below.
  EXPECT_EQ(FailureOf([&] { Texts(channel->GetEnumStrings(u"description")); }).code,
            Code(Status::NoEnumeration));

  EXPECT_FALSE(channel->DoesAttributeExist(u"no_such"));
  EXPECT_EQ(channel->FindAttribute(u"no_such"), nullptr);
  EXPECT_EQ(channel->FindAttribute(u""), nullptr);
  // Whichever question is asked, an unknown name gives the same status and message, and the empty
  // name counts as unknown. DoesAttributeExist and FindAttribute above answer false and null
  // instead.
  for (const auto& ask : std::vector<std::function<void()>>{
           [&] { tInterfacePtr<IAttribute>::Adopt(channel->GetAttribute(u"no_such")); },
           [&] { channel->GetAttributeType(u"no_such"); },
           [&] {
             std::u16string text;
             channel->GetBaseAttribute(u"no_such", text);
           },
           [&] { tInterfacePtr<IEntity>::Adopt(channel->GetReferencedEntity(u"")); },
           [&] { Texts(channel->GetEnumStrings(u"no_such")); }}) {
    const Failure failure = FailureOf(ask);
    EXPECT_EQ(failure.code, Code(Status::UnknownEntityAttribute));
    EXPECT_TRUE(EndsWith(failure.message, u"cannot get attribute type"));
  }
}

TEST_F(EntityTest, NamesFoundThroughTheNameMap) {
  // A model whose attribute and entity names differ from their base names.
  hv::test::WriteFile("renamed.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Test/Renamed/1_0">
    <entity name="run" supertype="aomeasurement">
      <attribute name="remark" base="description" type="String"/>
    </entity>
  </model>
</orv>)");
  // The written file takes the place of the built-in model. Its entity run inherits from
  // aomeasurement, so remark is known under two names: its own and its base name description.
  const OpenStore store = Open(kOrvVersion, hv::test::HomePath("renamed.xml"));
  tInterfacePtr<IEntity> run = store.Entity(u"run");
  EXPECT_TRUE(run->DoesAttributeExist(u"remark"));
  EXPECT_TRUE(run->DoesAttributeExist(u"description"));
  // Asked for by its base name, the attribute still reports its own name, remark. GetBaseAttribute
  // below goes the other way, from remark to description.
  tInterfacePtr<IAttribute> byBase =
      tInterfacePtr<IAttribute>::Adopt(run->GetAttribute(u"description"));
  std::u16string name;
  byBase->GetAppName(name);
  EXPECT_EQ(name, u"remark");
  run->GetBaseAttribute(u"remark", name);
  EXPECT_EQ(name, u"description");
  run->GetNamespaceUri(name);
  EXPECT_EQ(name, u"http://orv.example/DataModels/Test/Renamed/1_0");
}

// The entity may hold the last reference to its store; the store then ends with the entity,
// and the lock it took is left.
TEST_F(EntityTest, LastReleaseOfEntityCanEndItsStore) {
  // The watcher is set up before the store is opened and is owned by the test, so its flag can
  // still be read once the store is gone.
  const std::shared_ptr<StoreEnd> end = WatchStoreEnd();
  OpenStore store = Open(kOrvVersion, vrk::kBuiltInModelUri, kWatchedType);
  tInterfacePtr<IEntity> entity = store.Entity(u"measurement");
  // From here the entity is the last owner. The flag must stay false until Reset, otherwise the
  // entity would have been left without its store.
  store = {};
  EXPECT_FALSE(end->ended);
  entity.Reset();
  EXPECT_TRUE(end->ended);
  EXPECT_FALSE(StoreLock::IsAnyHeldByCurrentThread());
}

// The operations that hand out other entities reach the store's wrapper cache, which only the
// store lock guards: while another thread holds that lock, none of them may finish.
TEST_F(EntityTest, WrappingOtherEntitiesWaitsForTheStoreLock) {
  const OpenStore& store = Main();
  tInterfacePtr<IEntity> channel = store.Entity(u"channel");
  tInterfacePtr<IEntity> aomeasurement = store.Entity(u"aomeasurement");
  // Whatever the operations need is fetched before the lock is taken, so the part that runs
  // against the held lock is the operation alone.
  tInterfacePtr<IAttribute> quantities = tInterfacePtr<IAttribute>::Adopt(
      store.Entity(u"measurement")->GetAttribute(u"measurement_quantities"));
  const std::vector<std::pair<const char*, std::function<IUnknown*()>>> operations{
      {"FindBasetype", [&] { return channel->FindBasetype(); }},
      {"GetBasetype", [&] { return channel->GetBasetype(); }},
      {"FindSupertype", [&] { return channel->FindSupertype(); }},
      {"GetSupertype", [&] { return channel->GetSupertype(); }},
      {"GetSubtypes", [&] { return aomeasurement->GetSubtypes(); }},
      {"GetReferencedEntity", [&] { return channel->GetReferencedEntity(u"unit"); }},
      {"IAttribute::GetReference", [&] { return quantities->GetReference(); }},
      {"IAttribute::GetParentEntity", [&] { return quantities->GetParentEntity(); }},
      {"IAttribute::GetReferencedAttribute", [&] { return quantities->GetReferencedAttribute(); }},
  };
  for (const auto& [name, operation] : operations) {
    // The holder signals locked once it has the lock and keeps it until leave is set. Waiting for
    // locked before starting the operation matters: without it the operation could take the lock
    // first and finish, failing the test by chance.
    std::promise<void> locked;
    std::promise<void> leave;
    std::thread holder([&] {
      std::scoped_lock lock(store.Store().GetLock());
      locked.set_value();
      leave.get_future().wait();
    });
    locked.get_future().wait();
    auto result = std::async(std::launch::async, operation);
    // A timeout means that the operation is still waiting after 50 ms. This must not become an
    // ASSERT: returning here would destroy result, whose destructor waits for the operation, which
    // waits for a lock the holder gives up only after leave is set.
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << name;
    leave.set_value();
    holder.join();
    // With the lock free the operation must complete. Its answer carries one reference, released
    // below by hand because the operations share the plain IUnknown return type.
    IUnknown* answer = result.get();
    ASSERT_NE(answer, nullptr) << name;
    answer->Release();
  }
}

}  // namespace
}  // namespace hv::orv::test
