/*
 * Holds a column as a typed vector, a length and an unset mask, with an optional source to read
 * the values from. While the column is external the vector is empty but keeps its element type,
 * and reads go to the source. Edits change vector, mask and length together and raise `changed_`,
 * which stops `DropToSource` from throwing edited values away. `Capture` before a change and
 * `Restore` after it form the undo pair.
 */
#include "datacache/ValueColumn.hpp"

#include <algorithm>
#include <utility>

#include "datacache/Conversion.hpp"
#include "orv/ValueType.hpp"

namespace DataCache {

ValueColumn::ValueColumn(cValTypDa type, bool gapsAreValidFlags)
    : type_(type), gapsAreValidFlags_(gapsAreValidFlags), values_(MakeValues(type)) {}

cErrCodeDa ValueColumn::Read(uint64_t first, uint64_t count, void* dst, cValTypDa dstType,
                             const ToConvertDa& converter, uint64_t blockSize) const {
  // A run of zero values asks only whether the type pair is supported, so an unsupported pair is
  // refused before the source is read or `dst` is written.
  if (ConvertRun(converter, dst, dstType, dst, type_, 0) != Err::Ok) return Err::PairNotSupported;
  cErrCodeDa status = Err::Ok;
  if (loaded_) {
    status = std::visit(
        [&](const auto& v) {
          return ConvertRun(converter, dst, dstType, v.data() + first, type_, count);
        },
        values_);
  } else if (dstType == type_) {
    // Straight into the caller's buffer: no copy stays behind.
    status = source_->ReadValues(first, count, dst, type_);
    if (status != Err::Ok) return status;
  } else {
    status = std::visit(
        [&](const auto& v) -> cErrCodeDa {
          using T = typename std::decay_t<decltype(v)>::value_type;
          const std::size_t dstSize = ElementSize(dstType);
          // A block size of 0 counts as 1, as an empty block would never advance the loop. Ten
          // values with a block size of 4 are read as 4, 4 and 2.
          std::vector<T> block(std::min(std::max<uint64_t>(blockSize, 1), count));
          cErrCodeDa result = Err::Ok;
          for (uint64_t done = 0; done < count;) {
            const uint64_t n = std::min<uint64_t>(block.size(), count - done);
            const cErrCodeDa read = source_->ReadValues(first + done, n, block.data(), type_);
            if (read != Err::Ok) return read;
            const cErrCodeDa converted =
                ConvertRun(converter, static_cast<char*>(dst) + done * dstSize, dstType,
                           block.data(), type_, n);
            // A conversion failure is remembered while the remaining blocks are still converted; a
            // failed read ends the loop at once.
            if (converted != Err::Ok) result = converted;
            done += n;
          }
          return result;
        },
        values_);
    // OutOfRange still leaves a filled buffer, so the unset markers are written before it is
    // returned.
    if (status != Err::Ok && status != Err::OutOfRange) return status;
  }
  // Runs last, because the values stored at unset positions were converted like the others and
  // must be overwritten. The mask counts from the column's start, `dst` from `first`.
  mask_.ForEachUnset(first, count, [&](uint64_t position) {
    PutNoValue(converter, dst, dstType, position - first);
  });
  return status;
}

void ValueColumn::ResizeValues(uint64_t length) {
  std::visit(
      [&](auto& v) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        const std::size_t old = v.size();
        v.resize(length);
        // Text, times and references cannot be cast from a flag number, so the fill is compiled
        // for arithmetic types only.
        if constexpr (std::is_arithmetic_v<T>) {
          if (gapsAreValidFlags_ && length > old) {
            std::fill(v.begin() + static_cast<std::ptrdiff_t>(old), v.end(),
                      static_cast<T>(hv::orv::kFlagValid));
          }
        }
      },
      values_);
}

void ValueColumn::Put(uint64_t first, Values&& run) {
  const uint64_t n = SizeOf(run);
  const uint64_t end = first + n;
  const uint64_t old = length_;
  // Also taken when the run is longer than the column. No old position survives, so the mask can
  // be emptied rather than edited.
  if (first == 0 && n >= old) {
    // The whole column anew: the run becomes it, without a second copy.
    std::swap(values_, run);
    mask_.Clear();
    length_ = n;
    changed_ = true;
    return;
  }
  if (end > old) {
    // Only a gap before `first` is unset: an append keeps a mask that has no bits.
    mask_.Resize(old, end, true);
    try {
      // With length 3 and two values put at 5, the column grows to 7 and positions 3 and 4 become
      // unset.
      if (first > old && !gapsAreValidFlags_) mask_.Unset(old, first - old, end);
      ResizeValues(end);
    } catch (...) {
      // The mask was grown before the values, so it is cut back to match the old length if either
      // step above throws.
      mask_.Resize(end, old, true);
      throw;
    }
    length_ = end;
  }
  std::visit(
      [&](auto& v) {
        using V = std::decay_t<decltype(v)>;
        auto& in = std::get<V>(run);
        for (uint64_t i = 0; i < n; ++i) {
          if constexpr (std::is_same_v<typename V::value_type, String>) {
            // Swapping strings allocates nothing, so no exception can leave the run half written.
            v[first + i].swap(in[i]);
          } else {
            v[first + i] = in[i];
          }
        }
      },
      values_);
  mask_.Set(first, n);
  changed_ = true;
}

