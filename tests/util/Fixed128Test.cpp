/*
 * Checks Fixed128, a 128-bit fixed-point number made of a signed integer word and an unsigned
 * fraction word that counts units of 2^-64. The fraction adds to the integer below zero too, so
 * -1.5 is held as -2 and a half. W builds expected values straight from the two words, which keeps
 * them independent of the conversions and arithmetic under test. The tables cover conversion from
 * and to double, wrapping arithmetic, shifts, rounding, division, order and intervals.
 */
#include "util/Fixed128.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace hv::util {

// gtest finds this by the argument's namespace.
void PrintTo(const Fixed128& v, std::ostream* os) {
  *os << "{" << v.Integer() << ", 0x" << std::hex << v.Fraction() << std::dec << "}";
}

namespace {

// The top bit of the fraction word: 2^63 units of 2^-64, or 0.5. Shifted right by one it is 0.25.
constexpr uint64_t kHalf = uint64_t{1} << 63;

Fixed128 W(int64_t integer, uint64_t fraction) { return Fixed128::FromWords(integer, fraction); }

TEST(Fixed128, FromDoubleIsExactAndCutsTowardZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A finite value beyond the range is not clamped: its bits from 2^64 up are lost, and 2^63 lands
  // in the sign bit. Infinity and NaN go to the ends of the range, chosen by their sign.
  const struct {
    double x;
    Fixed128 expected;
  } cases[] = {
      {0.0, W(0, 0)},
      {-0.0, W(0, 0)},
      {1.5, W(1, kHalf)},
      {-1.5, W(-2, kHalf)},
      {0x1p-64, W(0, 1)},
      {-0x1p-64, W(-1, UINT64_MAX)},
      {0x1p-70, W(0, 0)},
      {-0x1.8p-64, W(-1, UINT64_MAX)},  // -1.5 units: cut to -1 unit, not floored to -2
      {0x1p50 + 0.25, W(int64_t{1} << 50, kHalf >> 1)},
      {0x1p63, W(INT64_MIN, 0)},      // high bits lost
      {0x1p64 + 0x1p12, W(4096, 0)},  // 2^64 lost
      {0x1.8p116, W(0, 0)},           // nothing left
      {inf, Fixed128::Max()},
      {-inf, Fixed128::Min()},
      {nan, Fixed128::Max()},
      {-nan, Fixed128::Min()},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed128::FromDouble(c.x), c.expected) << c.x;
}

TEST(Fixed128, FromDoublesAddsWithoutOverflowTest) {
  EXPECT_EQ(Fixed128::FromDoubles(-3.0, 0.25), W(-3, kHalf >> 1));
  EXPECT_EQ(Fixed128::FromDoubles(0x1p62, 0x1p62), W(INT64_MIN, 0));
}

TEST(Fixed128, ToDoubleGivesTheNearestDouble) {
  EXPECT_EQ(W(-1, kHalf).ToDouble(), -0.5);
  EXPECT_EQ(W(0, 1).ToDouble(), 0x1p-64);
  EXPECT_EQ(W(-1, UINT64_MAX).ToDouble(), -0x1p-64);
  EXPECT_EQ(Fixed128::Min().ToDouble(), -0x1p63);
  // Max is 2^63 - 2^-64, which a double cannot hold, so it rounds up to 2^63. FromDouble would
  // turn that into W(INT64_MIN, 0), so this value does not survive the trip back.
  EXPECT_EQ(Fixed128::Max().ToDouble(), 0x1p63);
  EXPECT_EQ(W(123456789, kHalf >> 2).ToDouble(), 123456789.125);
  // The trip back is exact for these because the lowest set bit of each is worth 2^-64 or more.
  for (const double x : {1.5, -1.5, 0x1.23456789abcdep-10, -7.25e12, 0.1}) {
    EXPECT_EQ(Fixed128::FromDouble(x).ToDouble(), x);
  }
}

TEST(Fixed128, WordsAndPredicates) {
  const Fixed128 v(0x89ABCDEFu, 0x01234567u, 0xDEADBEEFu, 0x00C0FFEEu);
  EXPECT_EQ(v.Integer(), static_cast<int64_t>(0x89ABCDEF01234567));
  EXPECT_EQ(v.Fraction(), 0xDEADBEEF00C0FFEEu);
  EXPECT_EQ(v.Words(), (std::array<uint32_t, 4>{0x89ABCDEF, 0x01234567, 0xDEADBEEF, 0x00C0FFEE}));
  EXPECT_TRUE(v.IsNegative());
  EXPECT_TRUE(v.IsIntegerOdd());
  EXPECT_FALSE(v.IsZero());
  EXPECT_TRUE(Fixed128().IsZero());
  EXPECT_FALSE(W(0, 1).IsZero());

  EXPECT_EQ(Fixed128(int32_t{-5}), W(-5, 0));
  EXPECT_EQ(Fixed128(uint32_t{0xFFFFFFFF}), W(0xFFFFFFFF, 0));
  EXPECT_EQ(Fixed128(uint64_t{1} << 63), W(INT64_MIN, 0));

  EXPECT_FALSE(W(7, 0).DiffersFrom(7));
  EXPECT_TRUE(W(7, 1).DiffersFrom(7));
  EXPECT_TRUE(W(7, 0).DiffersFrom(-7));
}

TEST(Fixed128, ArithmeticCarriesBetweenTheWordsAndWraps) {
  EXPECT_EQ(W(1, UINT64_MAX) + W(0, 1), W(2, 0));
  EXPECT_EQ(W(2, 0) - W(0, 1), W(1, UINT64_MAX));
  EXPECT_EQ(Fixed128::Max() + W(0, 1), Fixed128::Min());
  // 3 - 0.25 is 2.75: the integer word lends one and the fraction holds three quarters.
  EXPECT_EQ(Fixed128::IntegerMinus(3, W(0, kHalf >> 1)), W(2, 3 * (kHalf >> 1)));
  EXPECT_EQ(W(0, 1).Negate(), W(-1, UINT64_MAX));
  EXPECT_EQ(W(5, 0).Negate(), W(-5, 0));
  // Min has no positive counterpart, so negating it wraps back to Min.
  EXPECT_EQ(Fixed128::Min().Negate(), Fixed128::Min());
  EXPECT_EQ(~W(0, 0), W(-1, UINT64_MAX));
  EXPECT_EQ(W(0x0F, 0xF0) & W(0x3C, 0x3C), W(0x0C, 0x30));
  Fixed128 v = W(1, 0);
  v += W(0, kHalf);
  v -= W(3, 0);
  EXPECT_EQ(v, W(-2, kHalf));
}

TEST(Fixed128, Shift) {
  const Fixed128 one = W(1, 0);
  const Fixed128 minusOne = W(-1, 0);
  const Fixed128 allOnes = W(-1, UINT64_MAX);
  // A positive count shifts right and a negative one left. From 128 bits on nothing of the value
  // remains: zeros, or copies of the sign in an arithmetic right shift. The least int32_t is a
  // case of its own because its negation does not fit an int32_t.
  const struct {
    Fixed128 value;
    int32_t count;
    bool arithmetic;
    Fixed128 expected;
  } cases[] = {
      {one, 1, true, W(0, kHalf)},
      {one, -1, true, W(2, 0)},
      {W(0, 1), -64, false, one},
      {one, 64, false, W(0, 1)},
      {minusOne, 1, true, W(-1, kHalf)},
      {minusOne, 1, false, W(INT64_MAX, kHalf)},
      {minusOne, 127, true, allOnes},
      {minusOne, 128, true, allOnes},
      {minusOne, 500, true, allOnes},
      {minusOne, 128, false, W(0, 0)},
      {one, 128, true, W(0, 0)},
      {minusOne, -127, false, W(0, 0)},
      {W(0, 1), -127, false, W(INT64_MIN, 0)},
      {allOnes, -128, true, W(0, 0)},
      {allOnes, std::numeric_limits<int32_t>::min(), true, W(0, 0)},
      {one, 0, true, one},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.Shift(c.count, c.arithmetic), c.expected)
        << c.count << (c.arithmetic ? " arithmetic" : " logical");
  }
  // The operator takes the count modulo 128 and shifts right with the sign.
  EXPECT_EQ(minusOne >> 129, W(-1, kHalf));
  // -1 modulo 128 is 127, so this shifts right by 127 and not left by one.
  EXPECT_EQ(minusOne >> -1, allOnes);
  Fixed128 v = W(6, 0);
  v >>= 2;
  EXPECT_EQ(v, W(1, kHalf));
}

