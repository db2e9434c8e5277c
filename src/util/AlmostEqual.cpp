#include "util/AlmostEqual.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace hv::orv {
namespace {

// The classes that decide equality before any arithmetic. A NaN's class ignores its sign.
enum class FpClass {
  SignallingNaN,
  QuietNaN,
  NegInf,
  NegNormal,
  NegSubnormal,
  NegZero,
  PosZero,
  PosSubnormal,
  PosNormal,
  PosInf
};

// From the bits, since this runs for every element that a conversion tests for its marker.
template <class F>
FpClass Classify(F x) noexcept {
  using Bits = std::conditional_t<sizeof(F) == 8, uint64_t, uint32_t>;
  constexpr int kMantissaBits = std::numeric_limits<F>::digits - 1;
  constexpr Bits kSign = Bits{1} << (sizeof(F) * 8 - 1);
  constexpr Bits kInfinity = std::bit_cast<Bits>(std::numeric_limits<F>::infinity());
  constexpr Bits kQuietBit = Bits{1} << (kMantissaBits - 1);
  constexpr Bits kSmallestNormal = Bits{1} << kMantissaBits;

  const Bits bits = std::bit_cast<Bits>(x);
  const Bits magnitude = bits & ~kSign;
  const bool negative = (bits & kSign) != 0;
  if (magnitude > kInfinity) {
    return (magnitude & kQuietBit) ? FpClass::QuietNaN : FpClass::SignallingNaN;
  }
  if (magnitude == kInfinity) return negative ? FpClass::NegInf : FpClass::PosInf;
  if (magnitude >= kSmallestNormal) return negative ? FpClass::NegNormal : FpClass::PosNormal;
  if (magnitude != 0) return negative ? FpClass::NegSubnormal : FpClass::PosSubnormal;
  return negative ? FpClass::NegZero : FpClass::PosZero;
}

template <class F>
bool AlmostEqualAs(F a, F b, F tiny) noexcept {
  const FpClass kind = Classify(a);
  if (kind != Classify(b)) return false;
  switch (kind) {
    case FpClass::NegNormal:
    case FpClass::NegSubnormal:
    case FpClass::PosSubnormal:
    case FpClass::PosNormal:
      break;
    default:
      return true;
  }
  if (a == b) return true;
  const F m = std::max(std::fabs(a), std::fabs(b));
  if (m <= tiny) return true;
  return m * std::numeric_limits<F>::epsilon() >= std::fabs(a - b);
}

}  // namespace

bool AlmostEqual(const double& a, const double& b) noexcept { return AlmostEqualAs(a, b, 1e-300); }

bool AlmostEqual(const float& a, const float& b) noexcept { return AlmostEqualAs(a, b, 1e-38f); }

}  // namespace hv::orv
