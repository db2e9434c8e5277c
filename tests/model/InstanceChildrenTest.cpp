/*
 * Drives one parent's "children" relation through the instance interface: lookup by name and
 * index, creation, insertion, removal and deletion. The tests start from a relation holding "A",
 * "b" and "a" and read its order back by index, where an index that finds nothing marks the end.
 * An instance that a call returns is adopted, so its reference is released with the smart pointer.
 * Refusals are caught as a Failure whose code, and in places the end of its message, is compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "model/InstanceFixture.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

class InstanceChildrenTest : public InstanceTestBase {
 protected:
  /// A test with the children "A", "b" and "a", in that order.
  void SetUp() override {
    parent_ = NewInstance(Main(), u"test", u"parent");
    // "A" and "a" differ only in case, which lets the tests tell a match by order from a match by
    // exact spelling.
    for (const char16_t* name : {u"A", u"b", u"a"})
      NewChild(Main(), parent_.Get(), u"children", name);
  }

  std::u16string ChildNameAt(uint32_t index) {
    tInterfacePtr<IInstance> child =
        tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", index));
    return child ? NameOf(Main(), child.Get()) : u"<none>";
  }

  tInterfacePtr<IInstance> parent_;
};

TEST_F(InstanceChildrenTest, FindsChildrenByNameIgnoringCaseAndByIndex) {
  tInterfacePtr<IInstance> first =
      tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", 0));
  // "a" is spelled exactly like the child at index 2, yet the answer is "A" at index 0: order
  // decides, not the closer spelling.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(parent_->GetChildByName(u"children", u"a")), first)
      << "of two matching names the first in the relation's order";
  EXPECT_EQ(NameOf(Main(), first.Get()), u"A");
  EXPECT_EQ(ChildNameAt(1), u"b");
  EXPECT_EQ(ChildNameAt(2), u"a");
  // The relation's name is matched without regard to case too.
  EXPECT_TRUE(tInterfacePtr<IInstance>::Adopt(parent_->GetChildByName(u"CHILDREN", u"B")));

  // Misses are null, never errors.
  EXPECT_EQ(parent_->GetChildByName(u"children", u"c"), nullptr);
  EXPECT_EQ(parent_->GetChildByName(u"no_relation", u"A"), nullptr);
  EXPECT_EQ(parent_->GetChildByIndex(u"children", 3), nullptr);
  // Narrowed to a signed 32-bit number this index would be -1; it has to miss like any other index
  // past the end.
  EXPECT_EQ(parent_->GetChildByIndex(u"children", UINT32_MAX), nullptr);
  EXPECT_EQ(parent_->GetChildByIndex(u"no_relation", 0), nullptr);
}

TEST_F(InstanceChildrenTest, ChildKnowsItsParentThroughTheInverse) {
  tInterfacePtr<IInstance> child =
      tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", 1));
  // The relation "test" is the inverse of "children", with the parent at index 0. Comparing
  // pointers also shows that the answer is the wrapper the test already holds.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(child->GetChildByIndex(u"test", 0)), parent_);
}

TEST_F(InstanceChildrenTest, GetOrCreateChildByNameMakesOneChild) {
  tInterfacePtr<IInstance> made = tInterfacePtr<IInstance>::Adopt(
      parent_->GetOrCreateChildByName(u"children", u"new", nullptr));
  EXPECT_EQ(NameOf(Main(), made.Get()), u"new");
  // Another spelling of the same name finds the child made above. SetUp filled indexes 0 to 2, so
  // the new child is at 3, and nothing at 4 proves that the second call added none.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(
                parent_->GetOrCreateChildByName(u"children", u"NEW", nullptr)),
            made);
  EXPECT_EQ(ChildNameAt(3), u"new");
  EXPECT_EQ(parent_->GetChildByIndex(u"children", 4), nullptr);
  // An existing child is found before the entity is looked at.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(
                parent_->GetOrCreateChildByName(u"children", u"b", Main().Entity(u"unit").Get())),
            tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", 1)));
}

TEST_F(InstanceChildrenTest, ConcreteChildTakesOnlyAnEntityOfItsStore) {
  tInterfacePtr<IInstance> child = tInterfacePtr<IInstance>::Adopt(
      parent_->CreateConcreteChild(u"children", Main().Entity(u"measurement").Get()));
  EXPECT_NE(child->IsKindOf(Main().Entity(u"measurement").Get()), 0);
  // A new child goes behind the three that SetUp made.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", 3)), child);

  const OpenStore other = Open();
  const Failure foreign = FailureOf(
      [&] { parent_->CreateConcreteChild(u"children", other.Entity(u"measurement").Get()); });
  EXPECT_EQ(foreign.code, Code(Status::InvalidEntity));
  EXPECT_TRUE(EndsWith(foreign.message, u"CreateConcreteChild: Invalid entity"));
  // "x" names no existing child, so the call has to make one and reaches the check of the entity.
  // An existing name would have been answered before that.
  EXPECT_EQ(FailureOf([&] {
              parent_->GetOrCreateChildByName(u"children", u"x", other.Entity(u"test").Get());
            }).code,
            Code(Status::InvalidEntity));
  // The store manager refuses an entity the relation does not take, and an unknown relation.
  EXPECT_EQ(FailureOf([&] {
              parent_->CreateConcreteChild(u"children", Main().Entity(u"unit").Get());
            }).code,
            Code(Status::InvalidInstance));
  EXPECT_EQ(FailureOf([&] { parent_->CreateChild(u"no_relation"); }).code,
            Code(Status::AttributeNotFound));
  // Index 3 holds the measurement made at the start, so a child left behind by one of the refused
  // calls would show at 4.
  EXPECT_EQ(parent_->GetChildByIndex(u"children", 4), nullptr) << "nothing made on failure";
}

TEST_F(InstanceChildrenTest, AddsMovesAndRemovesChildren) {
  tInterfacePtr<IInstance> other = NewInstance(Main(), u"test", u"other");
  tInterfacePtr<IInstance> moved = NewChild(Main(), other.Get(), u"children", u"moved");
  // The child still belongs to the other parent here; adding it moves it, with no RemoveChild
  // needed first.
  parent_->AddChildAt(u"children", moved.Get(), 0);
  EXPECT_EQ(ChildNameAt(0), u"moved");
  EXPECT_EQ(ChildNameAt(1), u"A");
  EXPECT_EQ(other->GetChildByIndex(u"children", 0), nullptr) << "a child has one owner";

  // Removing takes the child out of the relation without deleting it: the same wrapper is added
  // again next and still has its name.
  parent_->RemoveChild(u"children", moved.Get());
  EXPECT_EQ(ChildNameAt(0), u"A");
  parent_->AddChild(u"children", moved.Get());
  EXPECT_EQ(ChildNameAt(3), u"moved");
  // An index past the end is no error; the child lands in the last place, which is 3 with four
  // children.
  parent_->AddChildAt(u"children", moved.Get(), 1000);
  EXPECT_EQ(ChildNameAt(3), u"moved");
}

TEST_F(InstanceChildrenTest, RefusesChildrenThatAreNoInstancesOfThisStore) {
  const OpenStore other = Open();
  tInterfacePtr<IInstance> foreign = NewInstance(other, u"measurement", u"foreign");
  tInterfacePtr<IInstance> measurement = NewInstance(Main(), u"measurement", u"m");
  // Gives the pseudo-instance below an attribute to stand for.
  measurement->CreateInstAttr(u"gain", static_cast<uint32_t>(ValueType::Float64));
  // An instance attribute seen as an instance is no child.
  tInterfacePtr<IInstance> pseudo =
      CInstanceInstAttrib::Create(*CInstance::From(measurement.Get()), u"gain");
  // The cast gives the list one element type; a bare nullptr would keep it from being deduced.
  for (IInstance* child : {static_cast<IInstance*>(nullptr), foreign.Get(), pseudo.Get()}) {
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { parent_->AddChild(u"children", child); },
             [&] { parent_->AddChildAt(u"children", child, 0); },
             [&] { parent_->RemoveChild(u"children", child); },
             [&] { parent_->DeleteChild(u"children", child); }}) {
      const Failure failure = FailureOf(call);
      EXPECT_EQ(failure.code, Code(Status::InvalidInstance));
      // The foreign instance is refused with the same code, but its message is not checked against
      // this text.
      if (child != foreign.Get()) {
        EXPECT_TRUE(EndsWith(failure.message, u"no child passed into method"));
      }
    }
  }
  EXPECT_EQ(ChildNameAt(3), u"<none>");
  EXPECT_EQ(NameOf(other, foreign.Get()), u"foreign") << "the foreign instance is left alone";
}

TEST_F(InstanceChildrenTest, DeleteChildTakesItOutAndDeletesIt) {
  // Holding the wrapper across the deletion allows the test to ask it afterwards what became of
  // the instance.
  tInterfacePtr<IInstance> child =
      tInterfacePtr<IInstance>::Adopt(parent_->GetChildByIndex(u"children", 1));
  parent_->DeleteChild(u"children", child.Get());
  // The children behind the deleted one close up: "a" moves from index 2 to 1.
  EXPECT_EQ(ChildNameAt(1), u"a");
  EXPECT_EQ(FailureOf([&] { child->GetKey(); }).code, Code(Status::InstanceDeleted));
  // A child that is gone is refused as such.
  EXPECT_EQ(FailureOf([&] { parent_->AddChild(u"children", child.Get()); }).code,
            Code(Status::InstanceDeleted));
  // A child that is not in the relation stays.
  tInterfacePtr<IInstance> loose = NewInstance(Main(), u"measurement", u"loose");
  // That the call fails matters here, not with which code; the next line shows the instance was
  // not deleted on the way.
  EXPECT_NE(FailureOf([&] { parent_->DeleteChild(u"children", loose.Get()); }).code, 0);
  EXPECT_EQ(NameOf(Main(), loose.Get()), u"loose");
}

}  // namespace
}  // namespace hv::orv::test
