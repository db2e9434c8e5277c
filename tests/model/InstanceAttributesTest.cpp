/*
 * Follows instance attributes, the extra attributes added to a single instance, through creation,
 * typing, listing, deletion and storage in a file. Tests about persistence create the data in an
 * inner block, commit it, and reopen the file once the block has ended the first store, finding
 * the instance again by its key. The others work on the Main() store and cover failures, name
 * validation and existence checks. NamesOf serves as the common check of which attributes an
 * instance has, in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "model/InstanceFixture.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

using InstanceAttributesTest = InstanceTestBase;

// The interface takes and returns value types as plain uint32_t, hence the casts.
constexpr auto kFloat64 = static_cast<uint32_t>(ValueType::Float64);
constexpr auto kInt32 = static_cast<uint32_t>(ValueType::Int32);
constexpr auto kString = static_cast<uint32_t>(ValueType::String);

// Also checks on each call that the container is of type String, even when it has no elements.
std::vector<std::u16string> NamesOf(IInstance* instance) {
  tInterfacePtr<IContainer> names =
      tInterfacePtr<IContainer>::Adopt(instance->GetInstanceAttributes());
  EXPECT_EQ(names->GetType(), kString);
  const std::u16string* texts = names->GetArrayString();
  // The array pointer may be null when there are no names, so that case gives an empty vector
  // without touching the pointer.
  return texts == nullptr ? std::vector<std::u16string>{}
                          : std::vector<std::u16string>(texts, texts + names->Size());
}

TEST_F(InstanceAttributesTest, MadeTypedListedAndDeletedAndFoundAfterReopening) {
  const std::u16string path = NewPath();
  std::u16string key;
  {
    const OpenStore store = OpenFile(path, Mode::New);
    tInterfacePtr<IInstance> instance = NewInstance(store, u"test", u"t");
    EXPECT_EQ(NamesOf(instance.Get()), std::vector<std::u16string>{}) << "empty, of type String";
    instance->CreateInstAttr(u"gain", kFloat64);
    instance->CreateInstAttr(u"count", kInt32);
    instance->CreateInstAttr(u"gone", kString);
    EXPECT_EQ(instance->GetInstAttrType(u"gain"), kFloat64);
    EXPECT_EQ(instance->GetInstAttrType(u"count"), kInt32);
    instance->DeleteInstAttr(u"gone");
    // The list follows the order of creation, and the deleted attribute leaves no gap.
    EXPECT_EQ(NamesOf(instance.Get()), (std::vector<std::u16string>{u"gain", u"count"}));
    // The store manager refuses a taken name.
    EXPECT_EQ(FailureOf([&] { instance->CreateInstAttr(u"gain", kInt32); }).code,
              Code(Status::InvalidArgument));
    // The key is text and outlives the block, whereas the instance and the store end with it. What
    // is read after reopening therefore comes from the file.
    key = instance->GetKey();
    instance->CommitInstance();
  }
  const OpenStore again = OpenFile(path, Mode::Existing);
  tInterfacePtr<IInstance> instance =
      tInterfacePtr<IInstance>::Adopt(again.store->EvalInstKey(key));
  EXPECT_EQ(NamesOf(instance.Get()), (std::vector<std::u16string>{u"gain", u"count"}));
  // The stored name is gain; the lookup ignores case.
  EXPECT_EQ(instance->GetInstAttrType(u"GAIN"), kFloat64);
}

TEST_F(InstanceAttributesTest, MissingInstanceAttributesAreReported) {
  tInterfacePtr<IInstance> instance = NewInstance(Main(), u"test", u"t");
  const Failure type = FailureOf([&] { instance->GetInstAttrType(u"missing"); });
  // Type query and deletion share one status for a missing attribute but differ in message, so the
  // message tells which of them failed.
  EXPECT_EQ(type.code, Code(Status::InstanceAttributeNotFound));
  EXPECT_TRUE(EndsWith(type.message, u"attribute not found"));
  const Failure deletion = FailureOf([&] { instance->DeleteInstAttr(u"missing"); });
  EXPECT_EQ(deletion.code, Code(Status::InstanceAttributeNotFound));
  EXPECT_TRUE(EndsWith(deletion.message, u"cannot delete instance attribute"));
  // An attribute of the entity is no instance attribute.
  EXPECT_EQ(FailureOf([&] { instance->GetInstAttrType(u"name"); }).code,
            Code(Status::InstanceAttributeNotFound));
}

TEST_F(InstanceAttributesTest, ReadOnlyStoreKeepsItsInstanceAttributes) {
  const std::u16string path = NewPath();
  std::u16string key;
  {
    const OpenStore store = OpenFile(path, Mode::New);
    tInterfacePtr<IInstance> instance = NewInstance(store, u"test", u"t");
    instance->CreateInstAttr(u"gain", kFloat64);
    key = instance->GetKey();
    instance->CommitInstance();
  }
  // The same file is first filled through a writable store, because a read-only one refuses both
  // creating and deleting.
  const OpenStore reading = OpenFile(path, Mode::ReadOnly);
  tInterfacePtr<IInstance> instance =
      tInterfacePtr<IInstance>::Adopt(reading.store->EvalInstKey(key));
  const Failure deletion = FailureOf([&] { instance->DeleteInstAttr(u"gain"); });
  EXPECT_EQ(deletion.code, Code(Status::StoreReadOnly));
  EXPECT_TRUE(EndsWith(deletion.message, u"store is readonly"));
  EXPECT_EQ(FailureOf([&] { instance->CreateInstAttr(u"new", kFloat64); }).code,
            Code(Status::StoreReadOnly));
  // Neither refused call may leave a trace: gain is still there and new was not added.
  EXPECT_EQ(NamesOf(instance.Get()), std::vector<std::u16string>{u"gain"});
}

TEST_F(InstanceAttributesTest, ValidNamesFollowTheTestFlags) {
  tInterfacePtr<IInstance> instance = NewInstance(Main(), u"test", u"t");
  instance->CreateInstAttr(u"gain", kFloat64);
  struct Case {
    std::u16string_view name;
    uint32_t flags;
    bool valid;
  };
  // Bit 1 checks the form of the name and refuses names of the entity's attributes; bit 2 refuses
  // names the instance already uses. So gain passes with 1 but fails with 2, and GAIN fails with 3
  // because the comparison ignores case. With 0 neither check runs, and even a name with a blank
  // and a dot is valid.
  for (const Case& c : {
           Case{u"", 1, false}, Case{u"1gain", 1, false}, Case{u"a b", 1, false},
           Case{u"a.b", 1, false}, Case{u"a\u3000b", 1, false},
           Case{u"name", 1, false},  // an attribute of the entity
           Case{u"Description", 1, false}, Case{u"offset", 1, true}, Case{u"gain", 1, true},
           Case{u"gain", 2, false}, Case{u"GAIN", 3, false}, Case{u"offset", 2, true},
           Case{u"offset", 3, true}, Case{u"1 a.b", 0, true},
           Case{u"1 a.b", 4, true},  // other bits are ignored
       }) {
    EXPECT_EQ(instance->IsValidInstanceAttributeName(c.name, c.flags), c.valid)
        << std::string(c.name.begin(), c.name.end()) << " flags " << c.flags;
  }
}

TEST_F(InstanceAttributesTest, AttributeExistsForEntityAndInstanceAttributesAndPaths) {
  tInterfacePtr<IInstance> parent = NewInstance(Main(), u"test", u"parent");
  NewChild(Main(), parent.Get(), u"children", u"child");
  parent->CreateInstAttr(u"Gain", kFloat64);
  struct Case {
    std::u16string_view name;
    int32_t exists;
  };
  // The attribute was created as Gain and is found as gain. A dotted name is followed through the
  // relation, so children.name exists by way of the child. Text that leads nowhere, such as an
  // unfinished bracket, answers 0 instead of failing.
  for (const Case& c :
       {Case{u"name", 1}, Case{u"children", 1}, Case{u"gain", 1}, Case{u"missing", 0}, Case{u"", 0},
        Case{u"children.name", 1}, Case{u"children.[", 0}, Case{u"..", 0}}) {
    EXPECT_EQ(parent->DoesAttributeExist(c.name), c.exists)
        << std::string(c.name.begin(), c.name.end());
  }
}

}  // namespace
}  // namespace hv::orv::test
