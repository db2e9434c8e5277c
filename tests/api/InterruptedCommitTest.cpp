// A commit that does not finish, because its writer is killed at any moment or because the file
// may not grow, leaves its file holding exactly the old or the new version, readable and
// writable again; once the commit has returned, the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

extern char** environ;

namespace hv::orv::test {
namespace {

constexpr int kKills = 30;

struct Format {
  const char* type;
  const char* file;
  uint32_t rows;  // enough values that a commit takes some milliseconds
};

class InterruptedCommitTest : public LibraryTest, public testing::WithParamInterface<Format> {
 protected:
  std::string Path() const { return hv::test::Home() / GetParam().file; }

  /// Writes version 1: a measurement "v1" with the channel "c" of GetParam().rows values 1.
  void WriteFirstVersion() {
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(Utf16(Path())),
                                                   Text(Utf16(GetParam().type)), 3, Text(u""),
                                                   nullptr, &status));
    Held<orvInstance> measurement(
        orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
    orvNodeSetScalarString(measurement, Text(u"name"), Text(u"v1"), &status);
    Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
    Held<orvInstance> channel(
        orvMatrixCreateChannel(matrix, Text(u"c"), ORV_TYPE_FLOAT64, &status));
    Held<orvBulk> bulk(orvMatrixGetBulk(matrix, channel, &status));
    const std::vector<double> ones(GetParam().rows, 1.0);
    Held<orvContainer> values(orvCreateContainer(&status));
    orvContainerSetArrayFloat64(values, ones.data(), GetParam().rows, &status);
    orvBulkSetValues(bulk, values, &status);
    orvStoreCommitTransaction(store, &status);
    ASSERT_EQ(status, 0);
  }

