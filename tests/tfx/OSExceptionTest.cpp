/*
 * Checks how system errors become exceptions that carry two numbers: nativeCode, the system's own,
 * and code, the library's. WinError holds Windows numbers and derives one from errno when none is
 * given, while PosixError holds the errno value itself. A number without a mapping gets code 42,
 * which is also the code of a default OSException.
 */
#include "tfx/osdep/OSException.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace hv::tfx::osdep {
namespace {

TEST(OSException, DefaultIsUnknown) {
  const OSException e;
  EXPECT_STREQ(e.what(), "Unknown error");
  EXPECT_EQ(e.nativeCode(), 0u);
  EXPECT_EQ(e.code(), 42u);
  const OSException given("text", 7);
  EXPECT_STREQ(given.what(), "text");
  EXPECT_EQ(given.nativeCode(), 7u);
}

TEST(OSException, WinErrorCodes) {
  // Several Windows numbers share a code, as 2, 3 and 15 all give 7, so only nativeCode keeps the
  // exact cause.
  const struct {
    uint32_t win32;
    uint32_t code;
  } cases[] = {{0, 0},
               {2, 7},
               {3, 7},
               {15, 7},
               {4, 11},
               {5, 0x80070005},
               {6, 1},
               {87, 1},
               {8, 2},
               {14, 2},
               {11, 23},
               {16, 8},
               {19, 8},
               {32, 8},
               {33, 8},
               {20, 37},
               {23, 0xFFFFFE04},
               {38, 4},
               {39, 9},
               {80, 0xFFFFFF9E},
               {1234, 42},
               {1, 42},
               {0x20000000 + EIO, 42}};
  for (const auto& c : cases) {
    const WinError e("m", c.win32);
    EXPECT_EQ(e.code(), c.code) << c.win32;
    EXPECT_EQ(e.nativeCode(), c.win32);
  }
  // The same 32 bits read as signed: 0x80070005 is -2147024891 and 0xFFFFFF9E is -98.
  EXPECT_EQ(static_cast<int32_t>(WinError("m", 5).code()), -2147024891);
  EXPECT_EQ(static_cast<int32_t>(WinError("m", 80).code()), -98);
}

TEST(OSException, WinErrorTextsComeFromTheErrnoTheyStandFor) {
  EXPECT_STREQ(WinError(2).what(), "No such file or directory");
  EXPECT_STREQ(WinError(5).what(), "Permission denied");
  EXPECT_STREQ(WinError(87).what(), "Invalid argument");
  EXPECT_STREQ(WinError(1234).what(), "Unknown error");  // the system has no text
  EXPECT_EQ(WinError(1234).nativeCode(), 1234u);
  WinError loaded("given", 2);
  EXPECT_STREQ(loaded.what(), "given");
  // Replaces the given text by the system's. Where the system has none, as for 1234 below, the
  // given text stays.
  loaded.LoadSystemMessage();
  EXPECT_STREQ(loaded.what(), "No such file or directory");
  WinError unknown("given", 1234);
  unknown.LoadSystemMessage();
  EXPECT_STREQ(unknown.what(), "given");
}

TEST(OSException, WinErrorOfTheLastError) {
  // The default constructor reads errno, so it must be set directly before, with no call between
  // that could change it.
  errno = ENOENT;
  const WinError missing;
  EXPECT_EQ(missing.nativeCode(), 2u);
  EXPECT_EQ(missing.code(), 7u);
  EXPECT_STREQ(missing.what(), "No such file or directory");

  errno = EPERM;  // shares 5 with EACCES, keeps its own text
  const WinError denied;
  EXPECT_EQ(denied.nativeCode(), 5u);
  EXPECT_EQ(denied.code(), 0x80070005u);
  EXPECT_STREQ(denied.what(), "Operation not permitted");

  errno = EIO;  // outside the table: its own text, code 42
  const WinError io;
  EXPECT_EQ(io.code(), 42u);
  EXPECT_STREQ(io.what(), "Input/output error");

  // The two numberings agree on ENOENT, 2 in both, but seldom elsewhere: EACCES is 13 as errno and
  // 5 here.
  const struct {
    int error;
    uint32_t win32;
  } table[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5},  {EPERM, 5},   {EBADF, 6},
               {ENOMEM, 8}, {EROFS, 19},  {EBUSY, 32}, {ENOSPC, 39}, {EEXIST, 80}, {EINVAL, 87}};
  for (const auto& entry : table) {
    errno = entry.error;
    EXPECT_EQ(WinError().nativeCode(), entry.win32) << entry.error;
  }
}

TEST(OSException, PosixError) {
  errno = ENOENT;
  const PosixError missing;
  EXPECT_EQ(missing.nativeCode(), 2u);
  EXPECT_EQ(missing.code(), 7u);
  EXPECT_STREQ(missing.what(), "No such file or directory");
  errno = EACCES;
  const PosixError denied;
  EXPECT_EQ(denied.nativeCode(), 13u);
  // PosixError does not go through the Windows numbers: 13 stays 13 and has no mapping, where
  // WinError turns EACCES into 5 and code 0x80070005.
  EXPECT_EQ(denied.code(), 42u);
  EXPECT_EQ(PosixError("m", 0).code(), 0u);
  EXPECT_STREQ(PosixError("given", 2).what(), "given");
}

TEST(OSException, IsAFoundationException) {
  try {
    // Adding the location must leave code and text as they were, also when caught through the base
    // class.
    exception::WithLocation(WinError("x", 2));
  } catch (const exception::Exception& e) {
    EXPECT_EQ(e.code(), 7u);
    EXPECT_NE(e.line(), 0u);
    EXPECT_STREQ(e.what(), "x");
  }
}

}  // namespace
}  // namespace hv::tfx::osdep
