#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "measurement/SparseLoader.hpp"
#include "tfx/StringBase.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {
class ToConvertDa;
class ToInstDa;
}  // namespace DataCache

// The row-level reading that both loaders share: which rows a local column's flags leave
// valid, which stored values are no values, how a column generates its rows, and its stored
// values. Callers hold the store lock.
namespace hv::orv::sparsematrix {

/// Whether a value read from a value sequence stands for no value: it is the converter's Float64
/// no-value (within `AlmostEqual`), becomes its Float32 no-value when narrowed, or is exactly its
/// Int32 no-value. A value outside a narrower type's range is never narrowed, so 1234567890.5 is
/// a value.
bool HasNoValue(double value, const DataCache::ToConvertDa& converter) noexcept;

/// One bit per row, all set at first; bit k of word k / 32 stands for row k.
class RowMask {
 public:
  explicit RowMask(uint32_t rows) : words_((rows + 31) / 32, ~uint32_t{0}) {}
  bool IsSet(uint32_t row) const noexcept { return ((words_[row / 32] >> (row % 32)) & 1U) != 0; }
  void Clear(uint32_t row) noexcept { words_[row / 32] &= ~(uint32_t{1} << (row % 32)); }

 private:
  std::vector<uint32_t> words_;
};

/// Clears the bit of each of the first `rows` rows whose stored flag is not `noValueFlag` and
/// whose bit 0 equals `invalidFlagBit`. A column without flags, or with fewer, leaves the other
/// rows set. False when the flags cannot be read.
bool FilterRowsByFlags(DataCache::ToInstDa& localColumn, RowMask& mask, uint32_t rows,
                       int16_t noValueFlag, uint16_t invalidFlagBit);

/// The representation of a local column, from its "sequence_representation" read as text
/// (compared ignoring case); explicit without the attribute or when it cannot be read.
SequenceKind ReadSequenceKind(DataCache::ToInstDa& localColumn);

/// The value sequence that the local column's "values" refers to; null when there is none or
/// the reference cannot be read.
DataCache::ToInstDa* ReadValueSequence(DataCache::ToInstDa& localColumn);

/// Reads the first `rows` values of the sequence's "values" as `type` into `buffer` (room for
/// `rows` elements; `tfx::String` for texts). False, with nothing read, when the sequence holds
/// fewer values (`status` NoData) or the data cache refuses (`status` its answer).
bool ReadStoredValues(DataCache::ToInstDa& sequence, int32_t rows, void* buffer,
                      DataCache::cValTypDa type, DataCache::cErrCodeDa& status);

}  // namespace hv::orv::sparsematrix
