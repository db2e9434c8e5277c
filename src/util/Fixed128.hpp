#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace hv::util {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

/// What the fixed-point operations report in a status word. They never throw: a code is stored
/// only over a status that is not already negative, so the first failure of a sequence stays.
enum class FixedStatus : int32_t {
  OutOfRange = -50175,
  UnknownUnitOrMode = -50003,
};

inline void Report(int32_t& status, FixedStatus code) noexcept {
  if (status >= 0) status = static_cast<int32_t>(code);
}

/// The status word of a caller that does not ask for one: fresh for every call.
inline int32_t& IgnoredStatus() noexcept {
  thread_local int32_t status;
  status = 0;
  return status;
}

/// A signed number with 64 integer and 64 fraction bits: the two's-complement 128-bit integer
/// integer × 2^64 + fraction, divided by 2^64. The fraction word comes first in memory, because
/// the timestamp that is made of one crosses the C interface as { fraction, seconds }.
///
/// Additions, subtractions, shifts and multiplications wrap silently; only division by zero and
/// the unit and rounding operations (TimeUnit.hpp, Rounding.hpp) report a failure.
class Fixed128 {
 public:
  constexpr Fixed128() noexcept = default;
  constexpr Fixed128(uint32_t w3, uint32_t w2, uint32_t w1, uint32_t w0) noexcept
      : fraction_(uint64_t{w1} << 32 | w0),
        integer_(static_cast<int64_t>(uint64_t{w3} << 32 | w2)) {}
  constexpr explicit Fixed128(int32_t integer) noexcept : integer_(integer) {}
  constexpr explicit Fixed128(uint32_t integer) noexcept : integer_(integer) {}
  /// The integer word takes the bits of `integer`: 2^63 and above become negative.
  constexpr explicit Fixed128(uint64_t integer) noexcept
      : integer_(static_cast<int64_t>(integer)) {}

  static constexpr Fixed128 FromWords(int64_t integer, uint64_t fraction) noexcept {
    Fixed128 v;
    v.integer_ = integer;
    v.fraction_ = fraction;
    return v;
  }
  static constexpr Fixed128 Min() noexcept { return FromWords(INT64_MIN, 0); }
  static constexpr Fixed128 Max() noexcept { return FromWords(INT64_MAX, UINT64_MAX); }

  /// The exact value of `x` with the bits below 2^-64 cut toward zero. Magnitudes of 2^63 and
  /// above lose their high bits (from 2^116 on nothing is left); an infinity or NaN gives `Min`
  /// or `Max` by its sign bit.
  static Fixed128 FromDouble(double x) noexcept;
  /// `FromDouble (a) + FromDouble (b)`, wrapping.
  static Fixed128 FromDoubles(double a, double b) noexcept;
  /// The value as the nearest double, summed from the least significant 32-bit word up.
  double ToDouble() const noexcept;

  constexpr int64_t Integer() const noexcept { return integer_; }
  constexpr uint64_t Fraction() const noexcept { return fraction_; }
  /// The four 32-bit words, most significant first.
  constexpr std::array<uint32_t, 4> Words() const noexcept {
    const auto integer = static_cast<uint64_t>(integer_);
    return {static_cast<uint32_t>(integer >> 32), static_cast<uint32_t>(integer),
            static_cast<uint32_t>(fraction_ >> 32), static_cast<uint32_t>(fraction_)};
  }
  constexpr bool IsNegative() const noexcept { return integer_ < 0; }
  constexpr bool IsZero() const noexcept { return integer_ == 0 && fraction_ == 0; }
  constexpr bool IsIntegerOdd() const noexcept { return (integer_ & 1) != 0; }
  /// Whether the value is anything but the whole number `n`.
  constexpr bool DiffersFrom(int64_t n) const noexcept { return integer_ != n || fraction_ != 0; }

