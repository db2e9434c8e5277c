// Converting a container's values in place, and the two maps between type codes and the data
// cache's value types.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ContainerFixture.hpp"
#include "Failure.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv::test {
namespace {

using ChangeTypeTest = ContainerTest;
using DataCache::cValTypDa;

// ChangeType converts in place and returns the type code the container had before. Each step
// therefore works on the result of the last one: 7, then 7.0, then "7".
TEST_F(ChangeTypeTest, ConvertsNumbersAndTexts) {
  c.SetScalarInt32(7);
  EXPECT_EQ(c.ChangeType(Code(ValueType::Float64)), Code(ValueType::Int32));
  EXPECT_EQ(c.GetScalarFloat64(), 7.0);
  EXPECT_EQ(c.ChangeType(Code(ValueType::String)), Code(ValueType::Float64));
  EXPECT_EQ(c.GetScalarString(), u"7");

  const std::array<std::u16string, 2> texts{u"12.5", u"-3"};
  c.Clear();
  c.SetArrayString(texts.data(), 2);
  c.ChangeType(Code(ValueType::Float64));
  EXPECT_EQ(c.GetArrayFloat64()[0], 12.5);
  EXPECT_EQ(c.GetArrayFloat64()[1], -3.0);
  c.ChangeType(Code(ValueType::Int16));
  EXPECT_EQ(c.GetArrayInt16()[1], -3);
}

// A missing value is marked by 1234567890 in Int32 and Int64, by NaN in Float64, by "NoValue" in
// texts and by -32767 in Int16. Each step has to translate the marker; taken as a plain number,
// 1234567890 would not even fit into an Int16.
TEST_F(ChangeTypeTest, NoValueMarkersBecomeTheTargetsMarkers) {
  c.SetScalarInt32(1234567890);
  c.ChangeType(Code(ValueType::Float64));
  EXPECT_TRUE(std::isnan(c.GetScalarFloat64()));
  c.ChangeType(Code(ValueType::String));
  EXPECT_EQ(c.GetScalarString(), u"NoValue");
  c.ChangeType(Code(ValueType::Int64));
  EXPECT_EQ(c.GetScalarInt64(), 1234567890);
  c.ChangeType(Code(ValueType::Float32));
  c.ChangeType(Code(ValueType::Int16));
  EXPECT_EQ(c.GetScalarInt16(), -32767);
}

TEST_F(ChangeTypeTest, TimesConvertThroughTheirTextAndSeconds) {
  // 86400 is the seconds member, one day after 1904-01-01. The text has 14 digits and ends at the
  // seconds.
  c.SetScalarTime(orvTime{0, 86400});
  c.ChangeType(Code(ValueType::String));
  EXPECT_EQ(c.GetScalarString(), u"19040102000000");
  // 000130 is one minute and 30 seconds past midnight on the first day, hence 90 seconds and no
  // fraction.
  c.SetScalarString(u"19040101000130");
  c.ChangeType(Code(ValueType::Time));
  const orvTime t = c.GetScalarTime();
  EXPECT_EQ(t.seconds, 90);
  EXPECT_EQ(t.fraction, 0U);
}

TEST_F(ChangeTypeTest, EnumerationTextsConvertLikeStrings) {
  const std::u16string two = u"2";
  // ChangeType refuses to turn a stored string into an Enum, so the value array is filled and
  // marked directly.
  ValueArray& value = Own().GetValueArray();
  ASSERT_TRUE(value.SetStrings(1, &two));
  value.MarkEnum();
  // The former type is reported as Enum, not String, although the conversion reads the text "2"
  // like any string.
  EXPECT_EQ(c.ChangeType(Code(ValueType::Int32)), Code(ValueType::Enum));
  EXPECT_EQ(c.GetScalarInt32(), 2);
}

TEST_F(ChangeTypeTest, UntypedOrEmptyContainersTakeAnyType) {
  // An untyped container has nothing to convert, so even Enum and Instance, which are refused
  // below for stored values, just become its type. The returned 0 is the former type.
  EXPECT_EQ(c.ChangeType(Code(ValueType::Enum)), 0U);
  EXPECT_EQ(c.GetType(), Code(ValueType::Enum));
  c.Clear();
  c.ChangeType(Code(ValueType::Instance));
  EXPECT_EQ(c.GetType(), Code(ValueType::Instance));

  c.Clear();
  // A typed array without elements also changes only its type here. It is still not free to become
  // a Store, as the refusals below show.
  c.SetArrayInt32(nullptr, 0);
  c.ChangeType(Code(ValueType::Float64));
  EXPECT_EQ(c.GetType(), Code(ValueType::Float64));
  EXPECT_EQ(c.Size(), 0U);
}

TEST_F(ChangeTypeTest, RefusedConversionsLeaveTheValuesAlone) {
  struct Case {
    std::function<void(IContainer&)> fill;
    ValueType target;
    Failure failure;
  };
  // The first value fits into an Int32 and the second does not, so the failure comes after one
  // element could already have been converted.
  const std::array<double, 2> outOfInt32{1.0, 1e10};
  // The status tells the refusals apart: Enum is not allowed as a target for stored text, a known
  // target may be impossible for these values, and a code such as 99 is no type at all.
  const Case cases[] = {
      {[](IContainer& k) { k.SetScalarString(u"x"); },
       ValueType::Enum,
       {Status::TypeNotAllowed, u"cannot change type to eEnumOrv"}},
      {[](IContainer& k) { k.SetScalarInt32(3); },
       ValueType::Instance,
       {Status::ContainerConversionFailed, u"container: requested impossible Conversion"}},
      {[](IContainer& k) { k.SetArrayInt32(nullptr, 0); },
       ValueType::Store,
       {Status::ContainerConversionFailed, u"container: requested impossible Conversion"}},
      {[&](IContainer& k) { k.SetArrayFloat64(outOfInt32.data(), 2); },
       ValueType::Int32,
       {Status::ContainerConversionFailed, u"Data type conversion failed"}},
      {[](IContainer& k) { k.SetScalarString(u"not a number"); },
       ValueType::Float64,
       {Status::ContainerConversionFailed, u"Data type conversion failed"}},
      // The converter writes no UInt16; the code is known all the same.
      {[](IContainer& k) { k.SetScalarInt32(3); },
       ValueType::UInt16,
       {Status::ContainerConversionFailed, u"Data type conversion failed"}},
      {[](IContainer& k) { k.SetScalarInt32(3); },
       static_cast<ValueType>(99),
       {Status::IllegalConversion, u"illegal type conversion"}},
  };
  for (const Case& k : cases) {
    // Drops the values and the type of the case before, so that each fill starts from an untyped
    // container.
    c.Clear();
    k.fill(c);
    const uint32_t type = c.GetType();
    const uint32_t size = c.Size();
    EXPECT_EQ(FailureOf([&] { c.ChangeType(Code(k.target)); }), k.failure) << Code(k.target);
    EXPECT_EQ(c.GetType(), type);
    EXPECT_EQ(c.Size(), size);
  }
  // The last case left the Int32 3 behind, and the refused change to code 99 must have kept it.
  EXPECT_EQ(c.GetScalarInt32(), 3);
}

TEST(ConversionType, MapsBothWays) {
  const std::pair<ValueType, int> pairs[] = {
      {ValueType::Int8, 14},    {ValueType::Int16, 2},   {ValueType::Int32, 3},
      {ValueType::Int64, 4},    {ValueType::UInt8, 1},   {ValueType::UInt16, 13},
      {ValueType::UInt32, 12},  {ValueType::UInt64, 11}, {ValueType::Float32, 5},
      {ValueType::Float64, 6},  {ValueType::String, 8},  {ValueType::Time, 7},
      {ValueType::Instance, 9}, {ValueType::None, 0},
  };
  // Each pair is checked in both directions, so a new entry needs a code of its own on either
  // side.
  for (const auto& [code, type] : pairs) {
    EXPECT_EQ(ToConversionType(Code(code)), cValTypDa{type}) << Code(code);
    EXPECT_EQ(AttributeTypeToContainerType(cValTypDa{type}), Code(code)) << type;
  }
  // Enum shares 0 with None and therefore stands outside the table: the way back from 0 leads to
  // None.
  EXPECT_EQ(ToConversionType(Code(ValueType::Enum)), cValTypDa{0});
  const Failure illegal{Status::IllegalConversion, u"illegal type conversion"};
  // Store is a container type without a counterpart among the conversion types, so it is refused
  // just like the unknown code 25.
  EXPECT_EQ(FailureOf([] { ToConversionType(Code(ValueType::Store)); }), illegal);
  EXPECT_EQ(FailureOf([] { ToConversionType(25); }), illegal);
  EXPECT_EQ(FailureOf([] { AttributeTypeToContainerType(cValTypDa::Other); }), illegal);
  EXPECT_EQ(FailureOf([] { AttributeTypeToContainerType(cValTypDa{15}); }), illegal);
}

}  // namespace
}  // namespace hv::orv::test
