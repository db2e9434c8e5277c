/*
 * Reads a quantity straight from its first local column, so output row r is stored row r and no
 * axis is involved. The query records the representation, parameters, value sequence, type and
 * count, and the read works from that description alone. Generated columns are computed, while
 * stored ones pass the flag mask and then go out as texts or as numbers. Unlike the merged loader
 * it writes every row of the description once, with a placeholder for invalid rows.
 */
#include "measurement/SparseLoaderUnsorted.hpp"

#include <utility>
#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/GenerationParameters.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/SparseRows.hpp"
#include "measurement/UnitConversion.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"
#include "values/ConversionType.hpp"

namespace hv::orv::sparsematrix {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;

constexpr uint32_t kFloat64 = static_cast<uint32_t>(ValueType::Float64);
constexpr uint32_t kString = static_cast<uint32_t>(ValueType::String);

/// The row count of an implicit column: its submatrix's "number_of_rows"; 0 where that cannot
/// be read or is negative.
uint32_t ImplicitRowCount(ToInstDa& localColumn) {
  // A generated column has no stored values to count, so the length comes from its submatrix. A
  // result of 0 makes GetColumnInfo fail with "Cannot access data".
  ToInstDa* submatrix = nullptr;
  if (localColumn.GetVal(u"submatrix", 1, 1, &submatrix, cValTypDa::Instance) !=
          DataCache::Err::Ok ||
      submatrix == nullptr) {
    return 0;
  }
  int32_t rows = 0;
  if (submatrix->GetVal(u"number_of_rows", 1, 1, &rows, cValTypDa::Int32) != DataCache::Err::Ok) {
    return 0;
  }
  return rows < 0 ? 0 : static_cast<uint32_t>(rows);
}

}  // namespace

CLoaderUnsorted::CLoaderUnsorted(CInstance& measurement, CInstance* independentQuantity,
                                 double noValue, uint32_t invalidFlagBit, Submatrices submatrices)
    : CLoader(measurement, independentQuantity, noValue, invalidFlagBit, std::move(submatrices)) {}

void CLoaderUnsorted::QueryColumnInfo(CInstance& quantity, ColumnInfo& column) {
  CStore& store = quantity.GetStoreRaw();
  ToInstDa* local = nullptr;
  if (quantity.CheckInstanceAlive()->GetVal(names::kLocalColumns, 1, 1, &local,
                                            cValTypDa::Instance) != DataCache::Err::Ok ||
      local == nullptr) {
    ThrowError(u"cannot get local column", Status::DataAccessFailed);
  }
  column.localColumn = HoldInstance(store, local);
  column.sequenceKind = ReadSequenceKind(*local);
  // Explicit columns keep the description's offset and factor untouched, which is harmless because
  // the read scales raw columns only.
  if (column.sequenceKind != SequenceKind::Explicit) {
    (void)ReadGenerationParameters(local, column.offset, column.factor);
  }
  // Returning here leaves the value sequence null, so a read must test the sequence kind before it
  // touches the sequence.
  if (column.sequenceKind == SequenceKind::Implicit) {
    column.count = ImplicitRowCount(*local);
    column.dataType = kFloat64;
    return;
  }
  ToInstDa* sequence = ReadValueSequence(*local);
  if (sequence == nullptr) ThrowError(u"cannot access value sequence", Status::DataAccessFailed);
  column.valueSequence = HoldInstance(store, sequence);
  // Raw columns are described as Float64 whatever type they store, since their rows are scaled to
  // doubles.
  column.dataType = column.sequenceKind == SequenceKind::RawLinear
                        ? kFloat64
                        : AttributeTypeToContainerType(sequence->GetValueTypeE(names::kValues));
  column.isTimeSequence = tfx::EqualsNoCase(sequence->GetMyEntity()->GetName(), u"time_sequence");
  // Without the clamp a count of -1 would turn into 4294967295 rows.
  column.count = static_cast<uint32_t>(std::max(sequence->CountValues(names::kValues), 0));
}

void CLoaderUnsorted::ReadColumnValues(CInstance& /*quantity*/, const ColumnInfo& column,
                                       const ValueConverter& converter, IWriteAdaptor& sink) {
  // The column comes from the description, not from the quantity. The check catches a local column
  // that was deleted between the query and the read.
  ToInstDa& local = *column.localColumn->CheckInstanceAlive();
  const DataCache::ToConvertDa& conv = local.GetDastru()->GetConverter();
  const uint32_t count = column.count;
  if (column.sequenceKind == SequenceKind::Implicit) {
    // Generated rows have no flags and no stored no-values.
    for (uint32_t row = 0; row < count; ++row) {
      // Row 3 with factor 0.5 and offset 10 gives 11.5, which is then converted to the target
      // unit.
      double value = static_cast<double>(row) * column.factor + column.offset;
      converter.Convert(value);
      sink.WriteDouble(row, value);
    }
    return;
  }
  RowMask mask(count);
  if (!FilterRowsByFlags(local, mask, count, conv.noValueI16, InvalidFlagBit())) {
    ThrowError(u"DataCache error", Status::DataAccessFailed);
  }
  // Only String takes the text path; a column of any other type is read as Float64 below.
  if (column.dataType == kString) {
    ReadStringColumn(column, mask, sink);
    return;
  }
  std::vector<double> stored(count);
  cErrCodeDa status{};
  if (!ReadStoredValues(*column.valueSequence->CheckInstanceAlive(), static_cast<int32_t>(count),
                        stored.data(), cValTypDa::Float64, status)) {
    // An out-of-range failure gets its own status, so callers can tell it from other failed reads.
    ThrowError(u"cannot retrieve value sequence", status == DataCache::Err::OutOfRange
                                                      ? Status::NoValueSequence
                                                      : Status::DataAccessFailed);
  }
  const bool raw = column.sequenceKind == SequenceKind::RawLinear;
  for (uint32_t row = 0; row < count; ++row) {
    double value = stored[row];
    // Invalid rows are written as the no-value instead of being skipped, which keeps the column
    // free of gaps. The test comes before scaling, while the value is still the stored one.
    if (!mask.IsSet(row) || HasNoValue(value, conv)) {
      // A no-value stays one: neither scaled nor converted.
      sink.WriteDouble(row, NoValue());
      continue;
    }
    // Scaling precedes the unit conversion: a raw 4 with factor 0.5 and offset 1 becomes 3, and 3
    // is converted. Explicit values must not pass through here, because the factor in their
    // description is 0 by default.
    if (raw) value = value * column.factor + column.offset;
    converter.Convert(value);
    sink.WriteDouble(row, value);
  }
}

// Takes no converter, as texts have no unit. The mask must cover all rows of the description.
void CLoaderUnsorted::ReadStringColumn(const ColumnInfo& column, const RowMask& mask,
                                       IWriteAdaptor& sink) {
  const uint32_t count = column.count;
  std::vector<tfx::String> texts(count);
  cErrCodeDa status{};
  if (!ReadStoredValues(*column.valueSequence->CheckInstanceAlive(), static_cast<int32_t>(count),
                        texts.data(), cValTypDa::Text, status)) {
    ThrowError(u"Cannot retriev value sequence", Status::DataAccessFailed);
  }
  // Stands in for rows that the mask excludes, as the no-value does in numeric columns.
  const tfx::String empty;
  for (uint32_t row = 0; row < count; ++row)
    sink.WriteString(row, mask.IsSet(row) ? texts[row] : empty);
}

}  // namespace hv::orv::sparsematrix
