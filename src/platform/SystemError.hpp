#pragma once

#include <cstdint>
#include <string>

// Why the last call of a system service failed, in the numbers of the library's error classes.
// The host's cause is errno; the library's classes speak of Win32 error numbers, so the few causes
// that it tells apart are translated through one table, and every other cause travels as a number
// outside that table (`kForeignError` + errno) that still names its errno.
namespace hv::platform {

/// The base of the Win32 numbers that stand for an errno without a Win32 match: bit 29, which
/// Win32 leaves to applications.
inline constexpr uint32_t kForeignError = 0x20000000;

/// errno of the calling thread: the cause of its last failed call.
int LastErrno() noexcept;

/// The Win32 error number of an errno: ENOENT 2, ENOTDIR 3, EMFILE 4, EACCES and EPERM 5, EBADF 6,
/// ENOMEM 8, EROFS 19, EBUSY 32, ENOSPC 39, EEXIST 80, EINVAL 87, 0 for 0, otherwise
/// `kForeignError` + errno.
uint32_t Win32ErrorOfErrno(int error) noexcept;

/// The errno that a Win32 error number stands for, by the same table; -1 for a number that stands
/// for none.
int ErrnoOfWin32Error(uint32_t error) noexcept;

/// The system's text of an errno, in the user's language; empty when the system has none.
std::string ErrnoText(int error);

}  // namespace hv::platform
