#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "util/Fixed128.hpp"
#include "util/Timestamp.hpp"

namespace vrk::filter {

/// A number literal in the forms that values of each kind compare with.
struct Number {
  /// Integers compare with the exact value, kept as its floor (the greatest integer not above
  /// it) and whether a fraction remains. Beyond ±kSaturation the floor stops there, which is far
  /// past every 64-bit value.
  static constexpr hv::util::Int128 kSaturation =
      static_cast<hv::util::Int128>(1000000000000000000) * 1000000000;

  hv::util::Int128 floor = 0;
  bool fraction = false;
  double float64 = 0.0;  ///< correctly rounded; ±infinity or ±0 beyond the range
  float float32 = 0.0f;
  /// As seconds since 1904-01-01; the seconds stop at the ends of their 64 bits.
  hv::util::Timestamp time;
};

/// The length of the longest start of `text` that is a number: [+|-] digits [. digits]
/// [e [+|-] digits], where digits may be missing on one side of the point. 0 when none.
std::size_t ScanNumber(std::u16string_view text) noexcept;

/// The number that `text` is in full, or nothing.
std::optional<Number> ReadNumber(std::u16string_view text);

/// How the integer `value` compares with the number.
std::strong_ordering CompareExactly(hv::util::Int128 value, const Number& number) noexcept;

}  // namespace vrk::filter
