#pragma once

#include <atomic>
#include <cstdint>

namespace hv::tfx {

/// A 32-bit count that threads change at once, such as a reference count. Every change is one
/// atomic read-modify-write; `Get` and the comparisons read a value that may change at once.
class AtomicCounter {
 public:
  explicit AtomicCounter(uint32_t initial) noexcept : value_(initial) {}
  AtomicCounter(const AtomicCounter&) = delete;
  AtomicCounter& operator=(const AtomicCounter&) = delete;

  /// The new value; 0xFFFFFFFF follows 0 and 0 follows 0xFFFFFFFF.
  uint32_t Increment() noexcept { return value_.fetch_add(1) + 1; }
  uint32_t Decrement() noexcept { return value_.fetch_sub(1) - 1; }

  uint32_t Get() const noexcept { return value_.load(); }
  void Set(uint32_t value) noexcept { value_.exchange(value); }
  /// The value before.
  uint32_t Exchange(uint32_t value) noexcept { return value_.exchange(value); }
  /// Stores `value` when the counter holds `expected`; the value before, either way.
  uint32_t CompareExchange(uint32_t expected, uint32_t value) noexcept {
    value_.compare_exchange_strong(expected, value);
    return expected;
  }

  bool operator==(uint32_t value) const noexcept { return Get() == value; }
  // The ordering reads the count as signed, so that a count that fell below 0 is less than 0.
  bool operator>(int32_t value) const noexcept { return static_cast<int32_t>(Get()) > value; }
  bool operator>=(int32_t value) const noexcept { return static_cast<int32_t>(Get()) >= value; }

 private:
  std::atomic<uint32_t> value_;
};

}  // namespace hv::tfx