  constexpr Fixed128& operator+=(const Fixed128& b) noexcept { return *this = *this + b; }
  constexpr Fixed128& operator-=(const Fixed128& b) noexcept { return *this = *this - b; }
  friend constexpr Fixed128 operator+(const Fixed128& a, const Fixed128& b) noexcept {
    return FromRaw(a.Raw() + b.Raw());
  }
  friend constexpr Fixed128 operator-(const Fixed128& a, const Fixed128& b) noexcept {
    return FromRaw(a.Raw() - b.Raw());
  }
  /// n × 2^64 - v: the whole number `n` minus `v`.
  static constexpr Fixed128 IntegerMinus(int64_t n, const Fixed128& v) noexcept {
    return FromWords(n, 0) - v;
  }
  constexpr Fixed128 Negate() const noexcept { return FromRaw(~Raw() + 1); }
  constexpr Fixed128 operator-() const noexcept { return Negate(); }
  constexpr Fixed128 operator~() const noexcept { return FromRaw(~Raw()); }
  friend constexpr Fixed128 operator&(const Fixed128& a, const Fixed128& b) noexcept {
    return FromRaw(a.Raw() & b.Raw());
  }

  /// A positive count shifts right, a negative one left. A right shift fills with the sign when
  /// `arithmetic` is set, else with zeros; shifts of 128 or more leave only the fill.
  Fixed128 Shift(int32_t count, bool arithmetic) const noexcept;
  /// An arithmetic right shift by the count modulo 128.
  Fixed128 operator>>(int32_t count) const noexcept { return Shift(count & 127, true); }
  Fixed128& operator>>=(int32_t count) noexcept { return *this = *this >> count; }

  /// The product of the raw values scaled by 2^-64, rounded half up at 2^-64; the bits above
  /// the 128 kept ones are dropped. The signed form works on the magnitudes.
  static Fixed128 MultiplyUnsigned(const Fixed128& a, const Fixed128& b) noexcept;
  static Fixed128 Multiply(const Fixed128& a, const Fixed128& b) noexcept;

  /// floor(a × 2^64 / b) on the raw values, kept to 128 bits; with `remainder`, also
  /// a - Multiply (quotient, b). The signed form divides the magnitudes; the quotient is negative
  /// when the signs differ, the remainder when `a` is. Dividing by zero has no result: it reports
  /// OutOfRange and gives quotient 0 and remainder `a`, so that a = q × b + r still holds.
  static Fixed128 DivideUnsigned(const Fixed128& a, const Fixed128& b,
                                 Fixed128* remainder = nullptr,
                                 int32_t& status = IgnoredStatus()) noexcept;
  static Fixed128 Divide(const Fixed128& a, const Fixed128& b, Fixed128* remainder = nullptr,
                         int32_t& status = IgnoredStatus()) noexcept;

  friend constexpr bool operator==(const Fixed128&, const Fixed128&) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(const Fixed128& a, const Fixed128& b) noexcept {
    if (a.integer_ != b.integer_) return a.integer_ <=> b.integer_;
    return a.fraction_ <=> b.fraction_;
  }
  /// Both words compared as one unsigned 128-bit number.
  static constexpr bool UnsignedGreaterEqual(const Fixed128& a, const Fixed128& b) noexcept {
    return a.Raw() >= b.Raw();
  }
  /// Whether [a, b] and [c, d] share a point.
  static constexpr bool Overlaps(const Fixed128& a, const Fixed128& b, const Fixed128& c,
                                 const Fixed128& d) noexcept {
    return !(a > d) && !(b < c);
  }
  /// Whether [a, b] lies within [c, d].
  static constexpr bool Contains(const Fixed128& a, const Fixed128& b, const Fixed128& c,
                                 const Fixed128& d) noexcept {
    return a >= c && b <= d;
  }

  constexpr UInt128 Raw() const noexcept {
    return static_cast<UInt128>(static_cast<uint64_t>(integer_)) << 64 | fraction_;
  }
  static constexpr Fixed128 FromRaw(UInt128 raw) noexcept {
    return FromWords(static_cast<int64_t>(static_cast<uint64_t>(raw >> 64)),
                     static_cast<uint64_t>(raw));
  }

 private:
  uint64_t fraction_ = 0;
  int64_t integer_ = 0;
};

}  // namespace hv::util
