#pragma once

// The store file that the reshaping writer changes, version by version: three value sequences,
// a large one of more than two chunks, a small one and one that the last step deletes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hv::orv::test {

inline constexpr std::size_t kBigValues = 300'000;

/// `count` values from `from` up.
inline std::vector<double> Ramp(std::size_t count, double from) {
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = from + static_cast<double>(i);
  return values;
}

/// The large sequence as the file's first version has it: with values that only a copy of their
/// bits gives back.
inline std::vector<double> FirstBig() {
  std::vector<double> values = Ramp(kBigValues, 0);
  values[0] = -0.0;
  values[1] = std::bit_cast<double>(uint64_t{0x7FF8000000000123});
  values[kBigValues - 1] = std::bit_cast<double>(uint64_t{0xFFF0000000000001});
  return values;
}
inline std::vector<double> FirstSmall() { return Ramp(10, 0.5); }
inline std::vector<double> FirstDoomed() { return Ramp(5, 1); }

// What each step of the writer leaves. The sequences are /#double_sequence[0], [1] and [2].
/// "rewrite": every value of the large and the small sequence changes.
inline std::vector<double> RewrittenBig() { return Ramp(kBigValues, 1e6); }
inline std::vector<double> RewrittenSmall() { return Ramp(10, 100); }
/// "append": the large sequence grows by two thirds, into a new chunk.
inline std::vector<double> AppendedBig() { return Ramp(kBigValues * 5 / 3, 1e6); }
/// "shrink": the large sequence keeps less than a chunk.
inline std::vector<double> ShrunkBig() { return Ramp(1000, 1e6); }
/// "delete": the third sequence is deleted.

}  // namespace hv::orv::test
