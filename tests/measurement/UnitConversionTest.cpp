// Converting a channel's values to another unit of the same physical dimension, as the
// sparse-matrix loaders do for a converted read.
#include "measurement/UnitConversion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "measurement/SparseFixture.hpp"
#include "orv/Status.hpp"

namespace hv::orv::test {
namespace {

using sparsematrix::ValueConverter;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each test gives the one quantity a unit or a unit text and then builds a converter, which reads
// the unit at construction; after a change to the quantity a new converter is needed.
class UnitConversionTest : public SparseTest {
 protected:
  void SetUp() override {
    measurement_ = NewMeasurement();
    quantity_ = NewQuantity(measurement_, u"q");
  }

  ValueConverter ConverterTo(ToInstDa* target) {
    // A null target is passed on as a null pointer and means that the quantity's own unit is kept.
    return ValueConverter(Wrapper(quantity_), target != nullptr ? &Wrapper(target) : nullptr,
                          &Converter());
  }

  // Convert changes its argument in place, so this works on a copy and returns it.
  static double Converted(const ValueConverter& converter, double value) {
    converter.Convert(value);
    return value;
  }

  ToInstDa* measurement_ = nullptr;
  ToInstDa* quantity_ = nullptr;
};

TEST_F(UnitConversionTest, TheIdentityChangesNothing) {
  const ValueConverter identity;
  EXPECT_FALSE(identity.IsActive());
  EXPECT_TRUE(identity.GetUnitName().empty());
  for (double value : {0.0, -0.0, 1e300, -5.25}) {
    // Comparing with == cannot tell 0.0 from -0.0, so the sign bit is checked as well.
    EXPECT_EQ(std::signbit(Converted(identity, value)), std::signbit(value));
    EXPECT_EQ(Converted(identity, value), value);
  }
  EXPECT_TRUE(std::isnan(Converted(identity, kNaN)));
}

// A value goes to the common base as value * fromFactor + fromOffset, then to the target by
// subtracting toOffset and dividing by toFactor. For 100 Celsius that is 373.15, less 255.3722 is
// 117.7778, and divided by 0.5556 gives 212.
TEST_F(UnitConversionTest, UnitsOfOneDimensionConvert) {
  struct Case {
    const char* what;
    double fromFactor, fromOffset, toFactor, toOffset;
    double value, expected;
  };
  const std::vector<Case> cases = {
      {"millimetre to metre", 0.001, 0, 1, 0, 1500, 1.5},
      {"Celsius to Fahrenheit", 1, 273.15, 0.5555555555555556, 255.3722222222222, 100, 212},
      {"Fahrenheit to Celsius", 0.5555555555555556, 255.3722222222222, 1, 273.15, -40, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToInstDa* dimension = Store().NewInstDa(u"physical_dimension", u"d");
    // Both units must refer to the same dimension instance, so each case makes one and shares it.
    Refer(Store(), quantity_, u"unit", NewUnit(u"from", c.fromFactor, c.fromOffset, dimension));
    const ValueConverter converter = ConverterTo(NewUnit(u"to", c.toFactor, c.toOffset, dimension));
    EXPECT_TRUE(converter.IsActive());
    EXPECT_EQ(std::u16string(converter.GetUnitName().view()), u"to");
    // The factors 5/9 and 255.37 are rounded decimals, hence a tolerance.
    EXPECT_NEAR(Converted(converter, c.value), c.expected, 1e-9);
    EXPECT_TRUE(std::isnan(Converted(converter, kNaN))) << "the no-value stays";
  }
}

// This unit has no dimension, yet converting to itself is allowed, while another target without
// dimension is refused in the last test. IsActive is true here although the values do not change;
// with no target it is false.
TEST_F(UnitConversionTest, TheOwnUnitOrNoTargetKeepsTheValues) {
  ToInstDa* unit = NewUnit(u"bar", 1e5, 0, nullptr);
  Refer(Store(), quantity_, u"unit", unit);
  const ValueConverter same = ConverterTo(unit);
  EXPECT_TRUE(same.IsActive());
  EXPECT_EQ(Converted(same, 2.5), 2.5);
  EXPECT_EQ(std::u16string(same.GetUnitName().view()), u"bar");
  const ValueConverter none = ConverterTo(nullptr);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(std::u16string(none.GetUnitName().view()), u"bar");
}

// A unit known just by its text has no factor to convert with, so the values stay as they are and
// the converter reports km, not the target's name.
TEST_F(UnitConversionTest, WithoutUnitRelationTheTextNamesTheUnit) {
  ToInstDa* target = NewUnit(u"m", 1, 0, nullptr);
  SetText(quantity_, u"unit_string", u"km");
  ValueConverter converter = ConverterTo(target);
  EXPECT_EQ(std::u16string(converter.GetUnitName().view()), u"km");
  EXPECT_EQ(Converted(converter, 3.0), 3.0);

  // A relation that refers to nothing counts as none.
  Refer(Store(), quantity_, u"unit", NewUnit(u"mm", 0.001, 0, nullptr));
  {
    const std::scoped_lock lock(Store().Store().GetLock());
    // Length 0 leaves the relation without an entry, so the text counts again.
    ASSERT_EQ(quantity_->SetChannelLength(u"unit", 0), DataCache::Err::Ok);
  }
  converter = ConverterTo(target);
  EXPECT_EQ(std::u16string(converter.GetUnitName().view()), u"km");

  // The no-value text is no unit name.
  SetText(quantity_, u"unit_string", u"novalue");
  EXPECT_TRUE(ConverterTo(target).GetUnitName().empty());
}

// The refusal comes from the constructor, so no converter exists that could change a value. A
// factor of 0 would mean dividing by zero even within the right dimension.
TEST_F(UnitConversionTest, UnitsThatCannotConvertAreRefused) {
  ToInstDa* length = Store().NewInstDa(u"physical_dimension", u"length");
  Refer(Store(), quantity_, u"unit", NewUnit(u"m", 1, 0, length));
  struct Case {
    const char* what;
    ToInstDa* target;
  };
  const std::vector<Case> cases = {
      {"other dimension", NewUnit(u"s", 1, 0, Store().NewInstDa(u"physical_dimension", u"time"))},
      {"no dimension", NewUnit(u"x", 1, 0, nullptr)},
      {"factor 0", NewUnit(u"zero", 0, 0, length)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureOf([&] { ConverterTo(c.target); }).code, Code(Status::UnitsNotConvertible))
        << c.what;
  }
}

}  // namespace
}  // namespace hv::orv::test
