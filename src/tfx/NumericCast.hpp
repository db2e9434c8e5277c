#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <source_location>
#include <utility>

#include "tfx/Exception.hpp"

namespace hv::tfx {

namespace detail {
[[noreturn, gnu::cold, gnu::noinline]] inline void NumericCastOverflow(
    std::source_location where = std::source_location::current()) {
  exception::WithLocation(exception::OutOfRange(), where);
}
}  // namespace detail

/// `x` as the 32-bit type `T` (uint32_t or int32_t); a value that `T` cannot hold throws
/// `OutOfRange`. Every length, pointer difference and byte count that the foundation hands to a
/// 32-bit interface goes through it.
template <class T, std::integral V>
requires(std::same_as<T, uint32_t> || std::same_as<T, int32_t>) constexpr T NumericCast(V x) {
  if (!std::in_range<T>(x)) detail::NumericCastOverflow();
  return static_cast<T>(x);
}

}  // namespace hv::tfx
