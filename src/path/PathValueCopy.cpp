/*
 * Copies selected or whole runs of elements between value arrays for the path tokens.
 * GatherByIndex measures the selection, fills a new array run by run and swaps it in, which is why
 * source and destination may be the same array. CopyValuesAt fills part of an array that its
 * caller has already sized.
 */
#include "path/PathValueCopy.hpp"

#include <algorithm>
#include <cstddef>

#include "tfx/ThrowError.hpp"
#include "values/ElementType.hpp"
#include "values/ValueArray.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

/// The selected part of a range in an array of `count` elements: [first, end).
struct Run {
  int64_t first;
  int64_t end;
};

// The range must start below `count`, or the run would have a negative length. Over 5 elements,
// 2..9 becomes [2, 5); the 64-bit sum keeps the largest `last` from wrapping.
Run Clip(const PathIndexRange& range, int64_t count) noexcept {
  return {range.first, std::min<int64_t>(int64_t{range.last} + 1, count)};
}

// Strings and enumerations count as the same kind, so enumeration texts can be copied into an
// array typed as string.
bool SameElements(uint32_t a, uint32_t b) noexcept {
  const auto text = [](uint32_t t) {
    return t == static_cast<uint32_t>(ValueType::String) ||
           t == static_cast<uint32_t>(ValueType::Enum);
  };
  return a == b || (text(a) && text(b));
}

std::byte* At(void* block, int64_t index, uint32_t size) noexcept {
  return static_cast<std::byte*>(block) + index * size;
}

}  // namespace

void GatherByIndex(ValueArray& destination, const ValueArray& source,
                   std::span<const PathIndexRange> ranges) {
  const uint32_t type = source.GetType();
  const uint32_t size = ElementSize(type);
  if (size == 0) {
    destination.Clear();
    return;
  }
  const int64_t count = source.GetCount();
  // The ranges are ascending, so the first one that starts past the end ends the selection.
  const auto valid = std::ranges::find_if(
      ranges, [count](const PathIndexRange& r) { return int64_t{r.first} >= count; });
  const std::span<const PathIndexRange> selected(ranges.begin(), valid);
  int64_t total = 0;
  for (const PathIndexRange& range : selected) {
    const Run run = Clip(range, count);
    total += run.end - run.first;
  }
  // `total` cannot exceed `count`, since the ranges are disjoint.
  ValueArray gathered;
  ValueArray::WriteGuard write(gathered);
  void* block = write.Begin(type, static_cast<int32_t>(total));
  // A null block means failure only when something was selected; an empty selection needs no
  // memory.
  if (block == nullptr && total != 0) ThrowError(u"Out of memory", Status::OutOfMemory);
  int64_t at = 0;
  for (const PathIndexRange& range : selected) {
    const Run run = Clip(range, count);
    // For 0..1 and 3..9 over 5 elements, `total` is 4: elements 0 and 1 go to slot 0 onwards, 3
    // and 4 to slot 2 onwards.
    CopyElements(type, At(block, at, size), At(source.GetData(), run.first, size),
                 static_cast<int32_t>(run.end - run.first));
    at += run.end - run.first;
  }
  write.Commit(static_cast<int32_t>(at));
  destination.Swap(gathered);
}

void CopyValuesAt(ValueArray& destination, int32_t offset, const ValueArray& source) {
  const int32_t n = source.GetCount();
  // Must precede the type check, since an empty source may be untyped and would not match.
  if (n == 0) return;
  if (!SameElements(destination.GetType(), source.GetType()) || offset < 0 ||
      int64_t{offset} + n > destination.GetCount()) {
    ThrowError(u"Container is not of correct type", Status::ContainerTypeMismatch);
  }
  const uint32_t size = ElementSize(source.GetType());
  CopyElements(source.GetType(), At(destination.GetData(), offset, size), source.GetData(), n);
}

}  // namespace hv::orv
