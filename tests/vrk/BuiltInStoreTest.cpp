/*
 * Takes one measurement tree through a full round trip with the real RWF format. The test creates
 * the tree in a new store, writes integers into a column and commits, then reopens the file in a
 * second store and reads them back. The column's key, taken before the commit, is the link between
 * the two halves.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"
#include "orv/ValueType.hpp"

namespace vrk::test {
namespace {

/// The store manager's operations on stores of the built-in formats and model.
class BuiltInStoreTest : public ::testing::Test {
 protected:
  // Each test gets its own start-up and shutdown. Stores are locals of the test body, so they are
  // released before the cleanup runs.
  BuiltInStoreTest() { vrkInit(0); }
  ~BuiltInStoreTest() override { vrkCleanup(); }

  static std::u16string Parameter(std::u16string_view path) {
    return u"<filename>" + std::u16string(path) + u"</filename>";
  }
};

TEST_F(BuiltInStoreTest, AMeasurementTreeIsBuiltCommittedAndFoundAgain) {
  const std::u16string path = hv::test::HomePath("tree.rwf");
  // The outer values span the full 64-bit range; INT64_MAX would not survive a detour through a
  // double.
  const int64_t written[] = {INT64_MIN, 0, INT64_MAX};
  String columnKey;
  {
    // The inner scope releases the first store, so the second one has to get the tree from the
    // file.
    StorePtr store(OpenStoreU(
        u"", u"RWF",
        String(Parameter(path) + u"<model>" + std::u16string(kBuiltInModelUri) + u"</model>"), u"",
        nullptr, 0, 0));
    ToInstDa* test = store->CreateInstance(store->GetDataCache()->GetEntity(u"test"));
    ToInstDa* measurement = store->CreateChild(test, nullptr, u"children");
    ToInstDa* channel = store->CreateChild(measurement, nullptr, u"measurement_quantities");
    ToInstDa* submatrix = store->CreateChild(measurement, nullptr, u"submatrices");
    ToInstDa* column = store->CreateChild(channel, nullptr, u"local_columns");
    // The column was created under its channel; this links it to the submatrix as well.
    store->AddChild(column, u"submatrix", submatrix);
    EXPECT_EQ(store->GetMatrixType(measurement), 2);

    ToInstDa* values =
        store->GetValueInstance(column, static_cast<uint32_t>(hv::orv::ValueType::Int64));
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->GetMyEntity()->GetName(), u"longlong_sequence");
    ASSERT_EQ(values->SetVal(u"values", 1, 3, written, DataCache::cValTypDa::Int64),
              DataCache::Err::Ok);
    store->GetInstanceKey(columnKey, column, true);
    store->Commit();
  }
  StorePtr reopened(OpenStoreU(u"", u"RWF", String(Parameter(path)), u"", nullptr, 0, 0));
  hv::orv::InstDaVector found;
  reopened->QueryInstances(u"AoMeasurement", u"", 10, 0, 0, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(reopened->GetMatrixType(found[0]), 2);
  // The key has to find the same column in a store that never saw the original instance.
  ToInstDa* column = reopened->EvalInstKey(columnKey, true, true);
  ASSERT_NE(column, nullptr);
  ToInstDa* values = reopened->GetValueInstance(column, 0);
  ASSERT_NE(values, nullptr);
  reopened->PrepareInstance(values);
  int64_t read[3] = {};
  ASSERT_EQ(values->GetVal(u"values", 1, 3, read, DataCache::cValTypDa::Int64), DataCache::Err::Ok);
  EXPECT_EQ(std::vector<int64_t>(read, read + 3), std::vector<int64_t>(written, written + 3));
}

}  // namespace
}  // namespace vrk::test
