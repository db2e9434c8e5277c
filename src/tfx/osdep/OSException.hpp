#pragma once

#include <cstdint>

#include "tfx/Exception.hpp"

// Failures of the operating system's services: a native error number and its text.
namespace hv::tfx::osdep {

/// A failure of the operating system. Its own code is 42, the portable code for "unknown".
class OSException : public exception::Exception {
 public:
  /// "Unknown error", native error 0.
  OSException();
  OSException(const StringBase<char>& message, uint32_t nativeError);

  const char* what() const noexcept override { return message_.c_str(); }
  uint32_t code() const noexcept override { return 42; }
  virtual uint32_t nativeCode() const noexcept { return nativeError_; }

 protected:
  StringBase<char> message_;
  uint32_t nativeError_;
};

/// A failure with a Win32 error number. This host has no such numbers of its own: the last error
/// of a system service is errno, translated by the platform layer (`platform::Win32ErrorOfErrno`),
/// and the text of a number is the system's text of the errno it stands for.
class WinError : public OSException {
 public:
  /// The calling thread's last error and its text; "Unknown error" when there is none.
  WinError();
  /// The given Win32 number and its text; "Unknown error" when there is none.
  explicit WinError(uint32_t nativeError);
  /// Both given; the system is not asked.
  WinError(const StringBase<char>& message, uint32_t nativeError);

  /// Replaces the message by the text of the stored number, when there is one.
  void LoadSystemMessage();

  /// The portable code of the Win32 number; 42 for a number outside it.
  uint32_t code() const noexcept override;

 private:
  struct FromErrno {};
  WinError(FromErrno, int error);
};

/// A failure with an errno.
class PosixError : public OSException {
 public:
  /// errno of the calling thread and its text.
  PosixError();
  PosixError(const StringBase<char>& message, uint32_t nativeError);

  /// 0 for errno 0, 7 for ENOENT, else 42.
  uint32_t code() const noexcept override;

 private:
  struct FromErrno {};
  PosixError(FromErrno, int error);
};

}  // namespace hv::tfx::osdep