  /// The version the file holds, opened in `mode`; 0 when the file is not one whole version.
  int Version(uint32_t mode) {
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(Utf16(Path())),
                                                   Text(Utf16(GetParam().type)), mode, Text(u""),
                                                   nullptr, &status));
    Held<orvInstance> measurement(orvNodeGetInstance(store, Text(u"/#measurement[0]"), &status));
    const Text name = Text::Adopt(orvNodeGetScalarString(measurement, Text(u"name"), &status));
    Held<orvMatrix> matrix(orvInstanceGetMatrix(measurement, &status));
    Held<orvBulk> bulk(orvMatrixGetBulkByName(matrix, Text(u"c"), &status));
    Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    if (status != 0 || orvContainerSize(values, &status) != GetParam().rows) return 0;
    const double* data = orvContainerGetArrayFloat64(values, &status);
    const std::u16string text = name.Value();
    if (text.size() < 2 || text[0] != u'v') return 0;
    const int version = std::stoi(std::string(text.begin() + 1, text.end()));
    for (uint32_t i = 0; i < GetParam().rows; ++i) {
      if (data[i] != version) return 0;
    }
    return version;
  }

  struct Outcome {
    bool committed;
    bool exited;  // ended by itself before the kill
  };

  /// Runs the writer of `version` and kills it after `delay`, unless it ended before; without a
  /// delay it waits for the writer's end.
  Outcome WriteAndKill(int version, std::optional<std::chrono::microseconds> delay) {
    int output[2];
    EXPECT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string path = Path();
    const std::string number = std::to_string(version);
    const char* arguments[] = {ORV_COMMIT_CHILD, path.c_str(), GetParam().type, number.c_str(),
                               nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, ORV_COMMIT_CHILD, &actions, nullptr,
                          const_cast<char* const*>(arguments), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    int waited = 0;
    if (!delay) waitpid(child, &waited, 0);
    if (delay) std::this_thread::sleep_for(*delay);
    const bool exited = !delay || waitpid(child, &waited, WNOHANG) == child;
    if (!exited) {
      kill(child, SIGKILL);
      waitpid(child, &waited, 0);
    }
    char said[16] = {};
    const ssize_t n = read(output[0], said, sizeof said - 1);
    close(output[0]);
    return {n > 0 && std::string(said).starts_with("committed"), exited};
  }

  struct Limited {
    int exitStatus;
    std::string said;
  };

  /// Runs the writer of `version` to its end with files limited to `limit` bytes.
  Limited WriteWithin(int version, uint64_t limit) {
    int output[2];
    EXPECT_EQ(pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string path = Path();
    const std::string number = std::to_string(version);
    const std::string bytes = std::to_string(limit);
    const char* arguments[] = {ORV_COMMIT_CHILD, path.c_str(),  GetParam().type,
                               number.c_str(),   bytes.c_str(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, ORV_COMMIT_CHILD, &actions, nullptr,
                          const_cast<char* const*>(arguments), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    int waited = 0;
    waitpid(child, &waited, 0);
    char said[64] = {};
    const ssize_t n = read(output[0], said, sizeof said - 1);
    close(output[0]);
    return {WIFEXITED(waited) ? WEXITSTATUS(waited) : -1, n > 0 ? std::string(said) : ""};
  }

  static std::u16string Utf16(const std::string& text) { return {text.begin(), text.end()}; }
};

TEST_P(InterruptedCommitTest, LeavesTheOldOrTheNewVersionWhole) {
  WriteFirstVersion();
  ASSERT_EQ(Version(0), 1);

  // How long a whole write takes, so that the kills fall all over it.
  const auto start = std::chrono::steady_clock::now();
  const Outcome whole = WriteAndKill(2, std::nullopt);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(whole.committed && whole.exited);
  ASSERT_EQ(Version(0), 2);

  int version = 2;
  int killedBeforeCommit = 0;
  for (int i = 0; i < kKills; ++i) {
    const auto delay = span * (i + 1) / kKills;
    const Outcome outcome = WriteAndKill(version + 1, delay);
    // Read-only first, as a reader that comes after a crash would; then writable, which may
    // finish what the crash left.
    const int seen = Version(0);
    EXPECT_TRUE(seen == version || seen == version + 1) << "kill " << i << " saw " << seen;
    if (outcome.committed) {
      EXPECT_EQ(seen, version + 1) << "kill " << i;
    }
    EXPECT_EQ(Version(1), seen) << "kill " << i;
    killedBeforeCommit += seen == version ? 1 : 0;
    version = seen;
  }
  // The sweep is only worth its time when some kills fell inside a commit.
  EXPECT_GT(killedBeforeCommit, 0);
}

TEST_P(InterruptedCommitTest, AFileThatMayNotGrowKeepsItsVersionAndTakesTheNextCommit) {
  WriteFirstVersion();
  const uint64_t size = std::filesystem::file_size(Path());
  int version = 1;
  int refused = 0;
  for (int step = 0; step <= 20; ++step) {
    // From no growth at all to a little more than the whole file again.
    const uint64_t limit = size * step / 16;
    const Limited attempt = WriteWithin(version + 1, limit);
    SCOPED_TRACE("limit " + std::to_string(limit) + ": " + attempt.said);
    if (attempt.exitStatus == 3) {
      ++refused;
      EXPECT_EQ(attempt.said, "status -4200\n");
      EXPECT_EQ(Version(0), version);
    } else {
      ASSERT_EQ(attempt.exitStatus, 0);
      ++version;
      EXPECT_EQ(Version(0), version);
    }
    // Once the limit is lifted the next commit succeeds.
    const Outcome lifted = WriteAndKill(version + 1, std::nullopt);
    ASSERT_TRUE(lifted.committed);
    ++version;
    EXPECT_EQ(Version(0), version);
    EXPECT_EQ(Version(1), version);
  }
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, InterruptedCommitTest,
                         testing::Values(Format{"RWF", "killed.rwf", 400'000},
                                         Format{"ORV", "killed.orv", 40'000}),
                         [](const auto& test) { return std::string(test.param.type); });

}  // namespace
}  // namespace hv::orv::test