void ValueColumn::Resize(uint64_t length) {
  const uint64_t old = length_;
  if (length == old) return;
  // New positions are set only where gaps are filled with valid flags; elsewhere they are unset.
  mask_.Resize(old, length, gapsAreValidFlags_);
  try {
    ResizeValues(length);
  } catch (...) {
    mask_.Resize(length, old, true);
    throw;
  }
  length_ = length;
  changed_ = true;
}

void ValueColumn::Unset(uint64_t first, uint64_t count) {
  mask_.Unset(first, count, length_);
  changed_ = true;
}

// Closes the holes in place, in one pass: dropping positions 1 and 3 of five references keeps 0, 2
// and 4 and leaves length 3. The positions must be ascending, free of duplicates and within the
// column, or the matching falls behind.
void ValueColumn::EraseRefs(const std::vector<uint64_t>& positions) {
  if (positions.empty()) return;
  auto& refs = std::get<Run<ToInstDa*>>(values_);
  std::size_t next = 0;
  std::size_t to = positions.front();
  for (std::size_t from = positions.front(); from < refs.size(); ++from) {
    if (next < positions.size() && positions[next] == from) {
      ++next;
      continue;
    }
    refs[to++] = refs[from];
  }
  refs.resize(to);
  length_ = to;
  changed_ = true;
}

void ValueColumn::InsertRefs(const std::vector<uint64_t>& positions,
                             const std::vector<ToInstDa*>& refs) {
  if (positions.empty()) return;
  auto& column = std::get<Run<ToInstDa*>>(values_);
  std::vector<ToInstDa*> merged;
  merged.reserve(column.size() + refs.size());
  std::size_t next = 0;
  std::size_t from = 0;
  while (merged.size() < column.size() + refs.size()) {
    // `merged.size()` is the position about to be filled, which is why positions count as after
    // the insertion. Putting b and d back at 1 and 3 in a, c, e gives a, b, c, d, e.
    if (next < positions.size() && positions[next] == merged.size()) {
      merged.push_back(refs[next++]);
    } else {
      merged.push_back(column[from++]);
    }
  }
  column.swap(merged);
  length_ = column.size();
  changed_ = true;
}

ColumnImage ValueColumn::Capture(uint64_t first, uint64_t end) const {
  ColumnImage image;
  image.oldLength = length_;
  // Both ends are cut to the present length. For a column of 4 and a change of [2, 6), the values
  // at 2 and 3 are kept; the rest did not exist, and `oldLength` is enough to remove it.
  image.first = std::min(first, length_);
  const uint64_t last = std::min(end, length_);
  image.values = std::visit(
      [&](const auto& v) -> Values {
        using V = std::decay_t<decltype(v)>;
        const auto begin = v.begin() + static_cast<std::ptrdiff_t>(image.first);
        return V(begin, begin + static_cast<std::ptrdiff_t>(last - image.first));
      },
      values_);
  image.unset = mask_.Extract(image.first, last - image.first);
  return image;
}

void ValueColumn::Restore(ColumnImage&& image) {
  const uint64_t n = SizeOf(image.values);
  // The change may have shortened the column, so the room comes back first.
  if (image.first + n > length_) Resize(image.first + n);
  Put(image.first, std::move(image.values));
  // Has to follow `Put`, which marks the whole run as set.
  mask_.Restore(image.first, n, image.unset, length_);
  // Cuts off what the change appended: a column grown from 3 to 7 returns to 3.
  Resize(image.oldLength);
}

// NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
void ValueColumn::AttachSource(std::shared_ptr<IValueSource> source, uint64_t length,
                               SetMask unset) noexcept {
  // Swapping with a new vector gives the memory back, which `clear()` would not, and keeps the
  // variant's element type for a later `Load`.
  std::visit([](auto& v) { std::decay_t<decltype(v)>().swap(v); }, values_);
  source_ = std::move(source);
  length_ = length;
  mask_ = std::move(unset);
  loaded_ = false;
  changed_ = false;
}

// NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
void ValueColumn::AssignLoaded(Values&& values, SetMask unset) noexcept {
  // Taken before the move below empties `values`.
  length_ = std::visit([](const auto& v) -> uint64_t { return v.size(); }, values);
  values_ = std::move(values);
  mask_ = std::move(unset);
  source_.reset();
  loaded_ = true;
  changed_ = false;
}

cErrCodeDa ValueColumn::Load() {
  if (loaded_) return Err::Ok;
  return std::visit(
      [&](auto& v) -> cErrCodeDa {
        // Reads into a separate vector, so that a failed read leaves the column external and
        // unchanged. `changed_` is not touched, so the values can be dropped again.
        std::decay_t<decltype(v)> values(length_);
        const cErrCodeDa status = source_->ReadValues(0, length_, values.data(), type_);
        if (status != Err::Ok) return status;
        v.swap(values);
        loaded_ = true;
        return Err::Ok;
      },
      values_);
}

// NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
bool ValueColumn::DropToSource() noexcept {
  // Needs a source to read from again and no edit since; length and mask stay in memory.
  if (!source_ || !loaded_ || changed_) return false;
  std::visit([](auto& v) { std::decay_t<decltype(v)>().swap(v); }, values_);
  loaded_ = false;
  return true;
}

}  // namespace DataCache
