/*
 * Brings the items of an index into one normal form at construction and applies them to arrays
 * through GatherByIndex. Both GetLeadingCount and the gathering depend on that form, so the ranges
 * must not change afterwards.
 */
#include "path/PathTokenIndexer.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "path/PathValueCopy.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

tPathTokenIndexer::tPathTokenIndexer(vrk::iVrk* context, std::vector<PathIndexRange> items)
    : iPathToken(context), ranges_(std::move(items)) {
  std::erase_if(ranges_, [](const PathIndexRange& r) { return r.first > r.last; });
  std::sort(ranges_.begin(), ranges_.end(),
            [](const PathIndexRange& a, const PathIndexRange& b) { return a.first < b.first; });
  if (ranges_.empty()) return;
  // Join in place: `kept` is the last of the ranges already joined.
  auto kept = ranges_.begin();
  for (auto r = std::next(kept); r != ranges_.end(); ++r) {
    // The 64-bit sum keeps an end of 4294967295 from wrapping to 0. 0..2 and 3..5 join to 0..5,
    // while 0..2 and 4..5 stay apart.
    if (uint64_t{r->first} <= uint64_t{kept->last} + 1) {
      kept->last = std::max(kept->last, r->last);
    } else {
      *++kept = *r;
    }
  }
  ranges_.erase(std::next(kept), ranges_.end());
}

std::optional<uint64_t> tPathTokenIndexer::GetLeadingCount() const noexcept {
  if (ranges_.empty()) return 0;
  // Joining has left no second range that could continue the first, so this single test is enough.
  if (ranges_.size() == 1 && ranges_.front().first == 0) return uint64_t{ranges_.front().last} + 1;
  return std::nullopt;
}

void tPathTokenIndexer::Eval(ValueArray& values) {
  if (values.IsEmpty()) {
    values.Clear();
    return;
  }
  GatherByIndex(values, values, ranges_);
}

}  // namespace hv::orv
