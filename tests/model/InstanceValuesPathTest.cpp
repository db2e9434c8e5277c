// An instance's values where a path object does the work: whole values by path, a local
// column's value sequence, and the answer older clients of one environment get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ClientVersion.hpp"
#include "model/InstanceValuesFixture.hpp"
#include "orv/IContainer.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;

/// A local column and, unless `values` is empty, a double sequence with them that it refers to.
ToInstDa* MakeColumn(const OpenStore& store, std::u16string_view name,
                     const std::vector<double>& values) {
  ToInstDa* column = store.NewInstDa(u"local_column", name);
  if (!values.empty()) {
    // The column does not store the numbers itself. They go into a separate instance, and the
    // column's "values" refers to it.
    ToInstDa* sequence = store.NewInstDa(u"double_sequence");
    InstanceValuesTest::PutDoubles(store, sequence, u"values", values);
    InstanceValuesTest::Refer(store, column, u"values", sequence);
  }
  return column;
}

// Gives the sequence behind a column, so that tests can look at the stored numbers without going
// through the column's node.
ToInstDa* SequenceOf(const OpenStore& store, ToInstDa* column) {
  std::scoped_lock lock(store.Store().GetLock());
  // The status of the read is ignored. A column without a sequence leaves this null, and callers
  // take null to mean that there is none.
  ToInstDa* sequence = nullptr;
  (void)column->GetVal(u"values", 1, 1, &sequence, cValTypDa::Instance);
  return sequence;
}

TEST_F(InstanceValuesTest, LocalColumnValuesAreItsValueSequence) {
  const OpenStore store = OpenFile("column.rwf", true);
  ToInstDa* column = MakeColumn(store, u"c", {5.0, 6.0, 7.0});
  tInterfacePtr<INode> node = NodeOf(store, column);
  // A scalar read gives the first of the three values, and the name is matched without regard to
  // case.
  EXPECT_EQ(node->GetScalarFloat64(u"VALUES"), 5.0);
  EXPECT_EQ(node->GetScalarFlag(u"values"), 15);
  node->SetScalarFloat64(u"Values", 1.5);
  // A scalar write replaces the whole sequence: {5.0, 6.0, 7.0} becomes {1.5}, not {1.5, 6.0,
  // 7.0}.
  EXPECT_EQ(Doubles(store, SequenceOf(store, column), u"values"), std::vector<double>{1.5});
  node->SetScalarFlag(u"values", 0);
  EXPECT_EQ(node->GetScalarFlag(u"values"), 0);

  // Without a sequence the two reads differ: the value fails with NoValue, while the flag is
  // simply 0.
  tInterfacePtr<INode> bare = NodeOf(store, MakeColumn(store, u"bare", {}));
  const Failure none = FailureOf([&] { bare->GetScalarFloat64(u"values"); });
  EXPECT_EQ(none.code, Code(Status::NoValue));
  EXPECT_EQ(bare->GetScalarFlag(u"values"), 0);
}

TEST_F(InstanceValuesTest, TypedWriteMakesTheMissingValueSequence) {
  {
    const OpenStore store = OpenFile("makeseq.rwf", true);
    ToInstDa* column = MakeColumn(store, u"c", {});
    // The path route writes through the channel's bulk, which is not offered yet.
    const Failure write =
        FailureOf([&] { NodeOf(store, column)->SetScalarFloat64(u"values", 2.5); });
    // Only NotImplemented skips the test, and the skip returns at once, so neither the commit nor
    // the second run happens. Another failure code stops the test at the next line.
    if (write.code == Code(Status::NotImplemented)) GTEST_SKIP() << "no local-column bulk yet";
    ASSERT_EQ(write.code, 0);
    // Checked before the commit, so that a write that made no sequence shows here and not as a
    // missing value after reopening.
    ASSERT_NE(SequenceOf(store, column), nullptr) << "a write reported done must be there";
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("makeseq.rwf", false);
  EXPECT_EQ(NodeOf(reopened, Find(reopened, u"local_column", u"c"))->GetScalarFloat64(u"values"),
            2.5);
}

TEST_F(InstanceValuesTest, WholeValuesByPathSurviveCommit) {
  {
    const OpenStore store = OpenFile("path.rwf", true);
    tInterfacePtr<INode> node = NodeOf(store, store.NewInstDa(u"local_column", u"c"));
    auto values = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    const std::vector<double> parameters = {0.5, -1.0};
    // The count is given by hand and must match the two elements of parameters.
    values->SetArrayFloat64(parameters.data(), 2);
    node->SetValue(u"generation_parameters", values.Get());
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("path.rwf", false);
  tInterfacePtr<INode> node = NodeOf(reopened, Find(reopened, u"local_column", u"c"));
  auto read = tInterfacePtr<IContainer>::Adopt(node->GetValue(u"generation_parameters"));
  // The size is asserted first, because the lines below index the array and must not run on a
  // shorter one.
  ASSERT_EQ(read->Size(), 2U);
  EXPECT_EQ(read->GetArrayFloat64()[0], 0.5);
  EXPECT_EQ(read->GetArrayFloat64()[1], -1.0);
}

TEST_F(InstanceValuesTest, TypedValuesOfAPathTakeThePathRoute) {
  const OpenStore store = OpenFile("typedpath.rwf", true);
  ToInstDa* test = store.NewInstDa(u"test", u"t");
  ToInstDa* measurement = store.NewInstDa(u"measurement", u"m");
  // The dotted names below step through this reference: "test.description" on the measurement is
  // "description" on the test it refers to.
  Refer(store, measurement, u"test", test);
  tInterfacePtr<INode> node = NodeOf(store, measurement);
  node->SetScalarString(u"test.description", u"written by path");
  // The write through the path is read back on the test itself, which proves that it reached the
  // other instance; the next line reads it through the path again.
  EXPECT_EQ(NodeOf(store, test)->GetScalarString(u"description"), u"written by path");
  EXPECT_EQ(node->GetScalarString(u"test.description"), u"written by path");
  EXPECT_EQ(node->GetScalarInt64(u"test.id"), NodeOf(store, test)->GetScalarInt64(u"id"));
}

TEST_F(InstanceValuesTest, OlderClientsOfOneEnvironmentGetInstanceAttributeNames) {
  // The test uses environment 100 with client 1.1.1, one of the pairs for which this path answers
  // with names.
  const OpenStore store = OpenFile("names.rwf", true, false, 100, MakeVersion(1, 1, 1));
  ToInstDa* test = store.NewInstDa(u"test", u"t");
  // The attribute is never given a value. Its name must be listed all the same, and as the only
  // one made here it accounts for the size of 1.
  MakeInstAttr(store, test, u"speed", cValTypDa::Float64);
  auto names =
      tInterfacePtr<IContainer>::Adopt(NodeOf(store, test)->GetValue(u"instance_attributes.name"));
  EXPECT_EQ(names->GetType(), static_cast<uint32_t>(ValueType::String));
  ASSERT_EQ(names->Size(), 1U);
  EXPECT_EQ(names->GetScalarString(), u"speed");
}

}  // namespace
}  // namespace hv::orv::test
