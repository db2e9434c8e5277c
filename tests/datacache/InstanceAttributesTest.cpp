/*
 * Tests attributes that are added to a single instance by name, outside the model. They are
 * created with a fixed type, then set, unset, listed and deleted through the instance, and values
 * are converted to and from the type the caller names. The tests pin down the status for each
 * refused step, the order of names, the handling of references to other instances, and the effect
 * of the structure's case setting. The fixture supplies one fresh local column instance for this.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TestModel.hpp"

namespace DataCache::test {
namespace {

class InstanceAttributesTest : public DataCacheTest {
 protected:
  InstanceAttributesTest() : i_(Make(m_.localColumn)) {}

  std::vector<String> Names() {
    uint32_t count = 0;
    // The first call has no room for names and just asks for the count. The second passes that
    // count as the capacity and gets it back as the total.
    EXPECT_EQ(i_->ListInstanceAttributes(nullptr, 0, count), Err::Ok);
    std::vector<String> names(count);
    EXPECT_EQ(i_->ListInstanceAttributes(names.data(), count, count), Err::Ok);
    return names;
  }

  ToInstDa* i_;
};

TEST_F(InstanceAttributesTest, EachKeepsItsOwnExactType) {
  for (cValTypDa type : kAllTypes) {
    // The letter is 'a' plus the type's number, so "ag" is type 6, "al" type 11 and "ao" type 14.
    // The names used further down depend on these numbers.
    const String name =
        String(u"a") + String(std::u16string(1, char16_t(u'a' + int(type))).c_str());
    SCOPED_TRACE(static_cast<int>(type));
    ASSERT_EQ(i_->CreateInstanceAttribute(name.view(), type), Err::Ok);
    EXPECT_EQ(i_->GetInstanceAttributeType(name.view()), type);
  }
  // The largest uint64_t has no exact double and does not fit int64_t, so a detour through either
  // would show.
  const uint64_t big = std::numeric_limits<uint64_t>::max();
  ASSERT_EQ(i_->SetInstanceAttribute(u"al", &big, cValTypDa::UInt64), Err::Ok);
  uint64_t u64 = 0;
  ASSERT_EQ(i_->GetInstanceAttribute(u"AL", &u64, cValTypDa::UInt64), Err::Ok);
  EXPECT_EQ(u64, big);
  const int32_t small = -3;
  ASSERT_EQ(i_->SetInstanceAttribute(u"ao", &small, cValTypDa::Int32), Err::Ok);  // Int8
  int8_t i8 = 0;
  ASSERT_EQ(i_->GetInstanceAttribute(u"ao", &i8, cValTypDa::Int8), Err::Ok);
  EXPECT_EQ(i8, -3);
  const int32_t tooBig = 300;
  // 300 is above the Int8 maximum of 127. The refused write must leave the earlier -3 in place.
  EXPECT_EQ(i_->SetInstanceAttribute(u"ao", &tooBig, cValTypDa::Int32), Err::OutOfRange);
  ASSERT_EQ(i_->GetInstanceAttribute(u"ao", &i8, cValTypDa::Int8), Err::Ok);
  EXPECT_EQ(i8, -3);
  const String text = u"12";
  ASSERT_EQ(i_->SetInstanceAttribute(u"ag", &text, cValTypDa::Text), Err::Ok);  // Float64
  double d = 0;
  ASSERT_EQ(i_->GetInstanceAttribute(u"ag", &d, cValTypDa::Float64), Err::Ok);
  EXPECT_EQ(d, 12.0);
}

TEST_F(InstanceAttributesTest, LifeOfOneAndTheStatusesCallersReactTo) {
  double d = 1;
  bool set = true;
  EXPECT_EQ(i_->GetInstanceAttribute(u"gain", &d, cValTypDa::Float64),
            Err::InstanceAttributeNotFound);
  EXPECT_EQ(i_->SetInstanceAttribute(u"gain", &d, cValTypDa::Float64),
            Err::InstanceAttributeNotFound);
  EXPECT_EQ(i_->IsSetInstanceAttribute(u"gain", set), Err::InstanceAttributeNotFound);
  // set was true before the call, so the false is written even when the name is not found.
  EXPECT_FALSE(set);
  // With no attribute on the instance yet, an empty name gets a status of its own, different from
  // that of an unknown name.
  EXPECT_EQ(i_->IsSetInstanceAttribute(u"", set), Err::NoInstanceAttributes);
  EXPECT_EQ(i_->GetInstanceAttributeType(u"gain"), cValTypDa{0});
  EXPECT_EQ(i_->CreateInstanceAttribute(u"gain", cValTypDa::Other), Err::PairNotSupported);

  ASSERT_EQ(i_->CreateInstanceAttribute(u"gain", cValTypDa::Float64), Err::Ok);
  // The name is taken whatever its case and whatever type is asked for.
  EXPECT_EQ(i_->CreateInstanceAttribute(u"GAIN", cValTypDa::Int32), Err::InstanceAttributeExists);
  EXPECT_EQ(i_->GetInstanceAttribute(u"gain", &d, cValTypDa::Float64), Err::InstanceAttributeUnset);
  ASSERT_EQ(i_->IsSetInstanceAttribute(u"gain", set), Err::Ok);
  EXPECT_FALSE(set);
  ASSERT_EQ(i_->SetInstanceAttribute(u"gain", &d, cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(i_->IsSetInstanceAttribute(u"Gain", set), Err::Ok);
  EXPECT_TRUE(set);
  ASSERT_EQ(i_->UnSetInstanceAttribute(u"gain"), Err::Ok);
  // Unsetting takes away the value but keeps the attribute: the status is InstanceAttributeUnset,
  // and turns to InstanceAttributeNotFound only after the delete.
  EXPECT_EQ(i_->GetInstanceAttribute(u"gain", &d, cValTypDa::Float64), Err::InstanceAttributeUnset);
  ASSERT_EQ(i_->DeleteInstanceAttribute(u"gain"), Err::Ok);
  EXPECT_EQ(i_->DeleteInstanceAttribute(u"gain"), Err::InstanceAttributeNotFound);
  EXPECT_EQ(i_->UnSetInstanceAttribute(u"gain"), Err::InstanceAttributeNotFound);
}

TEST_F(InstanceAttributesTest, NamesInCreationOrderAndACountThatAgrees) {
  for (const char16_t* name : {u"zeta", u"alpha", u"mid"}) {
    ASSERT_EQ(i_->CreateInstanceAttribute(name, cValTypDa::Int32), Err::Ok);
  }
  // Deleting and creating again moves a name to the end: zeta, alpha, mid becomes zeta, mid,
  // alpha.
  ASSERT_EQ(i_->DeleteInstanceAttribute(u"alpha"), Err::Ok);
  ASSERT_EQ(i_->CreateInstanceAttribute(u"alpha", cValTypDa::Text), Err::Ok);
  const auto names = Names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], u"zeta");
  EXPECT_EQ(names[1], u"mid");
  EXPECT_EQ(names[2], u"alpha");
  String first[1];
  uint32_t count = 0;
  ASSERT_EQ(i_->ListInstanceAttributes(first, 1, count), Err::Ok);
  // With room for one name, one is written, but count still reports all three, so a caller can
  // tell that its array was too small.
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(first[0], u"zeta");
}

TEST_F(InstanceAttributesTest, AReferenceToADeletedInstanceReadsAsNone) {
  ToInstDa* target = Make(m_.unit);
  ASSERT_EQ(i_->CreateInstanceAttribute(u"ref", cValTypDa::Instance), Err::Ok);
  ASSERT_EQ(i_->SetInstanceAttribute(u"ref", &target, cValTypDa::Instance), Err::Ok);
  ToInstDa* read = nullptr;
  ASSERT_EQ(i_->GetInstanceAttribute(u"ref", &read, cValTypDa::Instance), Err::Ok);
  EXPECT_EQ(read, target);
  ASSERT_EQ(m_.unit->DeleteInstance(target), Err::Ok);
  ASSERT_EQ(i_->GetInstanceAttribute(u"ref", &read, cValTypDa::Instance), Err::Ok);
  // read still held the target from before, so the null comes from this call, which succeeds.
  EXPECT_EQ(read, nullptr);
  // The pointer is used after the delete, so a deleted instance has to stay recognisable as such
  // and not just vanish.
  EXPECT_EQ(i_->SetInstanceAttribute(u"ref", &target, cValTypDa::Instance), Err::InstanceDeleted);
  ToInstDa* none = nullptr;
  // A null reference is not a way to clear the attribute; it is refused.
  EXPECT_EQ(i_->SetInstanceAttribute(u"ref", &none, cValTypDa::Instance), Err::WrongEntity);
  StructurePtr other(ToStructureDa::CreateDastru());
  const TestModel otherModel = BuildTestModel(*other);
  ToInstDa* foreign = nullptr;
  ASSERT_EQ(other->CreateInstance(*otherModel.unit, foreign), Err::Ok);
  // The foreign instance is alive and valid, but belongs to another structure.
  EXPECT_EQ(i_->SetInstanceAttribute(u"ref", &foreign, cValTypDa::Instance), Err::OtherStructure);
  double d = 0;
  EXPECT_EQ(i_->GetInstanceAttribute(u"ref", &d, cValTypDa::Float64), Err::PairNotSupported);
}

TEST_F(InstanceAttributesTest, NamesMatchExactlyWhenCaseSensitivityIsOn) {
  s_->SetCaseSensitivity(true);
  ASSERT_EQ(i_->CreateInstanceAttribute(u"Gain", cValTypDa::Int32), Err::Ok);
  ASSERT_EQ(i_->CreateInstanceAttribute(u"gain", cValTypDa::Text), Err::Ok);
  EXPECT_EQ(i_->GetInstanceAttributeType(u"Gain"), cValTypDa::Int32);
  EXPECT_EQ(i_->GetInstanceAttributeType(u"gain"), cValTypDa::Text);
  // With two spellings present, a third matches neither, and the type number 0 stands for not
  // found.
  EXPECT_EQ(i_->GetInstanceAttributeType(u"GAIN"), cValTypDa{0});
}

}  // namespace
}  // namespace DataCache::test
