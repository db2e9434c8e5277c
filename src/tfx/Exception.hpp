#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <source_location>

#include "tfx/StringBase.hpp"

// The failures of the foundation. Each class has a fixed code of the form 0x8abc70xx and a fixed
// or owned message; a throw site records where it is through `WithLocation`.
namespace hv::tfx::exception {

class Exception : public std::exception {
 public:
  const char* what() const noexcept override { return "unspecified exception"; }
  virtual uint32_t code() const noexcept { return 0xFFFFFFFF; }

  /// Where the exception was thrown: for diagnosis only, nothing reads it back.
  uint32_t line() const noexcept { return line_; }
  const char* file() const noexcept { return file_; }
  void SetLocation(const char* file, uint32_t line) noexcept {
    file_ = file;
    line_ = line;
  }

 private:
  uint32_t line_ = 0;
  const char* file_ = nullptr;  // a static text
};

/// Records the caller's source location in `prototype` and throws a copy of it.
template <class E>
[[noreturn]] void WithLocation(E prototype,
                               std::source_location where = std::source_location::current()) {
  prototype.SetLocation(where.file_name(), where.line());
  throw prototype;
}

/// A message text as a template argument, so that each fixed-message class is a type of its own.
template <std::size_t N>
struct Literal {
  constexpr Literal(const char (&text)[N]) { std::copy_n(text, N, chars); }  // NOLINT: implicit
  char chars[N];
};

template <uint32_t kCode, Literal kText>
class FixedMessage : public Exception {
 public:
  const char* what() const noexcept override { return kText.chars; }
  uint32_t code() const noexcept override { return kCode; }
};

using OutOfRange = FixedMessage<0x8abc7007, "Out of range">;
using BoundExceeded = FixedMessage<0x8abc7007, "A request was made that would exceed the bounds">;
using ObjectAlreadyExists = FixedMessage<0x8abc7009, "Object already exists">;
using NonexistentException = FixedMessage<0x8abc700a, "The object does not exist">;
using InvalidArgument = FixedMessage<0x8abc700f, "Invalid argument(s)">;
using FileWriteFailed = FixedMessage<0x8abc7011, "Write file operation failed">;
using FileReadFailed = FixedMessage<0x8abc7012, "Read file operation failed">;
using DeserializationError = FixedMessage<0x8abc7014, "Failed to deserialize">;
using BufferOverflow = FixedMessage<0x8abc7017, "Buffer overflowed">;
using FileAlreadyExists = FixedMessage<0x8abc701b, "File already exists">;
using InvalidLocale = FixedMessage<0x8abc7024, "Invalid locale">;
using InvalidSequence = FixedMessage<0x8abc7030, "Invalid UTF8 encoding sequence">;

/// "Out of range: " and a detail.
class OutOfRange2 : public OutOfRange {
 public:
  explicit OutOfRange2(const char* detail);
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  StringBase<char> message_;
};

/// "A request was made that would exceed the bounds: " and a detail.
class BoundExceeded2 : public BoundExceeded {
 public:
  explicit BoundExceeded2(const char* detail);
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  StringBase<char> message_;
};

/// "Access denied: " and the path that could not be reached.
class AccessDenied : public Exception {
 public:
  explicit AccessDenied(const String& path);
  const char* what() const noexcept override { return message_.c_str(); }
  uint32_t code() const noexcept override { return 0x8abc7019; }

 private:
  StringBase<char> message_;
};

}  // namespace hv::tfx::exception
