/*
 * Rounds fixed-point numbers to whole ones and compares doubles with a margin for rounding error.
 * A Fixed128 is held as a whole part rounded toward minus infinity plus a fraction word counted up
 * from it, so -1.25 is -2 and 0.75. RoundToInteger and WholeSeconds undo this for negative values
 * in order to cut toward zero. No state is kept; RoundToInteger reports through `status` and still
 * returns a result.
 */
#include "util/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace hv::util {

namespace {

constexpr uint64_t kHalf = uint64_t{1} << 63;

double FractionAsDouble(uint64_t fraction) noexcept {
  return Fixed128::FromWords(0, fraction).ToDouble();
}

bool IsAHairBelowOne(uint64_t fraction) noexcept {
  return IsClose(FractionAsDouble(fraction), 1.0, kDoubleEpsilon);
}

}  // namespace

bool IsClose(double a, double b, double tolerance) noexcept {
  return std::fabs(a - b) <= tolerance;
}

bool IsNearlyEqual(double a, double b, double tolerance) noexcept {
  return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * kDoubleEpsilon + tolerance;
}

bool IsClearlyBelowOne(double x) noexcept {
  // The gap must exceed the margin, not equal it, so the two doubles just below one, 1 - 2^-53 and
  // 1 - 2^-52, both give false. So does a NaN.
  return x < 1.0 && std::fabs(x - 1.0) > std::max(std::fabs(x), 1.0) * kDoubleEpsilon;
}

Fixed128 RoundToInteger(RoundingMode mode, const Fixed128& max, const Fixed128& min,
                        const Fixed128& value, int32_t& status) noexcept {
  const bool negative = value.IsNegative();
  const bool hasFraction = value.Fraction() != 0;
  const Fixed128 one(int32_t{1});
  // Cut toward zero; what the cut removed, as a magnitude, decides the rest.
  const bool negativeWithFraction = negative && hasFraction;
  Fixed128 result = Fixed128::FromWords(value.Integer(), 0);
  if (negativeWithFraction) result += one;
  // For -1.25 the word stands for 0.75; the unsigned subtraction wraps to the word for 0.25, the
  // distance from the cut result -1.
  const uint64_t distance = negativeWithFraction ? 0 - value.Fraction() : value.Fraction();

  switch (mode) {
    case RoundingMode::NearestEven:
      // A tie moves only an odd result: -2.5 was cut to -2 and stays, -3.5 was cut to -3 and
      // becomes -4.
      if (distance > kHalf || (distance == kHalf && result.IsIntegerOdd())) {
        result = negative ? result - one : result + one;
      }
      break;
    case RoundingMode::TowardZero:
      break;
    case RoundingMode::TowardPlusInfinity:
      if (!negative && hasFraction) result += one;
      break;
    case RoundingMode::TowardMinusInfinity:
      if (negativeWithFraction) result -= one;
      break;
    default:
      Report(status, FixedStatus::UnknownUnitOrMode);
      break;
  }
  // Moving away from zero can pass the largest value and wrap; it can never land on zero.
  if (mode != RoundingMode::TowardZero && !result.IsZero() && result.IsNegative() != negative) {
    Report(status, FixedStatus::OutOfRange);
  }
  if (result > max || result < min) Report(status, FixedStatus::OutOfRange);
  return result;
}

int64_t WholeSeconds(const Fixed128& value) noexcept {
  const bool up = value.IsNegative() && value.Fraction() != 0;
  return up ? value.Integer() + 1 : value.Integer();
}

int64_t WholeSecondsRounded(const Fixed128& value) noexcept {
  const int64_t whole = WholeSeconds(value);
  // -2.9999999999999999 has a fraction word near 0, so the hair is looked for in the magnitude;
  // `whole` is -2 and the step makes it -3.
  const Fixed128 magnitude = value.IsNegative() ? value.Negate() : value;
  if (!IsAHairBelowOne(magnitude.Fraction())) return whole;
  // Through u64 so that the largest whole number wraps instead of overflowing.
  const auto step = static_cast<uint64_t>(value.IsNegative() ? -1 : 1);
  return static_cast<int64_t>(static_cast<uint64_t>(whole) + step);
}

double FractionRounded(const Fixed128& value) noexcept {
  return IsAHairBelowOne(value.Fraction()) ? 0.0 : FractionAsDouble(value.Fraction());
}

}  // namespace hv::util
