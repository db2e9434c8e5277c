// An instance attribute shown as an instance: its "name" and "values", what it refuses, its life
// beside the owning instance, and its entity in the environment that gives it one.
#include "model/InstanceInstAttrib.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/Instance.hpp"
#include "model/InstanceValuesFixture.hpp"
#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/IEntity.hpp"
#include "orv/IInstList.hpp"
#include "orv/IModel.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

/// The environment in which instance attributes are instances with entities of their own.
constexpr uint32_t kInstAttrEnvironment = 104;

// The interface takes and returns value types as plain uint32_t, so the enumerators are converted
// for calls and comparisons.
constexpr auto TypeCode(ValueType type) { return static_cast<uint32_t>(type); }

// A test calls Open first, with a file name of its own; until then store_ and owner_ are empty and
// Pseudo has no owner to work on. The pseudo-instances come straight from
// CInstanceInstAttrib::Create, so they can be tested in environments that do not list instance
// attributes as instances.
class InstanceInstAttribTest : public InstanceValuesTest {
 protected:
  /// A store over `file` with one "test" instance "t1" that carries the Int32 instance attribute
  /// "speed" and the String instance attribute "driver", both unset.
  void Open(std::string_view file, uint32_t environmentId = 1) {
    // The second argument is true for a new file and false where a test opens an existing one
    // again.
    store_ = OpenFile(file, true, false, environmentId);
    owner_ = tInterfacePtr<IInstance>::Adopt(store_.store->CreateInstanceByEntityName(u"test"));
    Query<INode>(owner_.Get())->SetScalarString(u"name", u"t1");
    owner_->CreateInstAttr(u"speed", TypeCode(ValueType::Int32));
    owner_->CreateInstAttr(u"driver", TypeCode(ValueType::String));
  }

  /// A new pseudo-instance over the owner's instance attribute `name`, and its node face.
  tInterfacePtr<IInstance> Pseudo(std::u16string_view name) const {
    return CInstanceInstAttrib::Create(*CInstance::From(owner_.Get()), name);
  }
  static tInterfacePtr<INode> NodeOf(const tInterfacePtr<IInstance>& pseudo) {
    // The node face holds a reference of its own, so it stays usable after the instance pointer it
    // was asked from is gone, as with the temporary in NodeOf(Pseudo(...)).
    return Query<INode>(pseudo.Get());
  }

  // The owner is declared after the store and is therefore released before it. A test that closes
  // the store by hand keeps the same order.
  OpenStore store_;
  tInterfacePtr<IInstance> owner_;
};

