// A store keeps reading the version of its file that it connected to, large lists too, bit for
// bit, while another process rewrites, grows, shrinks and deletes them; a refresh takes up the
// newest, and once no store reads an old version any more, the next commit drops its chunks.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "ReshapedValues.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

extern char** environ;

namespace hv::orv::test {
namespace {

/// Connects read-only (0) or writable (1); a writable store without changes reads as one that
/// only reads.
class ReaderVersionTest : public LibraryTest, public testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    path_ = hv::test::HomePath("shared.rwf");
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(path_), Text(u"RWF"), 3,
                                                   Text(u""), nullptr, &status));
    for (const std::vector<double>& values : {FirstBig(), FirstSmall(), FirstDoomed()}) {
      Held<orvInstance> sequence(
          orvStoreCreateInstanceByEntityName(store, Text(u"double_sequence"), &status));
      Held<orvContainer> container(orvCreateContainer(&status));
      orvContainerSetArrayFloat64(container, values.data(), static_cast<uint32_t>(values.size()),
                                  &status);
      orvNodeSetValue(sequence, Text(u"values"), container, &status);
    }
    orvStoreCommitTransaction(store, &status);
    ASSERT_EQ(status, 0);
  }

  Held<orvStore> Connect(orvEnvironment environment) {
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectFile(environment, Text(path_), Text(u"RWF"),
                                                   GetParam(), Text(u""), nullptr, &status));
    EXPECT_EQ(status, 0);
    return store;
  }

  /// The exit status of the writer process after the step.
  int Reshape(const char* step) {
    const std::string file(path_.begin(), path_.end());
    const char* arguments[] = {ORV_RESHAPE_CHILD, file.c_str(), step, nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, ORV_RESHAPE_CHILD, nullptr, nullptr,
                    const_cast<char* const*>(arguments), environ) != 0) {
      return -1;
    }
    int waited = 0;
    waitpid(child, &waited, 0);
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
  }

  /// The values of the sequence, or the status of the read that failed.
  struct Read {
    int32_t status = 0;
    std::vector<double> values;
  };
  static Read Values(orvStore store, int index) {
    Read read;
    const Text path(u"/#double_sequence[" + std::u16string(1, char16_t(u'0' + index)) + u"]");
    Held<orvInstance> sequence(orvNodeGetInstance(store, path, &read.status));
    Held<orvContainer> container(orvNodeGetValue(sequence, Text(u"values"), &read.status));
    const uint32_t size = orvContainerSize(container, &read.status);
    const double* data = orvContainerGetArrayFloat64(container, &read.status);
    if (read.status == 0 && size > 0) read.values.assign(data, data + size);
    return read;
  }

  /// Whether the store reads exactly these values, bit for bit.
  static testing::AssertionResult Reads(orvStore store, int index,
                                        const std::vector<double>& expected) {
    const Read read = Values(store, index);
    if (read.status != 0) return testing::AssertionFailure() << "status " << read.status;
    if (read.values.size() != expected.size()) {
      return testing::AssertionFailure() << read.values.size() << " values";
    }
    if (std::memcmp(read.values.data(), expected.data(), expected.size() * sizeof(double)) != 0) {
      return testing::AssertionFailure() << "other values";
    }
    return testing::AssertionSuccess();
  }

  static uint32_t Sequences(orvStore store) {
    int32_t status = 0;
    Held<orvInstList> all(orvNodeGetInstList(store, Text(u"/#double_sequence"), &status));
    return orvInstListSize(all, &status);
  }

  /// The chunks that the file keeps for older versions only.
  int64_t SupersededChunks() const {
    const std::string file(path_.begin(), path_.end());
    sqlite3* db = nullptr;
    int64_t count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* query = nullptr;
      sqlite3_prepare_v2(db, "SELECT count(*) FROM chunk WHERE until IS NOT NULL", -1, &query,
                         nullptr);
      if (sqlite3_step(query) == SQLITE_ROW) count = sqlite3_column_int64(query, 0);
      sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
  }

  std::u16string path_;
};

TEST_P(ReaderVersionTest, AStoreReadsItsOwnVersionUntilItRefreshes) {
  Held<orvStore> first = Connect(Environment());  // of version 1, nothing read yet
  ASSERT_EQ(Reshape("rewrite"), 0);
  EXPECT_TRUE(Reads(first, 1, FirstSmall()));
  ASSERT_EQ(Reshape("append"), 0);
  // Another environment, so that the connect makes a store of its own, of version 3.
  int32_t status = 0;
  Held<orvEnvironment> other(orvGetEnvironment(2, Text(u""), kClientVersion, &status));
  Held<orvStore> third = Connect(other);
  ASSERT_EQ(Reshape("shrink"), 0);
  EXPECT_TRUE(Reads(first, 0, FirstBig()));
  ASSERT_EQ(Reshape("delete"), 0);
  EXPECT_TRUE(Reads(first, 2, FirstDoomed()));
  EXPECT_TRUE(Reads(third, 0, AppendedBig()));
  EXPECT_TRUE(Reads(third, 1, RewrittenSmall()));
  EXPECT_TRUE(Reads(third, 2, FirstDoomed()));
  EXPECT_EQ(Sequences(first), 3u);

  orvStoreRefresh(first, &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(Reads(first, 0, ShrunkBig()));
  EXPECT_TRUE(Reads(first, 1, RewrittenSmall()));
  EXPECT_EQ(Sequences(first), 2u);
  EXPECT_TRUE(Reads(third, 0, AppendedBig()));  // still its own

  // What only the stores of older versions read goes with the first commit after them.
  EXPECT_GT(SupersededChunks(), 0);
  third = {};
  first = {};
  ASSERT_EQ(Reshape("rewrite"), 0);
  EXPECT_EQ(SupersededChunks(), 0);
  first = Connect(Environment());
  EXPECT_TRUE(Reads(first, 0, RewrittenBig()));
}

INSTANTIATE_TEST_SUITE_P(ReadOnlyAndWritable, ReaderVersionTest, testing::Values(0u, 1u),
                         [](const auto& mode) {
                           return mode.param == 0 ? "ReadOnly" : "Writable";
                         });

}  // namespace
}  // namespace hv::orv::test
