/*
 * Checks byte markers on a file through which holders, even within one process, learn which
 * offsets others have shared. Each test opens several SharedBytes on the same small file and asks
 * one of them about the rest. A LockingUse governs how long descriptors are kept: while one lives,
 * a descriptor is kept for later holders, and when the last one ends it closes.
 */
#include "platform/SharedBytes.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

// Far beyond the one byte in the file: a marked offset need not exist as data. Adding 100 still
// fits in int64_t.
constexpr int64_t kFar = int64_t{1} << 62;

class SharedBytesTest : public testing::Test {
 protected:
  void SetUp() override { test::WriteFile("file", "x"); }
  std::string Path() const { return (test::Home() / "file").string(); }
};

TEST_F(SharedBytesTest, AHolderSeesTheBytesOfOthersButNotItsOwn) {
  std::unique_ptr<SharedBytes> a = SharedBytes::Open(Path());
  std::unique_ptr<SharedBytes> b = SharedBytes::Open(Path());
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->Share(kFar + 5));
  ASSERT_TRUE(a->Share(kFar + 9));
  ASSERT_TRUE(b->Share(kFar + 7));
  // Others hold 5 and 9 past kFar, and b's own 7 does not count, so the answer is 9. With the
  // range ending at 8 it drops to 5, and from 6 to 8 only b's own byte is left, which gives no
  // value.
  EXPECT_EQ(b->HighestSharedByOthers(kFar, kFar + 100), kFar + 9);
  EXPECT_EQ(b->HighestSharedByOthers(kFar, kFar + 8), kFar + 5);
  EXPECT_EQ(b->HighestSharedByOthers(kFar + 6, kFar + 8), std::nullopt);
  EXPECT_EQ(a->HighestSharedByOthers(kFar, kFar + 100), kFar + 7);
  a->Unshare(kFar + 9);
  EXPECT_EQ(b->HighestSharedByOthers(kFar, kFar + 100), kFar + 5);
  a.reset();
  EXPECT_EQ(b->HighestSharedByOthers(kFar, kFar + 100), std::nullopt);
}

TEST_F(SharedBytesTest, AHolderThatGoesLeavesTheProcessesOtherLocksOnTheFile) {
  // A record lock of this process, as SQLite takes them, on a descriptor of its own.
  const LockingUse use(Path());
  const int other = open(Path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  ASSERT_EQ(fcntl(other, F_SETLK, &lock), 0);
  // POSIX drops all record locks a process has on a file as soon as it closes any descriptor of
  // it. Holders that come and go must therefore not close theirs while the LockingUse lives, or
  // the lock taken above would vanish.
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<SharedBytes> passing = SharedBytes::Open(Path());
    ASSERT_TRUE(passing);
    ASSERT_TRUE(passing->Share(kFar));
  }
  std::unique_ptr<SharedBytes> asking = SharedBytes::Open(Path());
  ASSERT_TRUE(asking);
  // Both ends of the range are included, so 0 to 0 asks about the single locked byte.
  EXPECT_EQ(asking->HighestSharedByOthers(0, 0), 0);
  close(other);
}

// The listing has a descriptor of its own, which is counted in each call alike and so cancels out
// when two results are compared.
std::size_t OpenDescriptors() {
  const std::filesystem::directory_iterator listing("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(listing), end(listing)));
}

// A process that reads file after file must not keep a descriptor of each.
TEST_F(SharedBytesTest, KeptDescriptorsCloseWithTheFilesLastLockingUse) {
  const std::size_t before = OpenDescriptors();
  {
    const std::unique_ptr<SharedBytes> alone = SharedBytes::Open(Path());
    ASSERT_TRUE(alone);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "closed at once without a use";
  {
    const LockingUse first(Path());
    {
      const LockingUse second(Path());
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(SharedBytes::Open(Path()));
    }
    EXPECT_EQ(OpenDescriptors(), before + 1) << "one kept, and handed from holder to holder";
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(SharedBytesTest, AMissingFileHasNoHolder) {
  EXPECT_EQ(SharedBytes::Open((test::Home() / "missing").string()), nullptr);
}

}  // namespace
}  // namespace hv::platform
