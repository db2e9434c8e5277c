/*
 * Builds exceptions from system error numbers and maps those numbers to portable codes. WinError
 * stores a Win32 number and PosixError an errno, so each has its own table in code(). Both get
 * their text through the errno, which WinError first looks up when it starts from a Win32 number.
 */
#include "tfx/osdep/OSException.hpp"

#include <string>

#include "platform/SystemError.hpp"

namespace hv::tfx::osdep {
namespace {

constexpr const char* kUnknownError = "Unknown error";

// The system's text of an errno, "Unknown error" when it has none (a negative number has none).
StringBase<char> TextOfErrno(int error) {
  const std::string text = platform::ErrnoText(error);
  return text.empty() ? StringBase<char>(kUnknownError) : StringBase<char>(text);
}

}  // namespace

OSException::OSException() : message_(kUnknownError), nativeError_(0) {}

OSException::OSException(const StringBase<char>& message, uint32_t nativeError)
    : message_(message), nativeError_(nativeError) {}

// errno is read before anything that could change it.
WinError::WinError() : WinError(FromErrno(), platform::LastErrno()) {}

// The text comes from the errno itself, while the stored number is its Win32 translation, since
// code() and LoadSystemMessage read nativeError_ as a Win32 number.
WinError::WinError(FromErrno, int error)
    : OSException(TextOfErrno(error), platform::Win32ErrorOfErrno(error)) {}

WinError::WinError(uint32_t nativeError)
    : OSException(TextOfErrno(platform::ErrnoOfWin32Error(nativeError)), nativeError) {}

WinError::WinError(const StringBase<char>& message, uint32_t nativeError)
    : OSException(message, nativeError) {}

// Keeps the present message when the number has no errno or the errno has no text, unlike the
// constructors, which then fall back to "Unknown error".
void WinError::LoadSystemMessage() {
  const int error = platform::ErrnoOfWin32Error(nativeError_);
  if (error < 0) return;
  const std::string text = platform::ErrnoText(error);
  if (!text.empty()) message_ = text.c_str();
}

// Several native numbers may share one portable code, so the result cannot be turned back: 32 and
// 33 both give 8. nativeCode() still tells them apart.
uint32_t WinError::code() const noexcept {
  switch (nativeError_) {
    case 0:
      return 0;
    case 2:   // ERROR_FILE_NOT_FOUND
    case 3:   // ERROR_PATH_NOT_FOUND
    case 15:  // ERROR_INVALID_DRIVE
      return 7;
    case 4:
      return 11;  // ERROR_TOO_MANY_OPEN_FILES
    case 5:
      return 0x80070005;  // ERROR_ACCESS_DENIED
    case 6:               // ERROR_INVALID_HANDLE
    case 87:              // ERROR_INVALID_PARAMETER
      return 1;
    case 8:   // ERROR_NOT_ENOUGH_MEMORY
    case 14:  // ERROR_OUTOFMEMORY
      return 2;
    case 11:
      return 23;  // ERROR_BAD_FORMAT
    case 16:      // ERROR_CURRENT_DIRECTORY
    case 19:      // ERROR_WRITE_PROTECT
    case 32:      // ERROR_SHARING_VIOLATION
    case 33:      // ERROR_LOCK_VIOLATION
      return 8;
    case 20:
      return 37;  // ERROR_BAD_UNIT
    case 23:
      // Negative codes are returned as their unsigned 32-bit form: 2^32 - 508 is 0xFFFFFE04.
      return 0xFFFFFE04;  // ERROR_CRC: -508
    case 38:
      return 4;  // ERROR_HANDLE_EOF
    case 39:
      return 9;  // ERROR_HANDLE_DISK_FULL
    case 80:
      return 0xFFFFFF9E;  // ERROR_FILE_EXISTS: -98
    default:
      return 42;
  }
}

PosixError::PosixError() : PosixError(FromErrno(), platform::LastErrno()) {}

PosixError::PosixError(FromErrno, int error)
    : OSException(TextOfErrno(error), static_cast<uint32_t>(error)) {}

PosixError::PosixError(const StringBase<char>& message, uint32_t nativeError)
    : OSException(message, nativeError) {}

// The numbers here are errnos, so the table of WinError does not apply: 5 is EIO here but
// ERROR_ACCESS_DENIED there. The EBUSY of a second BinaryFile::Open gives 42.
uint32_t PosixError::code() const noexcept {
  switch (nativeError_) {
    case 0:
      return 0;
    case 2:
      return 7;  // ENOENT
    default:
      return 42;
  }
}

}  // namespace hv::tfx::osdep
