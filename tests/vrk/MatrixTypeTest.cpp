/*
 * Builds up one measurement and checks the number GetMatrixType gives at each stage. In the states
 * tried it is 0 without channels, 3 with a channel but no submatrix, 2 when each submatrix has
 * exactly one local column, and 1 otherwise.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

using MatrixTypeTest = CoreStoreTest;

TEST_F(MatrixTypeTest, FollowsChannelsSubmatricesAndTheirColumns) {
  StorePtr store = NewStore();
  ToInstDa* measurement = Make(*store, u"measurement");
  EXPECT_EQ(store->GetMatrixType(measurement), 0);  // no channels

  ToInstDa* channel = store->CreateChild(measurement, nullptr, u"measurement_quantities");
  EXPECT_EQ(store->GetMatrixType(measurement), 3);  // no submatrices

  ToInstDa* first = store->CreateChild(measurement, nullptr, u"submatrices");
  ToInstDa* second = store->CreateChild(measurement, nullptr, u"submatrices");
  store->AddChild(store->CreateChild(channel, nullptr, u"local_columns"), u"submatrix", first);
  EXPECT_EQ(store->GetMatrixType(measurement), 1);  // the second has no column

  ToInstDa* column = store->CreateChild(channel, nullptr, u"local_columns");
  // This link is made from the submatrix's end, the earlier one from the column's end, so the
  // result must not depend on which end was set.
  store->AddChild(second, u"local_columns", column);
  EXPECT_EQ(store->GetMatrixType(measurement), 2);  // one column each

  store->AddChild(second, u"local_columns", store->CreateChild(channel, nullptr, u"local_columns"));
  EXPECT_EQ(store->GetMatrixType(measurement), 1);  // two columns in one

  EXPECT_EQ(store->GetMatrixType(Make(*store, u"test")), 0);
}

}  // namespace
}  // namespace vrk::test
