/*
 * Gathers minimum, maximum, running mean and monotony over a range that may arrive in several
 * pieces. Add decides which values count and hands each to Count, whose state carries over between
 * calls, so the pieces must come in channel order for the monotony to be right.
 */
#include "datacache/ChannelCharacteristics.hpp"

#include <cmath>

#include "orv/ValueType.hpp"
#include "util/AlmostEqual.hpp"

namespace DataCache {

CharacteristicsScan::CharacteristicsScan(EvaluationMode mode, double noValue) noexcept
    : filtered_(mode == EvaluationMode::Filtered),
      testNoValue_(std::isfinite(noValue)),
      noValue_(noValue) {}

void CharacteristicsScan::Add(std::span<const double> values,
                              std::span<const int16_t> flags) noexcept {
  if (!filtered_) {
    for (const double v : values) Count(v);
    return;
  }
  const bool withFlags = !flags.empty();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = values[i];
    if (!std::isfinite(v) || (testNoValue_ && hv::orv::AlmostEqual(v, noValue_)) ||
        (withFlags && (flags[i] & hv::orv::kFlagValid) != hv::orv::kFlagValid)) {
      skipped_ = true;
      continue;
    }
    Count(v);
  }
}

void CharacteristicsScan::Count(double v) noexcept {
  if (counted_++ == 0) {
    minimum_ = maximum_ = mean_ = v;
  } else {
    if (minimum_ > v) minimum_ = v;
    if (v > maximum_) maximum_ = v;
    // Values 2, 4 and 9 give the means 2, 3 and 5, the last as 3 + (9 - 3) / 3.
    mean_ += (v - mean_) / static_cast<double>(counted_);
    switch (monotony_) {
      case Monotony::Constant:
        if (v > previous_) {
          monotony_ = Monotony::Rising;
        } else if (v < previous_) {
          monotony_ = Monotony::Falling;
        }
        break;
      case Monotony::Rising:
        // Negated so that a NaN, for which the comparison is false, gives Neither; a NaN met while
        // still Constant changes nothing.
        if (!(v >= previous_)) monotony_ = Monotony::Neither;
        break;
      case Monotony::Falling:
        if (!(v <= previous_)) monotony_ = Monotony::Neither;
        break;
      case Monotony::Neither:
        break;
    }
  }
  previous_ = v;
}

}  // namespace DataCache
