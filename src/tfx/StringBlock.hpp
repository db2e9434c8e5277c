#pragma once

#include <cstdint>
#include <type_traits>

#include "tfx/Exception.hpp"
#include "tfx/SafeInteger.hpp"
#include "tfx/TaskMemory.hpp"

// What the StringBase units share: the byte count of a block and its allocation. Not for use
// outside the string's own files.
namespace hv::tfx::detail {

/// The bytes of a block for `units` units and the NUL; above 0xFFFFFFFF throws `OutOfRange`.
template <class Unit>
uint32_t BlockBytes(uint32_t units) {
  const uint32_t count = SafeInteger::Add(units, 1);
  return std::is_same_v<Unit, char16_t> ? SafeInteger::Double(count) : count;
}

template <class Unit>
Unit* AllocateUnits(uint32_t units) {
  return static_cast<Unit*>(Allocate(BlockBytes<Unit>(units)));
}

/// Frees a block that is not yet installed, unless released.
template <class Unit>
class BlockGuard {
 public:
  explicit BlockGuard(Unit* block) noexcept : block_(block) {}
  BlockGuard(const BlockGuard&) = delete;
  BlockGuard& operator=(const BlockGuard&) = delete;
  ~BlockGuard() { Free(block_); }
  Unit* get() const noexcept { return block_; }
  Unit* release() noexcept {
    Unit* block = block_;
    block_ = nullptr;
    return block;
  }

 private:
  Unit* block_;
};

[[noreturn, gnu::cold]] inline void OffsetOutOfRange(
    std::source_location where = std::source_location::current()) {
  exception::WithLocation(exception::OutOfRange2("String offset out of range"), where);
}

}  // namespace hv::tfx::detail
