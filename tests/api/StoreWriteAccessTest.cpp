// Store property 2 tells a client that its store's file cannot be written: because the store is
// read-only, because the file or its folder may not be written, or because a commit could not
// write it. A connect that asks for writing is refused then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/OtherUser.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kNotWritable = 2;

struct Format {
  const char* type;
  const char* file;
};

constexpr Format kFormats[] = {{"RWF", "a.rwf"}, {"ORV", "a.orv"}};

void PrintTo(const Format& format, std::ostream* out) { *out << format.type; }

std::u16string Utf16(std::string_view text) { return {text.begin(), text.end()}; }

/// Makes a store file with one measurement "v1".
void MakeStoreFile(orvEnvironment environment, const fs::path& path, const char* type) {
  int32_t status = 0;
  Held<orvStore> store(orvEnvironmentConnectFile(
      environment, Text(path.u16string()), Text(Utf16(type)), 3, Text(u""), nullptr, &status));
  Held<orvInstance> measurement(
      orvStoreCreateInstanceByEntityName(store, Text(u"measurement"), &status));
  orvNodeSetScalarString(measurement, Text(u"name"), Text(u"v1"), &status);
  orvStoreCommitTransaction(store, &status);
  ASSERT_EQ(status, 0) << type;
}

/// Runs `body` in a child process, as an unprivileged user when this process is root (who may
/// write any folder), and gives back the numbers it returned; empty when the child failed.
std::vector<int32_t> AsUnprivilegedUser(const std::function<std::vector<int32_t>()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (geteuid() == 0 && !hv::test::BecomeOtherUser()) _exit(2);
    const std::vector<int32_t> numbers = body();
    const auto bytes = static_cast<ssize_t>(numbers.size() * sizeof(int32_t));
    _exit(write(channel[1], numbers.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 3);
  }
  close(channel[1]);
  std::vector<int32_t> numbers;
  int32_t number = 0;
  while (read(channel[0], &number, sizeof number) == sizeof number) numbers.push_back(number);
  close(channel[0]);
  int waited = 0;
  if (child < 0 || waitpid(child, &waited, 0) != child || !WIFEXITED(waited) ||
      WEXITSTATUS(waited) != 0) {
    return {};
  }
  return numbers;
}

using StoreWriteAccessTest = LibraryTest;

// A file that may be written, in a folder that may not: no commit could make its journal or its
// replacement there, so only reading is granted.
TEST_F(StoreWriteAccessTest, AFolderThatMayNotBeWrittenGrantsOnlyReading) {
  const fs::path folder = hv::test::Home() / "locked";
  fs::create_directory(folder);
  for (const Format& format : kFormats) {
    MakeStoreFile(Environment(), folder / format.file, format.type);
    fs::permissions(folder / format.file, fs::perms(0666));
  }
  fs::permissions(hv::test::Home(), fs::perms(0755));
  fs::permissions(folder, fs::perms(0555));

  const std::vector<int32_t> seen = AsUnprivilegedUser([&] {
    std::vector<int32_t> numbers;  // status and property 2 of each connect
    for (const Format& format : kFormats) {
      for (uint32_t mode = 0; mode <= 3; ++mode) {
        int32_t status = 0;
        Held<orvStore> store(
            orvEnvironmentConnectFile(Environment(), Text((folder / format.file).u16string()),
                                      Text(Utf16(format.type)), mode, Text(u""), nullptr, &status));
        numbers.push_back(status);
        numbers.push_back(
            status == 0 ? static_cast<int32_t>(orvStoreGetProperty(store, kNotWritable, &status))
                        : -1);
      }
    }
    return numbers;
  });
  fs::permissions(folder, fs::perms(0755));

  std::vector<int32_t> expected;
  for (std::size_t f = 0; f < std::size(kFormats); ++f) {
    expected.insert(expected.end(), {0, 1});  // mode 0: read-only, and so said
    for (int mode = 1; mode <= 3; ++mode) expected.insert(expected.end(), {-1302, -1});
  }
  EXPECT_EQ(seen, expected);
}

/// While it lives, no file of this process may grow beyond `bytes`: a write beyond fails with
/// EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit limit{bytes, old_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  void (*signal_)(int);
  rlimit old_{};
};

class CommitWriteFailureTest : public LibraryTest, public testing::WithParamInterface<Format> {};

TEST_P(CommitWriteFailureTest, MarksTheStoreUnwritableUntilACommitWrites) {
  const fs::path path = hv::test::Home() / GetParam().file;
  MakeStoreFile(Environment(), path, GetParam().type);
  int32_t status = 0;
  Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(path.u16string()),
                                                 Text(Utf16(GetParam().type)), 1, Text(u""),
                                                 nullptr, &status));
  Held<orvInstance> measurement(orvNodeGetInstance(store, Text(u"/#measurement[0]"), &status));
  orvNodeSetScalarString(measurement, Text(u"name"), Text(u"v2"), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orvStoreGetProperty(store, kNotWritable, &status), 0U);
  {
    const FileSizeLimit full(0);
    orvStoreCommitTransaction(store, &status);
  }
  EXPECT_EQ(status, ORV_STATUS_FILE_ERROR);
  status = 0;
  EXPECT_NE(orvStoreGetProperty(store, kNotWritable, &status), 0U);

  orvStoreCommitTransaction(store, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(orvStoreGetProperty(store, kNotWritable, &status), 0U);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CommitWriteFailureTest, testing::ValuesIn(kFormats),
                         [](const auto& test) { return std::string(test.param.type); });

/// Whether another process sees a lock on the bytes by which a database file's writers keep each
/// other out (from 1 GiB on, the file format's lock bytes). Asked of the kernel in a child: the
/// child's copy of SQLite would answer from the state it inherited.
bool AnotherProcessSeesALock(const fs::path& path) {
  const pid_t child = fork();
  if (child == 0) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t{1} << 30;
    lock.l_len = 512;
    if (descriptor < 0 || fcntl(descriptor, F_GETLK, &lock) != 0) std::_Exit(2);
    std::_Exit(lock.l_type == F_UNLCK ? 1 : 0);
  }
  int waited = 0;
  return child > 0 && waitpid(child, &waited, 0) == child && WIFEXITED(waited) &&
         WEXITSTATUS(waited) == 0;
}

// Asking whether the file may be written must not touch the file itself: closing any descriptor
// of it would drop the record locks by which a transaction of this process keeps others out.
TEST_F(StoreWriteAccessTest, AskingLeavesTheProcesssLocksOnTheFile) {
  const fs::path path = hv::test::Home() / "locked.rwf";
  MakeStoreFile(Environment(), path, "RWF");
  int32_t status = 0;
  Held<orvStore> store(orvEnvironmentConnectFile(Environment(), Text(path.u16string()),
                                                 Text(u"RWF"), 1, Text(u""), nullptr, &status));
  ASSERT_EQ(status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(AnotherProcessSeesALock(path));
  EXPECT_EQ(orvStoreGetProperty(store, kNotWritable, &status), 0U);
  EXPECT_TRUE(AnotherProcessSeesALock(path)) << "the transaction's lock was dropped";
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace
}  // namespace hv::orv::test
