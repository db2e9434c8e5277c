/*
 * Builds indexers from empty, unsorted and overlapping ranges, then checks the ranges they keep,
 * as rendered by IndexText, and the leading count.
 */
#include "path/PathTokenIndexer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ChainText.hpp"

namespace hv::orv {
namespace {

struct Case {
  std::vector<PathIndexRange> items;
  std::string ranges;
  std::optional<uint64_t> leading;
};

TEST(PathTokenIndexer, KeepsTheIndicesAsDisjointSortedRanges) {
  // Both ends of a range are included. The leading count exists only if the indices are empty or
  // one range from 0: "[0-4]" gives 5, while the gap in "[0-1,3]" gives none. The full 32-bit
  // range counts 4294967296, hence the 64-bit type.
  const std::vector<Case> cases = {
      {{}, "[]", 0},
      {{{4, 2}}, "[]", 0},
      {{{0, 0}}, "[0]", 1},
      {{{0, 4}}, "[0-4]", 5},
      {{{1, 1}}, "[1]", std::nullopt},
      {{{3, 4}, {0, 2}}, "[0-4]", 5},  // adjoining ranges join
      {{{0, 1}, {3, 3}}, "[0-1,3]", std::nullopt},
      {{{5, 5}, {1, 1}, {5, 5}, {2, 3}}, "[1-3,5]", std::nullopt},
      {{{2, 9}, {4, 5}, {8, 12}, {0, 0}}, "[0,2-12]", std::nullopt},
      {{{0, 2147483647}}, "[0-2147483647]", 2147483648},
      {{{0, 0xFFFFFFFF}, {7, 0xFFFFFFFF}}, "[0-4294967295]", 4294967296},
  };
  for (const Case& c : cases) {
    const tPathTokenIndexer index(nullptr, c.items);
    EXPECT_EQ(test::IndexText(&index), c.ranges);
    EXPECT_EQ(index.GetLeadingCount(), c.leading) << c.ranges;
  }
}

}  // namespace
}  // namespace hv::orv