TEST(Fixed128, MultiplyRoundsHalfUpAtTheLastBit) {
  const Fixed128 oneAndHalf = W(1, kHalf);
  // The rounding rows count in units of 2^-64: 3 units times 0.5 is 1.5 units and gives 2, and 1
  // unit times just under 0.5 gives 0.
  const struct {
    Fixed128 a, b, expected;
  } cases[] = {
      {oneAndHalf, oneAndHalf, W(2, kHalf >> 1)},
      {oneAndHalf.Negate(), oneAndHalf, W(2, kHalf >> 1).Negate()},
      {oneAndHalf.Negate(), oneAndHalf.Negate(), W(2, kHalf >> 1)},
      {W(0, 1), W(0, kHalf), W(0, 1)},             // half a unit rounds up
      {W(0, 1), W(0, kHalf - 1), W(0, 0)},         // less than half rounds down
      {W(0, 3), W(0, kHalf), W(0, 2)},             // 1.5 units: up, not to even
      {W(int64_t{1} << 62, 0), W(4, 0), W(0, 0)},  // the bits above 2^63 are dropped
      {W(-7, 0), W(1000, 0), W(-7000, 0)},
      {W(0x123456789, 0xABCDEF), W(0, 0), W(0, 0)},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed128::Multiply(c.a, c.b), c.expected);
  // The unsigned form takes the raw words: -1 is 2^64 - 2^-64 there.
  EXPECT_EQ(Fixed128::MultiplyUnsigned(W(-1, 0), W(0, kHalf)), W(INT64_MAX, kHalf));
}

