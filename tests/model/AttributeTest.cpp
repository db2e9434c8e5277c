/*
 * Checks what the model tells about its attributes, and the mapping between value types and their
 * DT_ names. The attribute tests fetch an attribute from an entity of the main store and ask it
 * for names, type, cardinality, reference and enumeration. Calls that do not suit the kind of
 * attribute must fail with a certain status code and message ending. The mapping test needs no
 * store and runs a table in both directions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ModelFixture.hpp"
#include "model/OdsDatatype.hpp"
#include "orv/IAttribute.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

using AttributeTest = ModelTest;

// GetAttribute hands over a reference that the caller owns, so it is adopted and released with the
// returned pointer. In chained calls the attribute lives until the end of the statement.
tInterfacePtr<IAttribute> AttributeOf(const OpenStore& store, std::u16string_view entity,
                                      std::u16string_view name) {
  return tInterfacePtr<IAttribute>::Adopt(store.Entity(entity)->GetAttribute(name));
}

TEST_F(AttributeTest, DescribesTheAttribute) {
  const OpenStore& store = Main();
  tInterfacePtr<IAttribute> begin = AttributeOf(store, u"measurement", u"measurement_begin");
  std::u16string text;
  begin->GetAppName(text);
  EXPECT_EQ(text, u"measurement_begin");
  begin->GetBaseName(text);
  EXPECT_EQ(text, u"measurement_begin");
  EXPECT_EQ(begin->GetType(), static_cast<uint32_t>(ValueType::Time));
  EXPECT_TRUE(begin->IsScalar());
  // Both start at 7, which is neither expected result, so a call that leaves one of them unwritten
  // is noticed.
  int32_t minimum = 7;
  int32_t maximum = 7;
  AttributeOf(store, u"measurement", u"submatrices")->GetCardinality(minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, -1);
  EXPECT_FALSE(AttributeOf(store, u"measurement", u"submatrices")->IsScalar());
  // Entities differ from attributes here: the parent entity compares equal to the one the store
  // returns on a separate request.
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(begin->GetParentEntity()), store.Entity(u"measurement"));
  // Attributes are not cached: each request is a new object.
  EXPECT_NE(AttributeOf(store, u"measurement", u"measurement_begin"), begin);
}

TEST_F(AttributeTest, TypeOfTextReferenceAndEnumeration) {
  const OpenStore& store = Main();
  // An enumeration reports its own type and not that of the number behind it; likewise a relation
  // such as unit reports Instance.
  EXPECT_EQ(AttributeOf(store, u"channel", u"datatype")->GetType(),
            static_cast<uint32_t>(ValueType::Enum));
  EXPECT_EQ(AttributeOf(store, u"channel", u"unit_string")->GetType(),
            static_cast<uint32_t>(ValueType::String));
  EXPECT_EQ(AttributeOf(store, u"channel", u"unit")->GetType(),
            static_cast<uint32_t>(ValueType::Instance));
}

// Follows measurement_quantities to channel and back: its inverse is the relation measurement,
// which belongs to channel.
TEST_F(AttributeTest, ReferencesAndTheirInverse) {
  const OpenStore& store = Main();
  tInterfacePtr<IAttribute> quantities =
      AttributeOf(store, u"measurement", u"measurement_quantities");
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(quantities->GetReference()), store.Entity(u"channel"));
  tInterfacePtr<IAttribute> inverse =
      tInterfacePtr<IAttribute>::Adopt(quantities->GetReferencedAttribute());
  // The inverse is dereferenced next, and null is a valid answer for a relation without one, so
  // the test stops here if it is missing.
  ASSERT_TRUE(inverse);
  std::u16string name;
  inverse->GetAppName(name);
  EXPECT_EQ(name, u"measurement");
  EXPECT_EQ(tInterfacePtr<IEntity>::Adopt(inverse->GetParentEntity()), store.Entity(u"channel"));

  // A reference without an inverse, and an attribute that refers to nothing.
  EXPECT_EQ(AttributeOf(store, u"channel", u"unit")->GetReferencedAttribute(), nullptr);
  // A plain number such as factor differs from a relation without inverse: it gives a failure and
  // not null, and the two calls fail with different codes.
  tInterfacePtr<IAttribute> factor = AttributeOf(store, u"unit", u"factor");
  Failure notReference = FailureOf([&] { factor->GetReferencedAttribute(); });
  EXPECT_EQ(notReference.code, Code(Status::InvalidEnumValue));
  EXPECT_TRUE(EndsWith(notReference.message, u"not a reference attribute"));
  Failure noTarget = FailureOf([&] { tInterfacePtr<IEntity>::Adopt(factor->GetReference()); });
  EXPECT_EQ(noTarget.code, Code(Status::EntityNotFound));
}

TEST_F(AttributeTest, Enumerations) {
  const OpenStore& store = Main();
  tInterfacePtr<IAttribute> representation =
      AttributeOf(store, u"local_column", u"sequence_representation");
  tInterfacePtr<IContainer> texts =
      tInterfacePtr<IContainer>::Adopt(representation->GetEnumStrings());
  // Stops the test unless there are nine texts, because index 8 is read below.
  ASSERT_EQ(texts->Size(), 9U);
  EXPECT_EQ(texts->GetType(), static_cast<uint32_t>(ValueType::String));
  EXPECT_EQ(texts->GetArrayString()[0], u"explicit");
  EXPECT_EQ(texts->GetArrayString()[8], u"raw_linear_external");
  // Names and numbers are looked up in opposite directions: raw_linear gives 4, and 2 gives
  // implicit_linear.
  EXPECT_EQ(representation->GetEnumValue(u"raw_linear"), 4);
  std::u16string text;
  representation->GetEnumString(text, 2);
  EXPECT_EQ(text, u"implicit_linear");

  // An unknown name and a number outside the enumeration end in the same code and message.
  for (const auto& ask :
       std::vector<std::function<void()>>{[&] { representation->GetEnumValue(u"no_such"); },
                                          [&] { representation->GetEnumString(text, 99); }}) {
    const Failure failure = FailureOf(ask);
    EXPECT_EQ(failure.code, Code(Status::InvalidEnumValue));
    EXPECT_TRUE(EndsWith(failure.message, u"enum value is not valid"));
  }

  // This attribute has no enumeration, so even the valid name explicit and the number 0 are
  // refused. The code differs from that of a wrong value in a real enumeration.
  tInterfacePtr<IAttribute> plain = AttributeOf(store, u"local_column", u"independent");
  struct Refusal {
    std::function<void()> ask;
    std::u16string_view message;
  };
  // All three calls share one code, but listing the texts has a message of its own, so the table
  // carries the message for each.
  for (const Refusal& r : std::vector<Refusal>{
           {[&] { tInterfacePtr<IContainer>::Adopt(plain->GetEnumStrings()); },
            u"error retrieving enum values"},
           {[&] { plain->GetEnumValue(u"explicit"); }, u"attribute is no enumeration"},
           {[&] { plain->GetEnumString(text, 0); }, u"attribute is no enumeration"}}) {
    const Failure failure = FailureOf(r.ask);
    EXPECT_EQ(failure.code, Code(Status::NoEnumeration));
    EXPECT_TRUE(EndsWith(failure.message, r.message)) << Narrow(failure.message);
  }
}

TEST(OdsDatatypeTest, NamesOfValueTypesBothWays) {
  struct Case {
    ValueType type;
    std::u16string_view name;
  };
  for (const Case c :
       {Case{ValueType::Int16, u"DT_SHORT"}, Case{ValueType::Int32, u"DT_LONG"},
        Case{ValueType::Int64, u"DT_LONGLONG"}, Case{ValueType::UInt8, u"DT_BYTE"},
        Case{ValueType::Float32, u"DT_FLOAT"}, Case{ValueType::Float64, u"DT_DOUBLE"},
        Case{ValueType::String, u"DT_STRING"}, Case{ValueType::Time, u"DT_DATE"}}) {
    // Both functions work on the plain number of the value type, so the enumerator is cast once
    // for the two directions.
    const auto type = static_cast<uint32_t>(c.type);
    EXPECT_EQ(OdsDatatypeFromValueType(type), c.name) << type;
    EXPECT_EQ(ValueTypeFromOdsDatatype(c.name), type) << Narrow(c.name);
  }
  // Names are matched without regard to case.
  EXPECT_EQ(ValueTypeFromOdsDatatype(u"dt_double"), static_cast<uint32_t>(ValueType::Float64));
  // An unknown, incomplete or empty name gives 0 and no failure, so callers have to test for 0.
  for (const std::u16string_view other : {u"DT_BLOB", u"DT_BYTESTR", u"DT_", u""}) {
    EXPECT_EQ(ValueTypeFromOdsDatatype(other), 0U) << Narrow(other);
  }
  // The other direction is stricter: a value type without a name fails with IllegalConversion.
  // That includes None, so the 0 returned for an unknown name cannot be turned back into a name.
  for (const ValueType unnamed :
       {ValueType::None, ValueType::Int8, ValueType::UInt16, ValueType::UInt32, ValueType::UInt64,
        ValueType::Enum, ValueType::Instance, ValueType::Store}) {
    const Failure failure =
        FailureOf([&] { OdsDatatypeFromValueType(static_cast<uint32_t>(unnamed)); });
    EXPECT_EQ(failure.code, Code(Status::IllegalConversion));
    EXPECT_TRUE(EndsWith(failure.message, u"illegal type conversion"));
  }
}

}  // namespace
}  // namespace hv::orv::test
