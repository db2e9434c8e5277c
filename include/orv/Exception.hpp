#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "orv/Status.hpp"

namespace hv::orv {

/// The failure of an operation of the object model: a status code and a message for diagnosis.
/// A C caller sees only the code; a C++ caller of the interfaces catches this by reference.
class Exception {
 public:
  Exception(std::u16string message, Status code) : code_(code), message_(std::move(message)) {}
  virtual ~Exception() = default;

  Status Code() const noexcept { return code_; }
  const std::u16string& Message() const noexcept { return message_; }

 private:
  Status code_;
  std::u16string message_;
};

/// A failure that also carries a text for the person at the client. The store plug-ins raise it;
/// the environment's functions keep the text as the calling thread's user message.
class ExceptionUserMsg : public Exception {
 public:
  ExceptionUserMsg(std::u16string message, Status code, std::u16string userText)
      : Exception(std::move(message), code), userText_(std::move(userText)) {}

  const std::u16string& UserText() const noexcept { return userText_; }

 private:
  std::u16string userText_;
};

}  // namespace hv::orv