TEST_F(InstanceInstAttribTest, NameIsReadOnlyTextAndOtherPathsAreUnknown) {
  Open("name.rwf");
  const tInterfacePtr<INode> node = NodeOf(Pseudo(u"speed"));
  // Paths are matched without regard to case, while the answer has the attribute's own spelling.
  EXPECT_EQ(node->GetScalarString(u"NAME"), u"speed");
  EXPECT_EQ(node->GetScalarFlag(u"name"), kFlagValid);

  // One typed accessor with the refusal expected on the path "name". The refusal on an unknown
  // path is the same for the whole table and stands in the loop.
  struct Case {
    const char* what;
    std::function<void(INode&, std::u16string_view)> call;
    Status onName;
    std::u16string_view nameMessage;
  };
  constexpr std::u16string_view kConversion = u"invalid conversion of instance attribute name";
  constexpr std::u16string_view kWrite = u"cannot directly set instance attribute name";
  // Reads of the name as a number or time fail as conversions, writes as invalid arguments, and
  // setting the flag has a status of its own. Both UInt16 accessors and SetTime are missing here
  // because they are refused as not implemented, which a later test covers.
  const std::vector<Case> cases = {
      {"GetUInt8", [](INode& n, auto p) { n.GetScalarUInt8(p); }, Status::IllegalConversion,
       kConversion},
      {"GetInt16", [](INode& n, auto p) { n.GetScalarInt16(p); }, Status::IllegalConversion,
       kConversion},
      {"GetInt32", [](INode& n, auto p) { n.GetScalarInt32(p); }, Status::IllegalConversion,
       kConversion},
      {"GetInt64", [](INode& n, auto p) { n.GetScalarInt64(p); }, Status::IllegalConversion,
       kConversion},
      {"GetFloat32", [](INode& n, auto p) { n.GetScalarFloat32(p); }, Status::IllegalConversion,
       kConversion},
      {"GetFloat64", [](INode& n, auto p) { n.GetScalarFloat64(p); }, Status::IllegalConversion,
       kConversion},
      {"GetTime", [](INode& n, auto p) { n.GetScalarTime(p); }, Status::IllegalConversion,
       kConversion},
      {"SetUInt8", [](INode& n, auto p) { n.SetScalarUInt8(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetInt16", [](INode& n, auto p) { n.SetScalarInt16(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetInt32", [](INode& n, auto p) { n.SetScalarInt32(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetInt64", [](INode& n, auto p) { n.SetScalarInt64(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetFloat32", [](INode& n, auto p) { n.SetScalarFloat32(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetFloat64", [](INode& n, auto p) { n.SetScalarFloat64(p, 1); }, Status::InvalidArgument,
       kWrite},
      {"SetString", [](INode& n, auto p) { n.SetScalarString(p, u"x"); }, Status::InvalidArgument,
       kWrite},
      {"SetFlag", [](INode& n, auto p) { n.SetScalarFlag(p, 0); }, Status::FlagNotSupported,
       u"instance attribute name does not support flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mixed case makes sure that the refusal comes from recognising the name and not from an
    // unknown path.
    const Failure onName = FailureOf([&] { c.call(*node, u"Name"); });
    EXPECT_EQ(onName.code, Code(c.onName));
    EXPECT_TRUE(EndsWith(onName.message, c.nameMessage)) << Narrow(onName.message);
    // The attribute's own name is no path of the pseudo-instance: its value is found under
    // "values", so "speed" gives InvalidPath.
    const Failure onOther = FailureOf([&] { c.call(*node, u"speed"); });
    EXPECT_EQ(onOther.code, Code(Status::InvalidPath));
    EXPECT_TRUE(EndsWith(onOther.message, u"unknown attribute name"));
  }
  // The name stays what it was.
  EXPECT_EQ(node->GetScalarString(u"name"), u"speed");
}

TEST_F(InstanceInstAttribTest, ValuesGoToTheOwnerAndSurviveCommitAndReopen) {
  Open("values.rwf");
  {
    // The block releases both nodes before the store is closed; a pseudo-instance left over would
    // keep a reference to the owner.
    const tInterfacePtr<INode> speed = NodeOf(Pseudo(u"speed"));
    speed->SetScalarInt32(u"values", 42);
    // What the pseudo-instance calls "values" is the owner's "speed": there is one value, reached
    // by two paths.
    EXPECT_EQ(Query<INode>(owner_.Get())->GetScalarInt32(u"speed"), 42);
    EXPECT_EQ(speed->GetScalarInt32(u"VALUES"), 42);
    // Reading converts from the stored type, here Int32 42 to 42.0.
    EXPECT_EQ(speed->GetScalarFloat64(u"values"), 42.0);
    EXPECT_EQ(speed->GetScalarFlag(u"values"), kFlagValid);
    // A text the attribute's type cannot take changes nothing.
    EXPECT_NE(FailureOf([&] { speed->SetScalarString(u"values", u"fast"); }).code, 0);
    // The refused text must leave both the old value and its type usable.
    EXPECT_EQ(speed->GetScalarInt32(u"values"), 42);

    const tInterfacePtr<INode> driver = NodeOf(Pseudo(u"driver"));
    driver->SetScalarString(u"values", u"Ann");
    EXPECT_EQ(driver->GetScalarString(u"values"), u"Ann");
  }
  // The values are only in the open store until this commit; the reopened file has to supply them
  // later.
  owner_->CommitInstance();
  // The owner goes before its store, and both go before the same file is opened again, so nothing
  // read below can come from the old objects.
  owner_ = {};
  store_ = {};

  store_ = OpenFile("values.rwf", false);
  owner_ = store_.Wrap(Find(store_, u"test", u"t1"));
  // Pseudo dereferences the owner's wrapper, so the test stops here if the instance was not found
  // in the file.
  ASSERT_TRUE(owner_);
  // The Int32 value is read as Int64 this time, so the conversion is also seen to work on a value
  // loaded from the file.
  EXPECT_EQ(NodeOf(Pseudo(u"speed"))->GetScalarInt64(u"values"), 42);
  EXPECT_EQ(NodeOf(Pseudo(u"driver"))->GetScalarString(u"values"), u"Ann");
}

TEST_F(InstanceInstAttribTest, RefusesWhatAnInstanceAttributeCannotDo) {
  Open("refused.rwf");
  const tInterfacePtr<IInstance> pseudo = Pseudo(u"speed");
  const tInterfacePtr<INode> node = NodeOf(pseudo);
  // Serves as a child argument that is not null, so that the child calls are refused for what they
  // are and not for an empty argument.
  const tInterfacePtr<IInstance> other = Pseudo(u"driver");
  // Some entries pass null, such as IsKindOf and SetValue, and still expect NotImplemented: the
  // operation is refused whatever its argument. GetValue belongs here because this store is in
  // environment 1; in the instance attribute environment it answers.
  const std::vector<std::pair<const char*, std::function<void()>>> notImplemented = {
      {"GetKey", [&] { pseudo->GetKey(); }},
      {"GetMatrix", [&] { pseudo->GetMatrix(); }},
      {"CreateChild", [&] { pseudo->CreateChild(u"children"); }},
      {"CreateConcreteChild", [&] { pseudo->CreateConcreteChild(u"children", nullptr); }},
      {"DeleteChild", [&] { pseudo->DeleteChild(u"children", other.Get()); }},
      {"DeleteInstance", [&] { pseudo->DeleteInstance(); }},
      {"CommitInstance", [&] { pseudo->CommitInstance(); }},
      {"GetInstAttrType", [&] { pseudo->GetInstAttrType(u"speed"); }},
      {"CreateInstAttr", [&] { pseudo->CreateInstAttr(u"x", TypeCode(ValueType::Int32)); }},
      {"DeleteInstAttr", [&] { pseudo->DeleteInstAttr(u"speed"); }},
      {"IsKindOf", [&] { pseudo->IsKindOf(nullptr); }},
      {"AddChild", [&] { pseudo->AddChild(u"children", other.Get()); }},
      {"RemoveChild", [&] { pseudo->RemoveChild(u"children", other.Get()); }},
      {"GetTypedMatrix", [&] { pseudo->GetTypedMatrix(1); }},
      {"ReplaceInInstanceTreeFloat64", [&] { pseudo->ReplaceInInstanceTreeFloat64(1, 2); }},
      {"AddChildAt", [&] { pseudo->AddChildAt(u"children", other.Get(), 0); }},
      {"GetChildByName", [&] { pseudo->GetChildByName(u"children", u"a"); }},
      {"GetOrCreateChildByName",
       [&] { pseudo->GetOrCreateChildByName(u"children", u"a", nullptr); }},
      {"GetInstanceAttributes", [&] { pseudo->GetInstanceAttributes(); }},
      {"IsValidInstanceAttributeName", [&] { pseudo->IsValidInstanceAttributeName(u"a", 3); }},
      {"FindBulk", [&] { pseudo->FindBulk(u"values"); }},
      {"GetChildByIndex", [&] { pseudo->GetChildByIndex(u"children", 0); }},
      {"DoesAttributeExist", [&] { pseudo->DoesAttributeExist(u"values"); }},
      {"GetValue", [&] { node->GetValue(u"values"); }},
      {"SetValue", [&] { node->SetValue(u"values", nullptr); }},
      {"GetPersistentKey",
       [&] {
         std::u16string key;
         node->GetPersistentKey(key);
       }},
      {"EvalPath", [&] { node->EvalPath(u"values"); }},
      // The types no instance attribute has go through the whole value, which is refused here.
      {"GetUInt16", [&] { node->GetScalarUInt16(u"values"); }},
      {"SetUInt16", [&] { node->SetScalarUInt16(u"values", 1); }},
      {"SetTime", [&] { node->SetScalarTime(u"values", orvTime{}); }},
      {"SetInstance", [&] { node->SetInstance(u"values", nullptr); }},
  };
  for (const auto& [what, call] : notImplemented) {
    SCOPED_TRACE(what);
    const Failure refused = FailureOf(call);
    EXPECT_EQ(refused.code, Code(Status::NotImplemented));
  }
  // The loop compares codes only; the text is checked on this one call.
  EXPECT_TRUE(EndsWith(FailureOf([&] { pseudo->GetKey(); }).message,
                       u"not implemented for instance attributes"));

  // Reference accessors fail by their kind, not by their path: "values", "name" and the unknown
  // "other" give the same conversion error, where a scalar accessor would answer "other" with
  // InvalidPath.
  const std::vector<std::pair<const char*, std::function<void()>>> noReferences = {
      {"GetInstance", [&] { node->GetInstance(u"values"); }},
      {"GetInstList", [&] { node->GetInstList(u"name"); }},
      {"SetInstList", [&] { node->SetInstList(u"other", nullptr); }},
  };
  for (const auto& [what, call] : noReferences) {
    SCOPED_TRACE(what);
    const Failure refused = FailureOf(call);
    EXPECT_EQ(refused.code, Code(Status::IllegalConversion));
    EXPECT_TRUE(EndsWith(refused.message, u"instance attribute do not have reference attributes"));
  }
  // Nothing of that reached the owner.
  EXPECT_EQ(owner_->GetInstAttrType(u"speed"), TypeCode(ValueType::Int32));
}

TEST_F(InstanceInstAttribTest, GetBulkKnowsNameAndValuesOnly) {
  Open("bulk.rwf");
  const tInterfacePtr<IInstance> pseudo = Pseudo(u"speed");
  // An empty name and an unknown one share a code and differ in their message, so both texts are
  // compared.
  const Failure empty = FailureOf([&] { pseudo->GetBulk(u""); });
  EXPECT_EQ(empty.code, Code(Status::AttributeNotFound));
  EXPECT_TRUE(EndsWith(empty.message, u"Cannot create bulk: attribute name is empty"));
  const Failure other = FailureOf([&] { pseudo->GetBulk(u"speed"); });
  EXPECT_EQ(other.code, Code(Status::AttributeNotFound));
  EXPECT_TRUE(EndsWith(other.message, u"Cannot create bulk: attribute does not exist"));

  // Written through the owner, so the bulk below has to fetch the value from there.
  Query<INode>(owner_.Get())->SetScalarInt32(u"speed", 7);
  // The bulk of the name holds the attribute's name as its value, here the text "speed".
  const auto names = tInterfacePtr<IBulk>::Adopt(pseudo->GetBulk(u"Name"));
  EXPECT_EQ(tInterfacePtr<IContainer>::Adopt(names->GetValues())->GetScalarString(), u"speed");
  const auto values = tInterfacePtr<IBulk>::Adopt(pseudo->GetBulk(u"VALUES"));
  // The bulk of the values takes its type from the instance attribute, so "speed" gives Int32.
  EXPECT_EQ(values->GetType(), TypeCode(ValueType::Int32));
  EXPECT_EQ(tInterfacePtr<IContainer>::Adopt(values->GetValues())->GetScalarInt32(), 7);

  // The data cache no longer knows the attribute the pseudo-instance was made for.
  owner_->DeleteInstAttr(u"speed");
  // The owner still exists, so this is not InstanceDeleted, and "Values" is a known path, so it is
  // not AttributeNotFound either. A pseudo-instance whose attribute has vanished is reported as an
  // internal error.
  const Failure gone = FailureOf([&] { pseudo->GetBulk(u"Values"); });
  EXPECT_EQ(gone.code, Code(Status::InternalError));
  EXPECT_TRUE(EndsWith(gone.message, u"corrupt instance attribute state"));
}

TEST_F(InstanceInstAttribTest, WholeValuesOnlyInTheInstanceAttributeEnvironment) {
  // GetValue on a pseudo-instance depends on the environment's id: here it answers, while the same
  // call in environment 1 is refused as not implemented.
  Open("whole.rwf", kInstAttrEnvironment);
  Query<INode>(owner_.Get())->SetScalarInt32(u"speed", 5);
  const tInterfacePtr<INode> node = NodeOf(Pseudo(u"speed"));
  const auto name = tInterfacePtr<IContainer>::Adopt(node->GetValue(u"name"));
  // The name is a String container whatever the attribute's type; the container for "Values" below
  // has the attribute's own type.
  EXPECT_EQ(name->GetType(), TypeCode(ValueType::String));
  EXPECT_EQ(name->GetScalarString(), u"speed");
  const auto values = tInterfacePtr<IContainer>::Adopt(node->GetValue(u"Values"));
  EXPECT_EQ(values->GetType(), TypeCode(ValueType::Int32));
  EXPECT_EQ(values->GetScalarInt32(), 5);
  // An unknown path gives NotImplemented here, unlike the typed accessors, which answer it with
  // InvalidPath.
  EXPECT_EQ(FailureOf([&] { node->GetValue(u"speed"); }).code, Code(Status::NotImplemented));
  // Writing is never the pseudo-instance's to do as a whole.
  EXPECT_EQ(FailureOf([&] { node->SetScalarUInt16(u"values", 1); }).code,
            Code(Status::NotImplemented));
  // The container just read has the right type and value, so the refusal cannot be due to its
  // content.
  EXPECT_EQ(FailureOf([&] { node->SetValue(u"values", values.Get()); }).code,
            Code(Status::NotImplemented));
}

TEST_F(InstanceInstAttribTest, ListedByTheOwnersInstanceAttributesPath) {
  Open("listed.rwf", kInstAttrEnvironment);
  // The owner offers its instance attributes as a list under this path, and the items are
  // pseudo-instances like those the other tests make directly.
  const auto list = tInterfacePtr<IInstList>::Adopt(
      Query<INode>(owner_.Get())->GetInstList(u"instance_attributes"));
  // Open created two attributes. The test stops on another size, since the loop relies on the
  // list.
  ASSERT_EQ(list->Size(), 2U);
  std::vector<std::u16string> names;
  for (uint32_t i = 0; i < list->Size(); ++i) {
    const auto item = tInterfacePtr<IInstance>::Adopt(list->GetAt(i));
    const CInstanceInstAttrib* pseudo = CInstanceInstAttrib::From(item.Get());
    // From is checked before its result is used, so an item of another kind ends the test instead
    // of being dereferenced.
    ASSERT_NE(pseudo, nullptr);
    // The addresses are compared: the item must refer to the very wrapper the test holds, not to a
    // second one for the same instance.
    EXPECT_EQ(&pseudo->GetOwningInstance(), CInstance::From(owner_.Get()));
    names.emplace_back(Query<INode>(item.Get())->GetScalarString(u"name"));
  }
  // Sorting leaves the list's order out of the comparison; which names occur is what counts.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"driver", u"speed"}));
}

TEST_F(InstanceInstAttribTest, HoldsItsOwnerUntilTheLastReferenceOfEitherFace) {
  Open("life.rwf");
  // The later checks compare with this starting count, so they do not depend on how many
  // references the store and the fixture hold.
  const uint32_t ownerCount = CountOf(owner_.Get());
  // Detach hands the one reference to the raw pointer, so the test releases it by hand and can
  // check the count that Release returns.
  IInstance* pseudo = Pseudo(u"speed").Detach();
  EXPECT_EQ(CountOf(owner_.Get()), ownerCount + 1);
  // The node face shares the one count: dropping the instance face leaves the object alive.
  tInterfacePtr<INode> node = Query<INode>(pseudo);
  // The count runs from 1 for the instance face to 2 with the node and 3 with this query;
  // releasing the query brings it back to 2, the instance face to 1 and the node to 0.
  void* unknown = nullptr;
  EXPECT_EQ(node->QueryInterface(IUnknown::kIid, &unknown), QueryResult::Ok);
  // Asking either face for IUnknown must give the same address, since that address is how two
  // interface pointers are recognised as one object.
  EXPECT_EQ(unknown, static_cast<void*>(static_cast<IUnknown*>(pseudo)));
  static_cast<IUnknown*>(unknown)->Release();
  // Starts out as a non-null pointer, so the check below can see that a failed query clears it.
  void* none = &unknown;
  EXPECT_EQ(node->QueryInterface(IInstanceInfo::kIid, &none), QueryResult::NoInterface);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(pseudo->Release(), 1U);
  // The instance face has been released, and the object still works through the node.
  EXPECT_EQ(node->GetScalarString(u"name"), u"speed");
  EXPECT_EQ(node.Detach()->Release(), 0U);
  // The pseudo-instance gives up its reference to the owner with its own last release, not
  // earlier.
  EXPECT_EQ(CountOf(owner_.Get()), ownerCount);
}

TEST_F(InstanceInstAttribTest, GoneOwnerGivesInstanceDeleted) {
  Open("gone.rwf");
  const tInterfacePtr<IInstance> kept = Pseudo(u"speed");
  // Store and refresh work while the owner lives, so their failures further down are due to its
  // deletion.
  EXPECT_EQ(tInterfacePtr<IStore>::Adopt(kept->GetStore()), store_.store);
  kept->Refresh();

  // One owner deleted, one made in a transaction that is rolled back.
  owner_->DeleteInstance();
  // The returned step is what RollbackTransaction takes to undo the work since this call.
  const uint32_t step = store_.store->BeginTransaction();
  auto fresh = tInterfacePtr<IInstance>::Adopt(store_.store->CreateInstanceByEntityName(u"test"));
  // The attribute is created inside the transaction as well, so the rollback takes back both the
  // instance and its attribute.
  fresh->CreateInstAttr(u"depth", TypeCode(ValueType::Float64));
  const tInterfacePtr<IInstance> undone =
      CInstanceInstAttrib::Create(*CInstance::From(fresh.Get()), u"depth");
  // The wrapper in "fresh" and the pseudo-instance both outlive the rollback; what disappears is
  // the instance behind them.
  store_.store->RollbackTransaction(step);

  // Deletion and rollback must look the same from outside, so both pseudo-instances go through the
  // same calls.
  for (const tInterfacePtr<IInstance>& pseudo : {kept, undone}) {
    const tInterfacePtr<INode> node = NodeOf(pseudo);
    // The calls include the name and its flag, which need no value from the owner but are refused
    // as well once it is gone. Results are adopted where a call returns an interface, so an
    // unexpected success leaks no reference.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"GetStore", [&] { tInterfacePtr<IStore>::Adopt(pseudo->GetStore()); }},
        {"GetBulk", [&] { tInterfacePtr<IBulk>::Adopt(pseudo->GetBulk(u"values")); }},
        {"GetInt32", [&] { node->GetScalarInt32(u"values"); }},
        {"GetString", [&] { node->GetScalarString(u"values"); }},
        {"GetFlag", [&] { node->GetScalarFlag(u"values"); }},
        {"SetFloat64", [&] { node->SetScalarFloat64(u"values", 1.0); }},
        {"SetFlag", [&] { node->SetScalarFlag(u"values", 0); }},
        {"Refresh", [&] { pseudo->Refresh(); }},
        {"GetName", [&] { node->GetScalarString(u"name"); }},
        {"GetNameFlag", [&] { node->GetScalarFlag(u"name"); }},
    };
    for (const auto& [what, call] : calls) {
      SCOPED_TRACE(what);
      EXPECT_EQ(FailureOf(call).code, Code(Status::InstanceDeleted));
    }
  }
}

TEST_F(InstanceInstAttribTest, EntityOfAnInstanceAttribute) {
  Open("entity.rwf", kInstAttrEnvironment);
  // Adds a Float64 attribute to the two from Open, so that three value types are covered.
  owner_->CreateInstAttr(u"ratio", TypeCode(ValueType::Float64));
  IModel& model = store_.Store();
  // The value type selects the entity: Int32 gives long_attribute, String gives string_attribute
  // and Float64 gives double_attribute.
  const std::vector<std::pair<std::u16string_view, std::u16string_view>> cases = {
      {u"speed", u"long_attribute"},
      {u"driver", u"string_attribute"},
      {u"ratio", u"double_attribute"},
  };
  for (const auto& [attribute, entityName] : cases) {
    SCOPED_TRACE(Narrow(attribute));
    const auto entity =
        tInterfacePtr<IEntity>::Adopt(model.GetEntityOfInstance(Pseudo(attribute).Get()));
    std::u16string name;
    entity->GetName(name);
    EXPECT_EQ(name, entityName);
    // The store's one wrapper of that entity.
    EXPECT_EQ(entity, tInterfacePtr<IEntity>::Adopt(model.GetEntity(entityName)));
  }

  // Made while the owner still exists, so that the deletion below hits a pseudo-instance already
  // in use.
  const tInterfacePtr<IInstance> kept = Pseudo(u"speed");
  owner_->DeleteInstance();
  // A deleted owner is reported as such, which keeps it apart from the InvalidInstance that a
  // foreign pseudo-instance gets below.
  EXPECT_EQ(FailureOf([&] { model.GetEntityOfInstance(kept.Get()); }).code,
            Code(Status::InstanceDeleted));

  // A pseudo-instance of another store is no instance of this one.
  const OpenStore second = OpenFile("entity2.rwf", true, false, kInstAttrEnvironment);
  // The second store has the same environment id, entity and attribute name, so belonging to
  // another store is the one difference that can cause the refusal.
  auto foreign = tInterfacePtr<IInstance>::Adopt(second.store->CreateInstanceByEntityName(u"test"));
  foreign->CreateInstAttr(u"speed", TypeCode(ValueType::Int32));
  const tInterfacePtr<IInstance> foreignPseudo =
      CInstanceInstAttrib::Create(*CInstance::From(foreign.Get()), u"speed");
  const Failure refused = FailureOf([&] { model.GetEntityOfInstance(foreignPseudo.Get()); });
  EXPECT_EQ(refused.code, Code(Status::InvalidInstance));
  EXPECT_TRUE(EndsWith(refused.message, u"Invalid instance"));
}

TEST_F(InstanceInstAttribTest, NoEntityOutsideTheInstanceAttributeEnvironment) {
  // Opens with the default environment id 1. The owner is alive and belongs to this store, so the
  // refusal comes from the environment, with the same code and text as for a foreign
  // pseudo-instance.
  Open("noentity.rwf");
  const Failure refused =
      FailureOf([&] { store_.Store().GetEntityOfInstance(Pseudo(u"speed").Get()); });
  EXPECT_EQ(refused.code, Code(Status::InvalidInstance));
  EXPECT_TRUE(EndsWith(refused.message, u"Invalid instance"));
}

}  // namespace
}  // namespace hv::orv::test
