#include "util/Fixed128.hpp"

#include <bit>

namespace hv::util {

namespace {

constexpr int32_t kWordBits = 128;
constexpr int32_t kExponentOfSpecials = 0x7FF;
constexpr int32_t kMantissaBits = 52;
// Shifting the mantissa (with its leading bit) right by this less the exponent field gives
// |x| × 2^64: the bias 1023 plus the 52 mantissa bits, less the 64 fraction bits.
constexpr int32_t kMantissaToFixedShift = 1023 + kMantissaBits - 64;

Fixed128 Magnitude(const Fixed128& v) noexcept { return v.IsNegative() ? v.Negate() : v; }

}  // namespace

Fixed128 Fixed128::FromDouble(double x) noexcept {
  const auto bits = std::bit_cast<uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<int32_t>(bits >> kMantissaBits & kExponentOfSpecials);
  if (exponent == kExponentOfSpecials) return negative ? Min() : Max();
  const uint64_t mantissa = (bits & ((uint64_t{1} << kMantissaBits) - 1)) | uint64_t{1}
                                                                                << kMantissaBits;
  // The shift drops the bits below 2^-64 of the magnitude, so the value is cut toward zero.
  const Fixed128 magnitude = FromWords(0, mantissa).Shift(kMantissaToFixedShift - exponent, false);
  return negative ? magnitude.Negate() : magnitude;
}

Fixed128 Fixed128::FromDoubles(double a, double b) noexcept {
  return FromDouble(a) + FromDouble(b);
}

double Fixed128::ToDouble() const noexcept {
  const auto w = Magnitude(*this).Words();
  // Summed from the least significant word up, so the result is the same on every processor.
  const double magnitude = w[3] * 0x1p-64 + w[2] * 0x1p-32 + w[1] + w[0] * 0x1p32;
  return IsNegative() ? -magnitude : magnitude;
}

Fixed128 Fixed128::Shift(int32_t count, bool arithmetic) const noexcept {
  const UInt128 raw = Raw();
  if (count < 0) return count <= -kWordBits ? Fixed128() : FromRaw(raw << -count);
  const bool fillWithSign = arithmetic && IsNegative();
  if (count >= kWordBits) return fillWithSign ? FromRaw(~UInt128{0}) : Fixed128();
  if (fillWithSign) return FromRaw(static_cast<UInt128>(static_cast<Int128>(raw) >> count));
  return FromRaw(raw >> count);
}

Fixed128 Fixed128::MultiplyUnsigned(const Fixed128& a, const Fixed128& b) noexcept {
  const UInt128 aLow = a.fraction_, aHigh = static_cast<uint64_t>(a.integer_);
  const UInt128 bLow = b.fraction_, bHigh = static_cast<uint64_t>(b.integer_);
  // Bits 64 to 191 of the 256-bit product; what these sums carry beyond lies above bit 191.
  const UInt128 low = aLow * bLow;
  const UInt128 kept = (aHigh * bHigh << 64) + aHigh * bLow + aLow * bHigh + (low >> 64);
  const UInt128 roundingBit = low >> 63 & 1;
  return FromRaw(kept + roundingBit);
}

Fixed128 Fixed128::Multiply(const Fixed128& a, const Fixed128& b) noexcept {
  const Fixed128 product = MultiplyUnsigned(Magnitude(a), Magnitude(b));
  return a.IsNegative() != b.IsNegative() ? product.Negate() : product;
}

Fixed128 Fixed128::DivideUnsigned(const Fixed128& a, const Fixed128& b, Fixed128* remainder,
                                  int32_t& status) noexcept {
  if (b.IsZero()) {
    Report(status, FixedStatus::OutOfRange);
    if (remainder != nullptr) *remainder = a;
    return {};
  }
  if (a.IsZero()) {
    if (remainder != nullptr) *remainder = {};
    return {};
  }
  // floor(a × 2^64 / b) = (a / b) × 2^64 + floor((a % b) × 2^64 / b), and a % b < b keeps the
  // second term below 2^64. Its bits come from one native division when (a % b) × 2^64 fits,
  // else from restoring division one bit at a time.
  const UInt128 divisor = b.Raw();
  const UInt128 whole = a.Raw() / divisor;
  UInt128 rest = a.Raw() % divisor;
  UInt128 low = 0;
  if (rest >> 64 == 0) {
    low = (rest << 64) / divisor;
  } else {
    for (int32_t bit = 0; bit < 64; ++bit) {
      const bool carry = (rest >> 127) != 0;  // the shifted rest is then 2^128 + rest > divisor
      rest <<= 1;
      low <<= 1;
      if (carry || rest >= divisor) {
        rest -= divisor;
        low |= 1;
      }
    }
  }
  const Fixed128 quotient = FromRaw((whole << 64) + low);
  if (remainder != nullptr) *remainder = a - MultiplyUnsigned(quotient, b);
  return quotient;
}

Fixed128 Fixed128::Divide(const Fixed128& a, const Fixed128& b, Fixed128* remainder,
                          int32_t& status) noexcept {
  Fixed128 rest;
  Fixed128 quotient = DivideUnsigned(Magnitude(a), Magnitude(b), &rest, status);
  if (a.IsNegative() != b.IsNegative()) quotient = quotient.Negate();
  if (remainder != nullptr) *remainder = a.IsNegative() ? rest.Negate() : rest;
  return quotient;
}

}  // namespace hv::util
