// A store's counters end at 2^63 - 1: the change that would pass the end fails with a status and
// changes nothing, and every file that a store commits opens again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// Ids stop one short of this value, at kLast - 1, while a file's generation may stand at kLast
// itself.
constexpr int64_t kLast = std::numeric_limits<int64_t>::max();

/// Runs SQL on a file in the home folder as another program would; the first row's number.
int64_t RawSql(std::string_view name, const std::string& sql) {
  sqlite3* db = nullptr;
  const std::string path = (hv::test::Home() / name).string();
  // Without the create flag a wrong name fails here instead of leaving a new, empty database
  // behind.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  int64_t number = 0;
  int rc = sqlite3_step(statement);
  // Only the first column of the first row counts. An UPDATE yields no row, so the function then
  // returns 0.
  if (rc == SQLITE_ROW) number = sqlite3_column_int64(statement, 0);
  while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
  // The statement goes first: sqlite3_close refuses to close a connection that still has an
  // unfinalized statement.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return number;
}

// Wraps an instances element in the root element and namespace of an ORV document, so each test
// spells out only the ids it is about.
std::string Document(std::string_view instances) {
  return std::string(R"(<orv version="1">
<use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/>
)") + std::string(instances) +
         "\n</orv>";
}

// The tests put a file close to a counter's end, connect to it with mode 1 to change it, and then
// look at both the open store and the file. TestIds is the common measure of whether a failed
// change left something behind.
class CountersAtTheirEnd : public LibraryTest {
 protected:
  Held<orvStore> Connect(std::string_view file, std::u16string_view type, uint32_t mode,
                         int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath(file)),
                                                    Text(type), mode, Text(u""), nullptr, &status));
  }

  /// The ids of the store's tests, in order of creation.
  static std::vector<int64_t> TestIds(orvStore store) {
    int32_t status = 0;
    Held<orvInstList> tests(orvNodeGetInstList(store, Text(u"/#test"), &status));
    std::vector<int64_t> ids;
    for (uint32_t i = 0; i < orvInstListSize(tests, &status); ++i) {
      Held<orvInstance> test(orvInstListGetAt(tests, i, &status));
      ids.push_back(orvNodeGetScalarInt64(test, Text(u"id"), &status));
    }
    EXPECT_EQ(status, 0);
    return ids;
  }

  /// A committed RWF store at `name` with one test, whose file is then changed by `sql`.
  void MakeRwf(std::string_view name, const std::string& sql) {
    int32_t status = 0;
    {
      // The inner block closes the store before RawSql changes the file, so the new counter is
      // what the next connection reads.
      Held<orvStore> store = NewRwfStore(name, status);
      // This test gets id 1, which the expected lists of the RWF cases count on.
      Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
      orvStoreCommitTransaction(store, &status);
      ASSERT_EQ(status, 0);
    }
    RawSql(name, sql);
  }
};

