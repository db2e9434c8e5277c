/*
 * Pins the mapping between errno values and Win32 error codes in both directions, and the texts
 * for errno values. An errno without a Win32 counterpart travels as an offset from kForeignError,
 * so it survives the way there and back.
 */
#include "platform/SystemError.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace hv::platform {
namespace {

TEST(SystemError, ErrnoToWin32AndBack) {
  EXPECT_EQ(Win32ErrorOfErrno(0), 0u);
  EXPECT_EQ(Win32ErrorOfErrno(ENOENT), 2u);
  EXPECT_EQ(Win32ErrorOfErrno(ENOTDIR), 3u);
  EXPECT_EQ(Win32ErrorOfErrno(EMFILE), 4u);
  EXPECT_EQ(Win32ErrorOfErrno(EACCES), 5u);
  EXPECT_EQ(Win32ErrorOfErrno(EPERM), 5u);
  EXPECT_EQ(Win32ErrorOfErrno(EBADF), 6u);
  EXPECT_EQ(Win32ErrorOfErrno(ENOMEM), 8u);
  EXPECT_EQ(Win32ErrorOfErrno(EROFS), 19u);
  EXPECT_EQ(Win32ErrorOfErrno(EBUSY), 32u);
  EXPECT_EQ(Win32ErrorOfErrno(ENOSPC), 39u);
  EXPECT_EQ(Win32ErrorOfErrno(EEXIST), 80u);
  EXPECT_EQ(Win32ErrorOfErrno(EINVAL), 87u);
  EXPECT_EQ(Win32ErrorOfErrno(EIO), kForeignError + EIO);

  EXPECT_EQ(ErrnoOfWin32Error(0), 0);
  EXPECT_EQ(ErrnoOfWin32Error(2), ENOENT);
  // EACCES and EPERM both became 5 above, so the way back cannot tell them apart and gives EACCES.
  EXPECT_EQ(ErrnoOfWin32Error(5), EACCES);
  EXPECT_EQ(ErrnoOfWin32Error(87), EINVAL);
  EXPECT_EQ(ErrnoOfWin32Error(kForeignError + EIO), EIO);
  EXPECT_EQ(ErrnoOfWin32Error(1234), -1);
  // The bare offset would stand for errno 0, which is no error, so it is refused like the unknown
  // code 1234.
  EXPECT_EQ(ErrnoOfWin32Error(kForeignError), -1);
}

TEST(SystemError, Texts) {
  EXPECT_EQ(ErrnoText(ENOENT), "No such file or directory");
  EXPECT_EQ(ErrnoText(0), "Success");
  EXPECT_EQ(ErrnoText(100000), "");
  EXPECT_EQ(ErrnoText(-1), "");
  errno = EBUSY;
  EXPECT_EQ(LastErrno(), EBUSY);
}

}  // namespace
}  // namespace hv::platform
