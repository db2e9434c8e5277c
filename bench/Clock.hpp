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

/// The medians of `work` and of its `reference` over `runs` runs each, taken in turn, so that a
/// change of the machine's load or clock while the figure is measured reaches both alike.
struct Medians {
  double work;
  double reference;
};

inline Medians MediansInTurn(int runs, const std::function<void()>& work,
                             const std::function<void()>& reference) {
  std::vector<double> workSeconds;
  std::vector<double> referenceSeconds;
  for (int run = 0; run < runs; ++run) {
    workSeconds.push_back(Seconds(work));
    referenceSeconds.push_back(Seconds(reference));
  }
  const auto median = [](std::vector<double>& seconds) {
    std::ranges::nth_element(seconds, seconds.begin() + seconds.size() / 2);
    return seconds[seconds.size() / 2];
  };
  return {median(workSeconds), median(referenceSeconds)};
}

}  // namespace bench
