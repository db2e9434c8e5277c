#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/ExternalValues.hpp"
#include "datacache/SetMask.hpp"
#include "datacache/ValueTypes.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace DataCache {

/// What a change replaced in a column: the length before, and the values and unset bits of the
/// positions [first, first + n) that existed before and that the change touched.
struct ColumnImage {
  uint64_t oldLength = 0;
  uint64_t first = 0;
  Values values;
  std::vector<uint64_t> unset;  ///< as `SetMask::Extract` gives them
};

/// The values of one attribute of one instance, unboxed in the attribute's stored type, with their
/// unset mask. Positions count from 0 here.
///
/// A column is either loaded (its values in memory) or external (its values in a file, read
/// through an `IValueSource`; length and unset mask in memory). The edits below work on loaded
/// columns only; callers load first. Each edit that throws (exhausted memory) leaves the column
/// as it was.
///
/// A gap that a write or a longer length opens is unset, unless the column fills gaps with valid
/// flags (15), as the flags of a local column do.
class ValueColumn {
 public:
  ValueColumn(cValTypDa type, bool gapsAreValidFlags);

  cValTypDa Type() const noexcept { return type_; }
  uint64_t Length() const noexcept { return length_; }
  bool IsExternal() const noexcept { return !loaded_; }
  bool IsSet(uint64_t position) const noexcept {
    return position < length_ && mask_.IsSet(position);
  }
  const SetMask& Mask() const noexcept { return mask_; }

  /// Reads [first, first + count) (within the length) into `dst` as `dstType`; unset values
  /// read as the destination's marker. An external column reads through its source, in blocks of
  /// `blockSize` values where a conversion needs scratch.
  cErrCodeDa Read(uint64_t first, uint64_t count, void* dst, cValTypDa dstType,
                  const ToConvertDa& converter, uint64_t blockSize) const;

  /// The loaded values.
  const Values& Data() const noexcept { return values_; }
  /// The loaded values of a reference column.
  const Run<ToInstDa*>& Refs() const { return std::get<Run<ToInstDa*>>(values_); }

  // Edits of a loaded column.

  /// Writes `run` (of the stored type) at `first`, extending the column when it reaches past the
  /// end. `run` is consumed.
  void Put(uint64_t first, Values&& run);
  void Resize(uint64_t length);
  void Unset(uint64_t first, uint64_t count);
  /// Drops the ascending `positions` of a reference column.
  void EraseRefs(const std::vector<uint64_t>& positions);
  /// Puts `refs[i]` back at `positions[i]` (ascending, as positions after the insertion).
  void InsertRefs(const std::vector<uint64_t>& positions, const std::vector<ToInstDa*>& refs);

  /// What a change of [first, end) would replace.
  ColumnImage Capture(uint64_t first, uint64_t end) const;
  /// Puts an image back over the state that its change left.
  void Restore(ColumnImage&& image);

  // External values.

  /// Makes the column external: `length` values in `source`, unset where `unset` says.
  // NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
  void AttachSource(std::shared_ptr<IValueSource> source, uint64_t length, SetMask unset) noexcept;
  /// Makes the column loaded with `values` (of the stored type), unset where `unset` says, and
  /// without a source: the values as a file held them.
  // NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
  void AssignLoaded(Values&& values, SetMask unset) noexcept;
  /// Reads an external column's values into memory; the source stays known.
  cErrCodeDa Load();
  /// Whether an edit changed the column since it was loaded or attached.
  bool Changed() const noexcept { return changed_; }
  /// Drops loaded values that a source still holds unchanged; false when there is none.
  // NOLINTNEXTLINE(bugprone-exception-escape): a variant of vectors is never valueless
  bool DropToSource() noexcept;

 private:
  /// Grows or shrinks the loaded values to `length`, gaps filled per the gap rule.
  void ResizeValues(uint64_t length);

  cValTypDa type_;
  bool gapsAreValidFlags_;
  bool loaded_ = true;
  bool changed_ = false;
  uint64_t length_ = 0;
  Values values_;
  SetMask mask_;
  std::shared_ptr<IValueSource> source_;
};

}  // namespace DataCache
