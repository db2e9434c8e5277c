#pragma once

#include <cstdint>
#include <source_location>

#include "tfx/Exception.hpp"

namespace hv::tfx {

/// Unsigned 32-bit arithmetic that throws `OutOfRange` instead of wrapping. Every length, count and
/// byte count of a block passes it, so a size never silently shrinks.
class SafeInteger {
 public:
  constexpr explicit SafeInteger(uint32_t value = 0) noexcept : value_(value) {}

  /// a + b; above 0xFFFFFFFF throws.
  static uint32_t Add(uint32_t a, uint32_t b) {
    uint32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) Overflow();
    return sum;
  }
  /// a × b; above 0xFFFFFFFF throws.
  static uint32_t Multiply(uint32_t a, uint32_t b) {
    uint32_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) Overflow();
    return product;
  }
  /// 2a; a >= 0x80000000 throws.
  static uint32_t Double(uint32_t a) { return Add(a, a); }

  SafeInteger& operator+=(uint32_t b) {
    value_ = Add(value_, b);
    return *this;
  }
  SafeInteger& operator*=(uint32_t b) {
    value_ = Multiply(value_, b);
    return *this;
  }

  // The same tests without throwing: an overflow sets the flag and leaves the value unchanged.
  bool TryAdd(uint32_t b) noexcept {
    uint32_t sum = 0;
    const bool overflow = __builtin_add_overflow(value_, b, &sum);
    return Try(overflow, sum);
  }
  bool TryMultiply(uint32_t b) noexcept {
    uint32_t product = 0;
    const bool overflow = __builtin_mul_overflow(value_, b, &product);
    return Try(overflow, product);
  }
  bool TryDouble() noexcept { return TryAdd(value_); }

  uint32_t value() const noexcept { return value_; }
  bool overflowed() const noexcept { return overflowed_; }
  friend bool operator==(SafeInteger a, uint32_t b) noexcept { return a.value_ == b; }

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void Overflow(
      std::source_location where = std::source_location::current()) {
    exception::WithLocation(exception::OutOfRange(), where);
  }

  bool Try(bool overflow, uint32_t result) noexcept {
    if (overflow) {
      overflowed_ = true;
      return false;
    }
    value_ = result;
    return true;
  }

  uint32_t value_;
  bool overflowed_ = false;
};

}  // namespace hv::tfx
