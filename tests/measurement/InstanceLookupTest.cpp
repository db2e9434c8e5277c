/*
 * Checks the lookups that walk relations between instances: a child by name, all references of a
 * relation, the nth reference, and the whole tree below an instance. The tests link instances made
 * in memory and compare the pointers returned, so order and identity both count. A relation that
 * is unknown or holds nothing is an ordinary result here, not an error.
 */
#include "measurement/InstanceLookup.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "measurement/MeasurementFixture.hpp"

namespace hv::orv::test {
namespace {

using InstanceLookupTest = MeasurementTest;

// Both "Run" and "run" match "RUN", and the one linked first is returned. No match, an unknown
// relation and a parent without children all give null.
TEST_F(InstanceLookupTest, ChildByNameIgnoringCase) {
  ToInstDa* test = New(u"test");
  ToInstDa* first = New(u"measurement", u"Run");
  ToInstDa* second = New(u"measurement", u"run");
  ToInstDa* other = New(u"measurement", u"other");
  for (ToInstDa* child : {other, first, second}) Link(test, u"children", child);

  EXPECT_EQ(FindChildInstDaByName(test, u"children", u"RUN"), first);
  EXPECT_EQ(FindChildInstDaByName(test, u"children", u"other"), other);
  EXPECT_EQ(FindChildInstDaByName(test, u"children", u"none"), nullptr);
  EXPECT_EQ(FindChildInstDaByName(test, u"no_such", u"run"), nullptr);
  EXPECT_EQ(FindChildInstDaByName(New(u"test"), u"children", u"run"), nullptr);
}

// Holding nothing is an empty list, not a failed read: callers tell the two apart.
TEST_F(InstanceLookupTest, ReferencesInStoredOrder) {
  using References = std::optional<std::vector<ToInstDa*>>;
  ToInstDa* measurement = New(u"measurement");
  ToInstDa* a = New(u"channel");
  ToInstDa* b = New(u"channel");
  // Linked against the order of creation, so the result can only match if the order of linking is
  // kept.
  Link(measurement, u"measurement_quantities", b);
  Link(measurement, u"measurement_quantities", a);

  EXPECT_EQ(ReadReferences(*measurement, u"measurement_quantities"), References({b, a}));
  // The same relation, addressed by its channel index instead of its name.
  EXPECT_EQ(ReadReferences(*measurement, measurement->GetChannelIndex(u"measurement_quantities")),
            References({b, a}));
  EXPECT_EQ(ReadReferences(*measurement, u"submatrices"), References(std::vector<ToInstDa*>{}));
  EXPECT_EQ(ReadReferences(*measurement, u"no_such"), References(std::vector<ToInstDa*>{}));
}

// Positions count from one. Zero and a position past the end give null, as do an empty and an
// unknown relation.
TEST_F(InstanceLookupTest, NthReference) {
  ToInstDa* measurement = New(u"measurement");
  ToInstDa* a = New(u"channel");
  ToInstDa* b = New(u"channel");
  Link(measurement, u"measurement_quantities", a);
  Link(measurement, u"measurement_quantities", b);
  EXPECT_EQ(GetNthReference(measurement, u"measurement_quantities", 1), a);
  EXPECT_EQ(GetNthReference(measurement, u"measurement_quantities", 2), b);
  EXPECT_EQ(GetNthReference(measurement, u"measurement_quantities", 3), nullptr);
  EXPECT_EQ(GetNthReference(measurement, u"measurement_quantities", 0), nullptr);
  EXPECT_EQ(GetNthReference(measurement, u"submatrices", 1), nullptr);
  EXPECT_EQ(GetNthReference(measurement, u"no_such", 1), nullptr);
}

// Owning relations of instances kept in a file, breadth first; a local column is owned by its
// channel and its submatrix alike and is listed once.
TEST_F(InstanceLookupTest, InstanceTreeBreadthFirst) {
  ToInstDa* test = New(u"test");
  ToInstDa* measurement = New(u"measurement");
  // Left out of the FromFile marking below, so the walk stops here and does not reach `hidden`.
  ToInstDa* fresh = New(u"measurement");
  ToInstDa* channel = New(u"channel");
  ToInstDa* submatrix = New(u"submatrix");
  ToInstDa* column = New(u"local_column");
  ToInstDa* hidden = New(u"channel");
  Link(test, u"children", measurement);
  Link(test, u"children", fresh);
  Link(measurement, u"measurement_quantities", channel);
  Link(measurement, u"submatrices", submatrix);
  Link(channel, u"local_columns", column);
  // The second path to the same column, which would list it twice if the walk did not remember
  // what it has seen.
  Link(submatrix, u"local_columns", column);
  Link(fresh, u"measurement_quantities", hidden);
  // A new instance does not have this kind by itself, and without it the walk would not follow the
  // relations of these five.
  for (ToInstDa* instance : {test, measurement, channel, submatrix, column}) {
    instance->SetKind(DataCache::InstanceKind::FromFile);
  }

  InstDaVector tree;
  CollectInstanceTree(test, tree);
  // Level by level: test; then measurement and fresh; then channel and submatrix; then the column.
  EXPECT_EQ(std::vector<ToInstDa*>(tree.begin(), tree.end()),
            (std::vector<ToInstDa*>{test, measurement, fresh, channel, submatrix, column}))
      << "an instance made in memory is listed but not walked";

  InstDaVector alone;
  CollectInstanceTree(hidden, alone);
  // The start instance is listed even though it was not marked as coming from a file.
  EXPECT_EQ(std::vector<ToInstDa*>(alone.begin(), alone.end()), std::vector<ToInstDa*>{hidden});
}

}  // namespace
}  // namespace hv::orv::test