struct NearTheLastId {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* file;
  const char16_t* type;
  /// The document, or for RWF the SQL that sets the file's next id.
  std::string content;
  /// The ids the store holds when it is opened.
  std::vector<int64_t> held;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from the fixture.
class IdsNearTheEnd : public CountersAtTheirEnd,
                      public testing::WithParamInterface<NearTheLastId> {};

// The last id a store gives is 2^63 - 2: an instance of 2^63 - 1 would leave no next id above it,
// and the readers refuse such a file.
TEST_P(IdsNearTheEnd, TheLastIdIsGivenAndTheNextCreationFailsChangingNothing) {
  const NearTheLastId& near = GetParam();
  // Compared as a string view, since == on two char16_t pointers would compare addresses.
  if (std::u16string_view(near.type) == u"RWF") {
    MakeRwf(near.file, near.content);
  } else {
    hv::test::WriteFile(near.file, near.content);
  }
  std::vector<int64_t> expected = near.held;
  // Every case leaves exactly one id to give, kLast - 1, so the list after the creation is the
  // held ids plus this one.
  expected.push_back(kLast - 1);
  int32_t status = 0;
  {
    Held<orvStore> store = Connect(near.file, near.type, 1, status);
    ASSERT_EQ(status, 0);
    Held<orvInstance> last(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(orvNodeGetScalarInt64(last, Text(u"id"), &status), kLast - 1);
    // The second attempt shows that a refused creation does not move the counter on or wrap it
    // round.
    for (int attempt = 0; attempt < 2; ++attempt) {
      status = 0;
      Held<orvInstance> more(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
      EXPECT_EQ(status, ORV_STATUS_OPERATION_FAILED);
      EXPECT_EQ(more.Get(), nullptr);
    }
    status = 0;
    EXPECT_EQ(TestIds(store), expected);
    // Committing after the refusals shows that they leave the store fit to be written, with the
    // last id in it.
    orvStoreCommitTransaction(store, &status);
    ASSERT_EQ(status, 0);
  }
  Held<orvStore> reopened = Connect(near.file, near.type, 1, status);
  ASSERT_EQ(status, 0) << "the store refuses the file it committed";
  EXPECT_EQ(TestIds(reopened), expected);
  // The end is still known after reopening: the file now holds kLast - 1, and nothing can follow
  // it.
  Held<orvInstance> more(orvStoreCreateInstanceByEntityName(reopened, Text(u"test"), &status));
  EXPECT_EQ(status, ORV_STATUS_OPERATION_FAILED);
}

// Three ways to reach the same point: an explicit next id in the document, a next id that follows
// from the largest id present (kLast - 2, so kLast - 1 comes next), and the next id in the RWF
// file's store table.
INSTANTIATE_TEST_SUITE_P(
    Files, IdsNearTheEnd,
    testing::Values(
        NearTheLastId{"OrvNextId",
                      "next.orv",
                      u"ORV",
                      Document(R"(<instances next-id="9223372036854775806"/>)"),
                      {}},
        NearTheLastId{
            "OrvLargestId",
            "largest.orv",
            u"ORV",
            Document(
                R"(<instances><instance entity="test" id="9223372036854775805"/></instances>)"),
            {kLast - 2}},
        NearTheLastId{"RwfNextId",
                      "next.rwf",
                      u"RWF",
                      "UPDATE store SET next_id = 9223372036854775806",
                      {1}}),
    [](const testing::TestParamInfo<NearTheLastId>& near) { return std::string(near.param.name); });

TEST_F(CountersAtTheirEnd, ATreeCopyThatRunsOutOfIdsMakesNothing) {
  // The test with id 1 has the measurement with id 2 as its child, so a copy of the tree needs two
  // ids. Only 9223372036854775806 is left, and the copy runs out halfway.
  hv::test::WriteFile("tree.orv", Document(R"(<instances next-id="9223372036854775806">
<instance entity="test" id="1"><value attribute="children">2</value></instance>
<instance entity="measurement" id="2"/>
</instances>)"));
  int32_t status = 0;
  Held<orvStore> store = Connect("tree.orv", u"ORV", 1, status);
  Held<orvInstance> root(orvNodeGetInstance(store, Text(u"/#test[0]"), &status));
  ASSERT_EQ(status, 0);
  Held<orvInstance> copy(orvStoreDuplicateInstanceTree(store, root, &status));
  EXPECT_EQ(status, ORV_STATUS_OPERATION_FAILED);
  EXPECT_EQ(copy.Get(), nullptr);
  status = 0;
  // Both entities are counted, because a half-made copy could leave behind either a second test or
  // a second measurement.
  EXPECT_EQ(TestIds(store), std::vector<int64_t>{1});
  Held<orvInstList> measurements(orvNodeGetInstList(store, Text(u"/#measurement"), &status));
  EXPECT_EQ(orvInstListSize(measurements, &status), 1u);
  EXPECT_EQ(status, 0);
}

TEST_F(CountersAtTheirEnd, ACommitAtTheLastGenerationFailsAndTheFileStaysReadable) {
  // Only the generation is at its end; ids are still plentiful, so the creation below succeeds and
  // the commit is the step that fails.
  MakeRwf("last.rwf", "UPDATE store SET generation = 9223372036854775807");
  int32_t status = 0;
  {
    Held<orvStore> store = Connect("last.rwf", u"RWF", 1, status);
    ASSERT_EQ(status, 0);
    Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvStoreCommitTransaction(store, &status);
    EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
    status = 0;
    // The test from MakeRwf and the new one are both still in the open store, although the commit
    // was refused.
    EXPECT_EQ(TestIds(store).size(), 2u) << "the store keeps its changes";
  }
  // Read past the library, straight from the file: the generation has neither wrapped round nor
  // changed.
  EXPECT_EQ(RawSql("last.rwf", "SELECT generation FROM store"), kLast);
  Held<orvStore> reopened = Connect("last.rwf", u"RWF", 1, status);
  ASSERT_EQ(status, 0);
  // Only the test committed by MakeRwf is in the file; the second one existed in the closed store
  // alone.
  EXPECT_EQ(TestIds(reopened), std::vector<int64_t>{1});
}

}  // namespace
}  // namespace hv::orv::test
