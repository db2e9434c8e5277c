#pragma once

#include <cstdint>

#include "util/Fixed128.hpp"

namespace hv::util {

/// The codes of the rounding modes; any other code is refused with UnknownUnitOrMode.
enum class RoundingMode : int32_t {
  NearestEven = 1,
  TowardZero = 2,
  TowardPlusInfinity = 3,
  TowardMinusInfinity = 4,
};

/// The relative spacing of doubles at 1.
constexpr double kDoubleEpsilon = 2.220446049250313e-16;

/// |a - b| <= tolerance.
bool IsClose(double a, double b, double tolerance) noexcept;
/// |a - b| within the relative spacing of the larger magnitude, plus `tolerance`.
bool IsNearlyEqual(double a, double b, double tolerance) noexcept;
/// Below one by more than the spacing of doubles there.
bool IsClearlyBelowOne(double x) noexcept;

/// `value` rounded to a whole number by `mode`, its fraction word 0. A result outside [min, max],
/// or one whose sign the rounding turned (it passed the largest value), reports OutOfRange;
/// a negative value that rounds to zero is in range. An unknown mode reports UnknownUnitOrMode
/// and cuts toward zero.
Fixed128 RoundToInteger(RoundingMode mode, const Fixed128& max, const Fixed128& min,
                        const Fixed128& value, int32_t& status = IgnoredStatus()) noexcept;

/// The whole part cut toward zero.
int64_t WholeSeconds(const Fixed128& value) noexcept;
/// `WholeSeconds`, one further from zero when the magnitude's fraction is a hair below one, as
/// the sum of a long chain of decimal steps leaves it.
int64_t WholeSecondsRounded(const Fixed128& value) noexcept;
/// The fraction word as a double, 0 when it is a hair below one.
double FractionRounded(const Fixed128& value) noexcept;

}  // namespace hv::util
