/*
 * Builds small instance graphs in a store of the built-in model and checks the predicates that
 * classify an instance or its links. The fixture opens the store when the first instance is made,
 * and the tests then link instances through named relations and compare answers for matching and
 * non-matching shapes.
 */
#include "measurement/MeasurementModel.hpp"

#include <gtest/gtest.h>

#include "measurement/MeasurementFixture.hpp"

namespace hv::orv::test {
namespace {

using MeasurementModelTest = MeasurementTest;

TEST_F(MeasurementModelTest, BaseTypesOfInstances) {
  struct Case {
    const char16_t* entity;
    bool localColumn, quantity, measurement;
  };
  for (const Case c :
       {Case{u"local_column", true, false, false}, Case{u"channel", false, true, false},
        Case{u"measurement", false, false, true}, Case{u"submatrix", false, false, false},
        Case{u"test", false, false, false}, Case{u"double_sequence", false, false, false}}) {
    ToInstDa* instance = New(c.entity);
    EXPECT_EQ(IsLocalColumn(instance), c.localColumn) << Narrow(c.entity);
    EXPECT_EQ(IsMeasurementQuantity(instance), c.quantity) << Narrow(c.entity);
    EXPECT_EQ(IsMeasurement(instance), c.measurement) << Narrow(c.entity);
    // The attribute is written `values` elsewhere, so a match here has to ignore case; for the
    // other entities the attribute name alone must not be enough.
    EXPECT_EQ(IsLocalColumnValues(instance, u"Values"), c.localColumn) << Narrow(c.entity);
  }
  EXPECT_FALSE(IsLocalColumnValues(New(u"local_column"), u"flags"));
}

TEST_F(MeasurementModelTest, QuantityOfMeasurement) {
  ToInstDa* measurement = New(u"measurement");
  ToInstDa* other = New(u"measurement");
  ToInstDa* channel = New(u"channel");
  Link(measurement, u"measurement_quantities", channel);
  EXPECT_TRUE(IsQuantityOfMeasurement(channel, measurement));
  EXPECT_FALSE(IsQuantityOfMeasurement(channel, other));
  // The link has a direction: swapping the two instances must not match.
  EXPECT_FALSE(IsQuantityOfMeasurement(measurement, channel));
  EXPECT_FALSE(IsQuantityOfMeasurement(New(u"channel"), measurement));
}

TEST_F(MeasurementModelTest, OneLocalColumnPerSubmatrix) {
  ToInstDa* measurement = New(u"measurement");
  for (const int columns : {1, 2, 1}) {
    ToInstDa* submatrix = New(u"submatrix");
    Link(measurement, u"submatrices", submatrix);
    for (int i = 0; i < columns; ++i) Link(submatrix, u"local_columns", New(u"local_column"));
  }
  // The second argument acts as a count of leading submatrices: 1 covers only the first, with its
  // single column, while 2 and 3 reach the second, which has two. Zero examines none, so it holds
  // even for a measurement without submatrices.
  EXPECT_TRUE(HasOneLocalColumnPerSubmatrix(measurement, 0));
  EXPECT_TRUE(HasOneLocalColumnPerSubmatrix(measurement, 1));
  EXPECT_FALSE(HasOneLocalColumnPerSubmatrix(measurement, 2));
  EXPECT_FALSE(HasOneLocalColumnPerSubmatrix(measurement, 3));
  EXPECT_TRUE(HasOneLocalColumnPerSubmatrix(New(u"measurement"), 0));
}

}  // namespace
}  // namespace hv::orv::test
