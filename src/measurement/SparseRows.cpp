/*
 * Reads the row-level facts of one local column from the data cache: flags, representation, value
 * sequence and stored values. The functions share no state, and each reports a failed read through
 * its result instead of throwing. `ReadValueSequence` finds the instance whose values
 * `ReadStoredValues` then fetches. Data cache rows count from 1, while the mask and the buffers
 * count from 0.
 */
#include "measurement/SparseRows.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"
#include "util/AlmostEqual.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv::sparsematrix {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

constexpr std::u16string_view kFlags = u"flags";
constexpr std::u16string_view kSequenceRepresentation = u"sequence_representation";

}  // namespace

bool HasNoValue(double value, const DataCache::ToConvertDa& converter) noexcept {
  // The three tests cover a no-value that was stored as Float64, Float32 or Int32 and widened
  // since. The last one can compare exactly, because a double holds every Int32 without rounding.
  if (AlmostEqual(value, converter.noValueDouble)) return true;
  // Narrowed only where the narrower type holds the value: any other conversion is undefined.
  if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max()) {
    if (AlmostEqual(static_cast<float>(value), converter.noValueFloat)) return true;
  }
  return value == static_cast<double>(converter.noValueI32);
}

bool FilterRowsByFlags(DataCache::ToInstDa& localColumn, RowMask& mask, uint32_t rows,
                       int16_t noValueFlag, uint16_t invalidFlagBit) {
  const uint32_t index = localColumn.GetChannelIndex(kFlags);
  // Index 0 means that the column has no flags, which counts as success and leaves the mask as it
  // was.
  if (index == 0) return true;
  // Flags beyond the rows are not applied, so they are not read either.
  const auto n = static_cast<uint32_t>(std::max(localColumn.CountValues(index), 0));
  // With 10 rows and 6 stored flags only rows 0 to 5 are tested, and rows 6 to 9 keep their bits.
  // The bound also keeps `Clear` inside the mask, which must cover `rows` rows.
  const uint32_t applied = std::min(n, rows);
  if (applied == 0) return true;
  std::vector<int16_t> flags(applied);
  if (localColumn.GetVal(index, 1, static_cast<int32_t>(applied), flags.data(), cValTypDa::Int16) !=
      DataCache::Err::Ok) {
    return false;
  }
  for (uint32_t row = 0; row < applied; ++row) {
    const int16_t flag = flags[row];
    // With `invalidFlagBit` 0, flag 14 clears its row and 15 keeps it. A flag equal to
    // `noValueFlag` says nothing about the row, so it is passed over before its bit is looked at.
    if (flag != noValueFlag && static_cast<uint16_t>(flag & 1) == invalidFlagBit) mask.Clear(row);
  }
  return true;
}

SequenceKind ReadSequenceKind(DataCache::ToInstDa& localColumn) {
  tfx::String text(u"explicit");
  if (localColumn.GetChannelIndex(kSequenceRepresentation) != 0) {
    (void)localColumn.GetVal(kSequenceRepresentation, 1, 1, &text, cValTypDa::Text);
  }
  if (tfx::EqualsNoCase(text, u"implicit_constant") ||
      tfx::EqualsNoCase(text, u"implicit_linear")) {
    return SequenceKind::Implicit;
  }
  if (tfx::EqualsNoCase(text, u"raw_linear") || tfx::EqualsNoCase(text, u"raw_linear_external")) {
    return SequenceKind::RawLinear;
  }
  return SequenceKind::Explicit;
}

DataCache::ToInstDa* ReadValueSequence(DataCache::ToInstDa& localColumn) {
  DataCache::ToInstDa* sequence = nullptr;
  if (localColumn.GetVal(names::kValues, 1, 1, &sequence, cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return nullptr;
  }
  return sequence;
}

bool ReadStoredValues(DataCache::ToInstDa& sequence, int32_t rows, void* buffer, cValTypDa type,
                      cErrCodeDa& status) {
  const uint32_t index = sequence.GetChannelIndex(names::kValues);
  if (rows > sequence.CountValues(index)) {
    status = DataCache::Err::NoData;
    return false;
  }
  // Zero rows succeed without a read, so `buffer` is not touched then.
  status = rows == 0 ? DataCache::Err::Ok : sequence.GetVal(index, 1, rows, buffer, type);
  return status == DataCache::Err::Ok;
}

}  // namespace hv::orv::sparsematrix
