#pragma once

// What the tests of the exported functions share: owners of string and object handles, and the
// library started for one test.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {

/// The client version of the clients that these tests stand for: the library's own.
inline constexpr uint32_t kClientVersion = (1U << 22) | (7U << 18) | (1U << 14);

/// Owns one string handle.
class Text {
 public:
  explicit Text(std::u16string_view text) {
    int32_t status = 0;
    const std::u16string copy(text);
    handle_ = orvStringCreateW(copy.c_str(), &status);
    EXPECT_EQ(status, 0);
  }
  /// Takes over a handle that an export returned (null too).
  static Text Adopt(orvString handle) { return Text(handle); }
  Text(Text&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Text& operator=(Text&&) = delete;
  ~Text() { orvStringFree(handle_); }

  orvString Get() const noexcept { return handle_; }
  operator orvString() const noexcept { return handle_; }  // NOLINT: stands for the handle
  /// The characters up to the first NUL; empty for null.
  std::u16string Value() const {
    int32_t status = 0;
    return handle_ == nullptr ? std::u16string() : std::u16string(orvStringCStrW(handle_, &status));
  }

 private:
  explicit Text(orvString handle) : handle_(handle) {}
  orvString handle_ = nullptr;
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

  H Get() const noexcept { return handle_; }
  operator H() const noexcept { return handle_; }  // NOLINT: stands for the handle
  H Release() noexcept { return std::exchange(handle_, nullptr); }

 private:
  H handle_ = nullptr;
};

/// The reference count of an object, read without changing it.
inline uint32_t CountOf(void* handle) {
  orvAddRef(handle);
  return orvRelease(handle);
}

/// A test with the library started and the environment of id 1.
class LibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    orvInit();
    int32_t status = 0;
    environment_ = Held<orvEnvironment>(orvGetEnvironment(1, Text(u""), kClientVersion, &status));
    ASSERT_EQ(status, 0);
  }
  void TearDown() override {
    environment_ = {};
    orvCleanup();
  }

  orvEnvironment Environment() const { return environment_; }

  /// A new RWF store at `name` in the test's home folder, opened for writing; its file is made
  /// at the first commit.
  Held<orvStore> NewRwfStore(std::string_view name, int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(environment_, Text(hv::test::HomePath(name)),
                                                    Text(u"RWF"), 2, Text(u""), nullptr, &status));
  }

 private:
  Held<orvEnvironment> environment_;
};

}  // namespace hv::orv::test
