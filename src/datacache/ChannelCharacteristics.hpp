#pragma once

#include <cstdint>
#include <limits>
#include <span>

namespace DataCache {

/// Which values of a range count.
enum class EvaluationMode : int32_t {
  Plain = 0,  ///< every value, NaN too
  /// Not NaN, not infinite, not the no-value, and, where flags are given, flag AND 15 is 15.
  Filtered = 3,
};

enum class Monotony : uint32_t {
  Neither = 0,
  Rising = 1,    ///< never falling
  Falling = 2,   ///< never rising
  Constant = 3,  ///< also with fewer than two values
};

/// Minimum, maximum, running mean and monotony of the values counted, in the order given; NaN
/// and Constant while none is counted. The rules are those of the bulks' own computation, so
/// that every kind of channel gives the same answer bit for bit: a comparison with NaN never
/// replaces a minimum or maximum, and any NaN makes the mean NaN.
class CharacteristicsScan {
 public:
  CharacteristicsScan(EvaluationMode mode, double noValue) noexcept;

  /// Counts `values`. `flags` holds one flag for each value, or is empty when flags are not
  /// checked; a plain scan ignores them.
  void Add(std::span<const double> values, std::span<const int16_t> flags) noexcept;

  double Minimum() const noexcept { return minimum_; }
  double Maximum() const noexcept { return maximum_; }
  double Mean() const noexcept { return mean_; }
  Monotony GetMonotony() const noexcept { return monotony_; }
  /// Whether a value of the range was skipped.
  bool SkippedAny() const noexcept { return skipped_; }

 private:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  void Count(double v) noexcept;

  bool filtered_;
  /// Only a finite no-value can equal a value that passed the finiteness test.
  bool testNoValue_;
  double noValue_;
  uint64_t counted_ = 0;
  double minimum_ = kNaN;
  double maximum_ = kNaN;
  double mean_ = kNaN;
  double previous_ = 0.0;
  Monotony monotony_ = Monotony::Constant;
  bool skipped_ = false;
};

}  // namespace DataCache
