#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "path/PathToken.hpp"

namespace hv::orv {

/// The indices first to last, both included.
struct PathIndexRange {
  uint32_t first;
  uint32_t last;

  friend bool operator==(const PathIndexRange&, const PathIndexRange&) = default;
};

/// The index of an entity selector or an attribute, "[...]": a set of indices kept as ranges, so
/// that "[0..2147483647]" costs one range and not two thousand million numbers.
class tPathTokenIndexer : public iPathToken {
 public:
  /// Takes the items of the index in any order; empty ranges (first above last) stand for no
  /// index, overlapping and adjoining ones are joined.
  tPathTokenIndexer(vrk::iVrk* context, std::vector<PathIndexRange> items);

  /// Ascending, disjoint and apart: each range begins at least two above the end of the one
  /// before it.
  std::span<const PathIndexRange> GetRanges() const noexcept { return ranges_; }

  /// n when the index is exactly 0, 1, ..., n-1 (0 for the empty index), else nothing.
  std::optional<uint64_t> GetLeadingCount() const noexcept;

  /// Keeps the elements at the indices, in ascending order; indices past the end are dropped
  /// without error. An empty array becomes empty and untyped.
  void Eval(ValueArray& values) override;

 private:
  std::vector<PathIndexRange> ranges_;
};

}  // namespace hv::orv
