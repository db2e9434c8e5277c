/*
 * Checks AlmostEqual for double and float with tables of operand pairs and the expected verdict.
 * The double table is run in both operand orders, so a comparison that is not symmetric fails; the
 * float table is run in one order.
 */
#include "util/AlmostEqual.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace hv::orv {
namespace {

template <class F>
struct Cases {
  F a;
  F b;
  bool equal;
};

TEST(AlmostEqual, DoublesOfOneClassWithinOneUnitInTheLastPlace) {
  using L = std::numeric_limits<double>;
  const double quiet = std::bit_cast<double>(uint64_t{0x7FFC000000000000});
  const double otherQuiet = -L::quiet_NaN();
  const double signalling = std::bit_cast<double>(uint64_t{0x7FF0000000000001});
  // Near 1.0 a distance of one epsilon passes and two fail. Far below, the ratio stops counting:
  // 1e-301 and 2e-301 are equal, though 1e-299 and 2e-299 are not. NaNs match within their kind,
  // quiet or signalling, whatever their other bits.
  const Cases<double> cases[] = {
      {quiet, otherQuiet, true},
      {quiet, signalling, false},
      {signalling, std::bit_cast<double>(uint64_t{0x7FF0000000000002}), true},
      {L::infinity(), L::infinity(), true},
      {L::infinity(), -L::infinity(), false},
      {0.0, -0.0, false},
      {-0.0, -0.0, true},
      {1.0, 1.0 + L::epsilon(), true},
      {1.0, 1.0 + 2 * L::epsilon(), false},
      {-1.0, -1.0 - L::epsilon(), true},
      {1.0, -1.0, false},
      {1e-301, 2e-301, true},
      {1e-299, 2e-299, false},
      {L::denorm_min(), 3 * L::denorm_min(), true},
      {L::denorm_min(), L::min(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AlmostEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(AlmostEqual(c.b, c.a), c.equal) << c.b << " " << c.a;
  }
}

TEST(AlmostEqual, FloatsUseTheSinglePrecisionBounds) {
  using L = std::numeric_limits<float>;
  // 1e-39f and 5e-39f lie below the smallest normal float, about 1.18e-38, and count as equal;
  // 2e-38f and 4e-38f lie above it and do not.
  const Cases<float> cases[] = {
      {1.111111e30f, 1.1111111e30f, true},
      {1.0f, 1.0f + L::epsilon(), true},
      {1.0f, 1.0f + 2 * L::epsilon(), false},
      {1e-39f, 5e-39f, true},
      {2e-38f, 4e-38f, false},
      {std::bit_cast<float>(uint32_t{0x7FE00000}), L::quiet_NaN(), true},
      {0.0f, -0.0f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(AlmostEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
}

}  // namespace
}  // namespace hv::orv