TEST(Fixed128, DivideGivesTheFloorOfTheMagnitudes) {
  const Fixed128 third = W(0, 0x5555555555555555);
  // The sign is applied after the magnitudes are divided, so -1 / 3 is the negated third and not
  // the next unit below it. The remainder takes the sign of the dividend: three times the third
  // falls one unit short of 1, and that unit is negative only where a is.
  const struct {
    Fixed128 a, b, quotient, remainder;
  } cases[] = {
      {W(1, 0), W(3, 0), third, W(0, 1)},
      {W(-1, 0), W(3, 0), third.Negate(), W(0, 1).Negate()},
      {W(1, 0), W(-3, 0), third.Negate(), W(0, 1)},
      {W(3, 0), W(2, 0), W(1, kHalf), W(0, 0)},
      {W(-3, 0), W(-2, 0), W(1, kHalf), W(0, 0)},
      {W(0, 0), W(7, 0), W(0, 0), W(0, 0)},
      {W(10, 0), W(0, kHalf), W(20, 0), W(0, 0)},
  };
  for (const auto& c : cases) {
    Fixed128 remainder = W(99, 99);
    int32_t status = 0;
    EXPECT_EQ(Fixed128::Divide(c.a, c.b, &remainder, status), c.quotient);
    EXPECT_EQ(remainder, c.remainder);
    EXPECT_EQ(status, 0);
  }
}

