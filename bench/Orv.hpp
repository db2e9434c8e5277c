#pragma once

// The benchmark's hold on the C interface: owners of handles, and a status check that stops the
// run with the step and the library's message.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "orv/orv.h"

namespace bench {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws when the status word holds an error, then clears it.
void Check(int32_t& status, const char* step);

/// Owns one string handle made from UTF-8.
class Text {
 public:
  explicit Text(const std::string& text);
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { orvStringFree(handle_); }
  operator orvString() const noexcept { return handle_; }  // NOLINT: stands for the handle

 private:
  orvString handle_;
};

/// Owns one reference to an object handle.
template <class H>
class Held {
 public:
  Held() = default;
  explicit Held(H handle) : handle_(handle) {}
  Held(Held&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Held& operator=(Held&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Held() { orvRelease(handle_); }
  operator H() const noexcept { return handle_; }  // NOLINT: stands for the handle

 private:
  H handle_ = nullptr;
};

/// The library started, with the environment of id 1, for the whole run.
class Library {
 public:
  Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();
  orvEnvironment Environment() const noexcept { return environment_; }

 private:
  Held<orvEnvironment> environment_;
};

}  // namespace bench
