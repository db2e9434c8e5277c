#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "tfx/Exception.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/SafeInteger.hpp"
#include "tfx/TaskMemory.hpp"

// What the StringBase units share: the byte count of a block, its allocation, and the length of a
// NUL-terminated text. Not for use outside the string's own files.
namespace hv::tfx::detail {

/// The bytes of a block for `units` units and the NUL; above 0xFFFFFFFF throws `OutOfRange`.
template <class Unit>
uint32_t BlockBytes(uint32_t units) {
  const uint32_t count = SafeInteger::Add(units, 1);
  return std::is_same_v<Unit, char16_t> ? SafeInteger::Double(count) : count;
}

/// The units of a NUL-terminated text before its NUL; 0 for null, `OutOfRange` beyond 32 bits.
template <class Unit>
uint32_t TextLength(const Unit* text) {
  return text == nullptr ? 0 : NumericCast<uint32_t>(std::char_traits<Unit>::length(text));
}

template <class Unit>
Unit* AllocateUnits(uint32_t units) {
  return static_cast<Unit*>(Allocate(BlockBytes<Unit>(units)));
}

[[noreturn, gnu::cold]] inline void OffsetOutOfRange(
    std::source_location where = std::source_location::current()) {
  exception::WithLocation(exception::OutOfRange2("String offset out of range"), where);
}

}  // namespace hv::tfx::detail