// The raw quotient q of a by b is floor(a × 2^64 / b) exactly when a × 2^64 - q × b lies in
// [0, b); that difference is exact modulo 2^128, also where q itself wraps. For b <= 2^127 a
// quotient one off either way falls outside.
TEST(Fixed128, DivideUnsignedIsTheExactFloorForWideOperands) {
  // Each value also serves as a divisor, so a value added here must not be zero or, as raw bits,
  // above 2^127.
  const std::vector<Fixed128> values = {
      W(0, 1),
      W(0, 3),
      W(1, 0),
      W(3, 0),
      W(0x7FFFFFFF, 0xFFFFFFFFFFFFFFFF),
      W(0x40000000'00000001, 0x0000000200000003),
      W(0x7FFFFFFF'FFFFFFFF, 0xFFFFFFFF'FFFFFFFF),
      W(0x12345678'9ABCDEF0, 0x0FEDCBA9'87654321),
      W(0x00000001'00000000, 0x00000000'00000001),
      W(0, 0xFFFFFFFF'FFFFFFFF),
  };
  for (const Fixed128& a : values) {
    for (const Fixed128& b : values) {
      const Fixed128 q = Fixed128::DivideUnsigned(a, b);
      // For a = 1 and b = 3, a.Raw() << 64 is 2^128 and wraps to 0, while q * b is (2^64 - 1) *
      // 2^64. The difference wraps to 2^64, which is below the raw divisor 3 * 2^64.
      const UInt128 rest = (a.Raw() << 64) - q.Raw() * b.Raw();
      EXPECT_LT(rest, b.Raw()) << "quotient " << testing::PrintToString(q);
    }
  }
}

// Divisors of 2^127 and above, where the running rest outgrows 128 bits during the division.
TEST(Fixed128, DivideUnsignedByTheWidestDivisors) {
  // In the first row the raw dividend 2^128 - 1 is (2^64 - 1) * (2^64 + 1), so the raw quotient is
  // 2^64 + 1: an integer of 1 and one unit.
  const struct {
    Fixed128 a, b, quotient;
  } cases[] = {
      {W(-1, UINT64_MAX), W(-1, 0), W(1, 1)},
      {W(-1, 0), W(INT64_MIN, 1), W(1, 0xFFFFFFFFFFFFFFFD)},
      {W(INT64_MIN, 0x3039), W(-1, 0xFFFFFFFFFFFFFFFD), W(0, kHalf)},
      {W(static_cast<int64_t>(0xFEDCBA9876543210), 0xFEDCBA9876543210),
       W(INT64_MIN, 0xFFFFFFFFFFFFFFFF), W(1, 0xFDB97530ECA8641E)},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed128::DivideUnsigned(c.a, c.b), c.quotient);
}

TEST(Fixed128, DivideByZeroIsRefused) {
  Fixed128 remainder;
  int32_t status = 0;
  // A zero divisor gives the quotient 0, hands the dividend back as the remainder and turns a
  // status of 0 into OutOfRange.
  EXPECT_EQ(Fixed128::Divide(W(-5, 7), W(0, 0), &remainder, status), W(0, 0));
  EXPECT_EQ(remainder, W(-5, 7));
  EXPECT_EQ(status, static_cast<int32_t>(FixedStatus::OutOfRange));

  status = -7;  // an earlier failure stays
  EXPECT_EQ(Fixed128::DivideUnsigned(W(1, 0), W(0, 0), nullptr, status), W(0, 0));
  EXPECT_EQ(status, -7);
}

TEST(Fixed128, OrderIsSignedByIntegerThenUnsignedByFraction) {
  // Must stay strictly ascending and free of duplicates, as the loops take the positions for the
  // expected order. W(-2, kHalf) is -1.5 and so follows -2.
  const std::vector<Fixed128> ascending = {
      Fixed128::Min(), W(-2, 0),    W(-2, kHalf), W(-1, UINT64_MAX), W(0, 0),
      W(0, 1),         W(0, kHalf), W(1, 0),      Fixed128::Max(),
  };
  for (size_t i = 0; i < ascending.size(); ++i) {
    for (size_t j = 0; j < ascending.size(); ++j) {
      const Fixed128& a = ascending[i];
      const Fixed128& b = ascending[j];
      EXPECT_EQ(a < b, i < j) << i << " " << j;
      EXPECT_EQ(a <= b, i <= j) << i << " " << j;
      EXPECT_EQ(a == b, i == j) << i << " " << j;
      EXPECT_EQ(a != b, i != j) << i << " " << j;
    }
  }
  EXPECT_TRUE(Fixed128::UnsignedGreaterEqual(W(-1, 0), W(INT64_MAX, 0)));
  EXPECT_FALSE(Fixed128::UnsignedGreaterEqual(W(0, 1), W(0, 2)));
  EXPECT_TRUE(Fixed128::UnsignedGreaterEqual(W(0, 2), W(0, 2)));
}

TEST(Fixed128, IntervalTests) {
  // Each interval is given by its low and high end. Contains asks whether the first lies within
  // the second, ends included. W(1, 1) is one unit past 1, the smallest gap there is.
  const Fixed128 n0 = W(0, 0), n1 = W(1, 0), n2 = W(2, 0), n3 = W(3, 0);
  EXPECT_TRUE(Fixed128::Overlaps(n0, n1, n1, n2));  // touching ends share a point
  EXPECT_FALSE(Fixed128::Overlaps(n0, n1, W(1, 1), n2));
  EXPECT_FALSE(Fixed128::Overlaps(n2, n3, n0, n1));
  EXPECT_TRUE(Fixed128::Overlaps(n0, n3, n1, n2));
  EXPECT_TRUE(Fixed128::Contains(n1, n2, n0, n3));
  EXPECT_TRUE(Fixed128::Contains(n1, n2, n1, n2));
  EXPECT_FALSE(Fixed128::Contains(n0, n2, n1, n3));
  EXPECT_FALSE(Fixed128::Contains(n1, n3, n0, n2));
}

}  // namespace
}  // namespace hv::util
