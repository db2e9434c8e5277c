#pragma once

// Timing by median: every figure is the median of several runs, each of which may prepare its
// work outside the timed part.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

/// Seconds of one call of `work`.
inline double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The median over `runs` runs of the seconds that `timed` takes, each after an untimed
/// `prepare`.
inline double Median(int runs, const std::function<void()>& prepare,
                     const std::function<void()>& timed) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    prepare();
    seconds.push_back(Seconds(timed));
  }
  std::ranges::nth_element(seconds, seconds.begin() + seconds.size() / 2);
  return seconds[seconds.size() / 2];
}

inline double Median(int runs, const std::function<void()>& timed) {
  return Median(
      runs, [] {}, timed);
}

}  // namespace bench
