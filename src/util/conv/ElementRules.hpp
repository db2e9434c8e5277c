#pragma once

// What the number and the text conversions share: markers, NaNs and range tests by element type.

#include <cstdint>
#include <limits>
#include <type_traits>

#include "util/conv/ToConvertDa.hpp"

namespace DataCache::convert {

using hv::util::Timestamp;

template <class T>
constexpr bool kIsTime = std::is_same_v<T, Timestamp>;

/// The marker that a destination of type T receives for a missing value.
template <class T>
T NoValueOf(const ToConvertDa& c) noexcept {
  if constexpr (std::is_same_v<T, uint8_t>) return c.noValueU8;
  if constexpr (std::is_same_v<T, int16_t>) return c.noValueI16;
  if constexpr (std::is_same_v<T, int32_t>) return c.noValueI32;
  if constexpr (std::is_same_v<T, int64_t>) return c.noValueI64;
  if constexpr (std::is_same_v<T, uint64_t>) return c.noValueU64;
  if constexpr (std::is_same_v<T, float>) return c.noValueFloat;
  if constexpr (std::is_same_v<T, double>) return c.noValueDouble;
  if constexpr (kIsTime<T>) return c.noValueTime;
}

/// The NaN that a floating destination receives for a NaN, whatever its marker is.
template <class F>
constexpr F FixedNaN() noexcept {
  if constexpr (std::is_same_v<F, float>) {
    return ToConvertDa::kNaNFloat;
  } else {
    return ToConvertDa::kNaNDouble;
  }
}

/// Whether a floating value, not yet truncated, lies in the range of destination D, compared
/// exactly. The bounds are doubles but for the largest i64, 2^63 - 1, below which the next double
/// is 2^63 - 1024; u64 takes 2^63 itself. A floating destination reaches as far below zero as
/// above it.
template <class D>
bool FitsFrom(double v) noexcept {
  if constexpr (std::is_same_v<D, uint64_t>) {
    return v >= 0.0 && v <= 0x1p63;
  } else if constexpr (std::is_same_v<D, int64_t>) {
    return v >= -0x1p63 && v < 0x1p63;
  } else if constexpr (std::is_floating_point_v<D>) {
    return v >= std::numeric_limits<D>::lowest() && v <= std::numeric_limits<D>::max();
  } else {
    return v >= ToConvertDa::Min<D>() && v <= ToConvertDa::Max<D>();
  }
}

/// A floating value into an integer destination: range-tested, then truncated toward zero.
template <class D>
cErrCodeDa FloatingToInteger(D& out, double v) noexcept {
  if (!FitsFrom<D>(v)) return cErrCodeDa::OutOfRange;
  out = static_cast<D>(v);
  return cErrCodeDa::Ok;
}

}  // namespace DataCache::convert
