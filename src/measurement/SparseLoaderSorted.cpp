/*
 * Merges the rows of several submatrices onto one sorted axis of independent values and reads each
 * quantity as a column over it. The constructor builds the axis, and the descriptions take their
 * row count from it. A read walks the submatrices in stored order, finds the two local columns it
 * needs, drops flagged rows and looks up each remaining row's independent value to get its output
 * position. Submatrices with the independent values 1, 3 and 2, 3 give the axis 1, 2, 3; both rows
 * with 3 go to position 2, and the later write comes from the second submatrix.
 */
#include "measurement/SparseLoaderSorted.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/GenerationParameters.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/SparseIndependent.hpp"
#include "measurement/SparseRows.hpp"
#include "measurement/UnitConversion.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv::sparsematrix {

namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;

constexpr uint32_t kFloat64 = static_cast<uint32_t>(ValueType::Float64);
constexpr uint32_t kString = static_cast<uint32_t>(ValueType::String);
constexpr std::u16string_view kMeasurementQuantity = u"measurement_quantity";
constexpr std::u16string_view kNumberOfRows = u"number_of_rows";
constexpr std::u16string_view kNeedSequence = u"error: explicit columns need a value sequence";

// The independent column is read in two situations, while the axis is built and while a quantity
// is read, and each reports its own texts.
constexpr IndependentFailures kAxisFailures{u"cannot retrieve value sequence",
                                            u"cannot retrieve values"};
constexpr IndependentFailures kReadFailures{kNeedSequence, u"cannot retrieve values"};

/// The submatrix's "number_of_rows": 0 while it holds none, none when it cannot be read, and a
/// negative count is refused.
std::optional<int32_t> ReadRowCount(ToInstDa& submatrix) {
  // An index of 0 is not counted but goes on to GetVal, and a failure there gives none. The
  // callers treat none differently: BuildAxis takes it as 0 rows, FindSubmatrixColumns throws.
  const uint32_t index = submatrix.GetChannelIndex(kNumberOfRows);
  if (index != 0 && submatrix.CountValues(index) == 0) return 0;
  int32_t rows = 0;
  if (submatrix.GetVal(index, 1, 1, &rows, cValTypDa::Int32) != DataCache::Err::Ok) {
    return std::nullopt;
  }
  if (rows < 0) ThrowError(u"number_of_rows is negative", Status::DataAccessFailed);
  return rows;
}

/// The quantity that a local column belongs to; null when it cannot be read.
ToInstDa* QuantityOf(ToInstDa& column) {
  // A null result also has two outcomes: BuildAxis finds it unequal to the independent quantity
  // and refuses the measurement, while FindSubmatrixColumns skips the column.
  ToInstDa* quantity = nullptr;
  if (column.GetVal(kMeasurementQuantity, 1, 1, &quantity, cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return nullptr;
  }
  return quantity;
}

/// Ascending, every NaN after every number: a strict weak order, unlike plain less-than.
bool NaNLast(double a, double b) noexcept {
  // With plain less-than a NaN would tie with both 1 and 2 although 1 < 2, which breaks the
  // ordering that std::sort requires. Here (5, NaN) is true, (NaN, 5) is false, and two NaNs tie.
  if (std::isnan(a)) return false;
  return std::isnan(b) || a < b;
}

/// A quantity's column of one submatrix: generated, stored numbers or stored texts.
struct QuantityRows {
  SequenceKind kind = SequenceKind::Explicit;
  double offset = 0.0;
  double factor = 0.0;
  // At most one of the two vectors is filled, with one entry per submatrix row; both stay empty
  // for a generated column.
  std::vector<double> numbers;
  std::vector<tfx::String> texts;
};

QuantityRows ReadQuantityRows(ToInstDa& column, int32_t rows, bool texts) {
  QuantityRows read;
  read.kind = ReadSequenceKind(column);
  // Texts are never generated: an implicit text column must have its value sequence too.
  if (texts && read.kind == SequenceKind::Implicit) read.kind = SequenceKind::Explicit;
  // A generated column returns before the value sequence is asked for, since it needs none; the
  // caller computes its values from the row number.
  if (read.kind == SequenceKind::Implicit) {
    (void)ReadGenerationParameters(&column, read.offset, read.factor);
    return read;
  }
  // Stored values are scaled only when raw: by default not at all.
  read.factor = 1.0;
  // The caller applies factor * stored + offset to all stored numbers. An explicit 7 stays 7 * 1 +
  // 0 = 7, while a raw 10 with factor 0.5 and offset 2 becomes 7. Left at its initial 0, the
  // factor would wipe out explicit values.
  if (read.kind == SequenceKind::RawLinear) {
    (void)ReadGenerationParameters(&column, read.offset, read.factor);
  }
  ToInstDa* sequence = ReadValueSequence(column);
  if (sequence == nullptr) ThrowError(kNeedSequence, Status::DataAccessFailed);
  cErrCodeDa status{};
  bool ok = false;
  if (texts) {
    // The read gets a bare pointer and a row count, so the vector must have its full size
    // beforehand.
    read.texts.resize(static_cast<std::size_t>(rows));
    ok = ReadStoredValues(*sequence, rows, read.texts.data(), cValTypDa::Text, status);
  } else {
    read.numbers.resize(static_cast<std::size_t>(rows));
    ok = ReadStoredValues(*sequence, rows, read.numbers.data(), cValTypDa::Float64, status);
  }
  if (!ok) {
    ThrowError(u"cannot retrieve values from value sequence", Status::DataAccessFailed);
  }
  return read;
}

}  // namespace

CLoaderSorted::CLoaderSorted(CInstance& measurement, CInstance& independentQuantity, double noValue,
                             uint32_t invalidFlagBit, Submatrices submatrices)
    : CLoader(measurement, &independentQuantity, noValue, invalidFlagBit, std::move(submatrices)) {
  BuildAxis();
}

// Runs from the constructor, after the base class has taken the submatrices and the independent
// quantity that it reads.
void CLoaderSorted::BuildAxis() {
  const DataCache::ToConvertDa& conv = Converter();
  ToInstDa* independent = IndependentQuantity()->CheckInstanceAlive();
  // First the columns and their row counts, so that the axis is allocated once.
  std::vector<IndependentColumn> sources;
  std::size_t total = 0;
  for (const tInterfacePtr<CInstance>& held : GetSubmatrices()) {
    ToInstDa& submatrix = *held->CheckInstanceAlive();
    // A submatrix whose row count cannot be read adds nothing to the axis, but the owner of its
    // independent column is still checked below.
    const int32_t rows = ReadRowCount(submatrix).value_or(0);
    ToInstDa* column = GetIndependentLocalColumn(submatrix);
    if (column == nullptr) continue;
    // One axis can hold the values of one quantity only, so every independent column found must
    // belong to the loader's own independent quantity.
    if (QuantityOf(*column) != independent) {
      ThrowError(u"measurement contains multiple independent channels",
                 Status::MultipleIndependentChannels);
    }
    sources.emplace_back(*column, rows, conv, kAxisFailures);
    total += static_cast<std::size_t>(rows);
  }
  axis_.reserve(total);
  for (IndependentColumn& source : sources) {
    source.Load();
    for (int32_t row = 0; row < source.Rows(); ++row) {
      // A row without independent value has no place on the axis.
      if (const std::optional<double> value = source.At(row)) axis_.push_back(*value);
    }
    source.Unload();
  }
  // Sorting must come first, because std::unique removes only neighbouring duplicates. The values
  // 3, NaN, 1, 3, NaN become 1, 3, 3, NaN, NaN and then 1, 3, NaN, NaN, which makes `searched_` 2.
  std::sort(axis_.begin(), axis_.end(), NaNLast);
  // Exact equality: NaN equals nothing, so every NaN stays.
  axis_.erase(std::unique(axis_.begin(), axis_.end()), axis_.end());
  axis_.shrink_to_fit();
  // The partition point relies on the NaNs standing at the end; it must be taken after the
  // duplicates are gone, or it would count removed positions.
  searched_ = static_cast<std::size_t>(
      std::partition_point(axis_.begin(), axis_.end(), [](double v) { return !std::isnan(v); }) -
      axis_.begin());
  // This limit keeps the casts of positions and of the axis size to uint32_t from losing bits.
  if (axis_.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    ThrowError(u"too many rows", Status::DataAccessFailed);
  }
}

std::optional<uint32_t> CLoaderSorted::FindPosition(double value) const noexcept {
  const auto end = axis_.begin() + static_cast<std::ptrdiff_t>(searched_);
  // The search stops before the NaNs, because plain less-than does not order them. On the axis 1,
  // 2.5, 4 the value 2.5 gives position 1, 3 stops at 4 and gives none, and 5 reaches the end. A
  // NaN argument fails the equality test and gives none too.
  const auto found = std::lower_bound(axis_.begin(), end, value);
  if (found == end || *found != value) return std::nullopt;
  return static_cast<uint32_t>(found - axis_.begin());
}

// Sequence kind, offset and factor stay as the caller passed them: the local column of each
// submatrix may be represented differently, so ReadQuantityRows determines them per submatrix.
void CLoaderSorted::QueryColumnInfo(CInstance& quantity, ColumnInfo& column) {
  CStore& store = quantity.GetStoreRaw();
  ToInstDa* local = nullptr;
  if (quantity.CheckInstanceAlive()->GetVal(names::kLocalColumns, 1, 1, &local,
                                            cValTypDa::Instance) != DataCache::Err::Ok ||
      local == nullptr) {
    ThrowError(u"cannot retrieve local column", Status::DataAccessFailed);
  }
  column.localColumn = HoldInstance(store, local);
  column.dataType = kFloat64;
  // A missing value sequence is no failure here, since a generated column has none; the type then
  // remains Float64.
  if (ToInstDa* sequence = ReadValueSequence(*local)) {
    column.valueSequence = HoldInstance(store, sequence);
    const tfx::String& entity = sequence->GetMyEntity()->GetName();
    column.isTimeSequence = tfx::EqualsNoCase(entity, u"time_sequence");
    // The first local column decides for the whole read: once the type is String, the columns of
    // all submatrices are read as texts.
    if (tfx::EqualsNoCase(entity, u"string_sequence")) column.dataType = kString;
  }
  // The count is the axis length even if the quantity occurs in only some submatrices; positions
  // without a matching row are left unwritten.
  column.count = static_cast<uint32_t>(axis_.size());
}

// Both column pointers must be null on entry, because a set pointer counts as already found.
// `rows` is set even when the result is false.
bool CLoaderSorted::FindSubmatrixColumns(ToInstDa& submatrix, ToInstDa& quantity, int32_t& rows,
                                         ToInstDa*& independentColumn, ToInstDa*& quantityColumn) {
  const std::optional<int32_t> count = ReadRowCount(submatrix);
  if (!count) ThrowError(u"Cannot read number_of_rows", Status::DataAccessFailed);
  rows = *count;
  if (rows < 1) return false;
  const auto columns = ReadReferences(submatrix, names::kLocalColumns);
  if (!columns) ThrowError(u"Cannot read local columns of submatrix", Status::DataAccessFailed);
  if (columns->empty()) return false;
  ToInstDa* independent = IndependentQuantity()->CheckInstanceAlive();
  for (ToInstDa* column : *columns) {
    if (independentColumn != nullptr && quantityColumn != nullptr) break;
    if (column == nullptr) ThrowError(u"cannot retrieve local column", Status::DataAccessFailed);
    ToInstDa* owner = QuantityOf(*column);
    if (owner == nullptr) continue;
    // The first matching column wins, and later ones of the same quantity are ignored. The
    // quantity is tested before the independent one, so a single column could not fill both slots
    // if they were the same; ReadColumnValues handles that case before it gets here.
    if (owner == &quantity && quantityColumn == nullptr) {
      quantityColumn = column;
    } else if (owner == independent && independentColumn == nullptr) {
      independentColumn = column;
    }
  }
  return independentColumn != nullptr && quantityColumn != nullptr;
}

void CLoaderSorted::ReadColumnValues(CInstance& quantity, const ColumnInfo& column,
                                     const ValueConverter& converter, IWriteAdaptor& sink) {
  ToInstDa& target = *quantity.CheckInstanceAlive();
  // The data-cache instances are compared, not the wrappers, so the test does not depend on which
  // wrapper the caller holds.
  if (&target == IndependentQuantity()->CheckInstanceAlive()) {
    // The axis itself; flags do not apply. It is never longer than the description's count.
    const std::size_t n = std::min<std::size_t>(axis_.size(), column.count);
    for (std::size_t i = 0; i < n; ++i) {
      // The value is copied because Convert changes its argument, and the axis must keep the
      // unconverted values for later searches.
      double value = axis_[i];
      converter.Convert(value);
      sink.WriteDouble(static_cast<uint32_t>(i), value);
    }
    return;
  }
  // Stored order matters: when two submatrices share an independent value, the later one writes
  // last.
  for (const tInterfacePtr<CInstance>& held : GetSubmatrices()) {
    ReadSubmatrix(*held->CheckInstanceAlive(), target, column, converter, sink);
  }
}

void CLoaderSorted::ReadSubmatrix(ToInstDa& submatrix, ToInstDa& quantity, const ColumnInfo& column,
                                  const ValueConverter& converter, IWriteAdaptor& sink) {
  int32_t rows = 0;
  ToInstDa* independentColumn = nullptr;
  ToInstDa* quantityColumn = nullptr;
  if (!FindSubmatrixColumns(submatrix, quantity, rows, independentColumn, quantityColumn)) return;
  const DataCache::ToConvertDa& conv = quantity.GetDastru()->GetConverter();
  const auto count = static_cast<uint32_t>(rows);
  RowMask mask(count);
  // The flags are those of the quantity's column; the independent column's own flags are not
  // consulted.
  if (!FilterRowsByFlags(*quantityColumn, mask, count, conv.noValueI16, InvalidFlagBit())) {
    ThrowError(u"DataCache error", Status::DataAccessFailed);
  }
  IndependentColumn independent(*independentColumn, rows, conv, kReadFailures);
  independent.Load();
  const bool texts = column.dataType == kString;
  const QuantityRows values = ReadQuantityRows(*quantityColumn, rows, texts);

  for (int32_t row = 0; row < rows; ++row) {
    if (!mask.IsSet(static_cast<uint32_t>(row))) continue;
    const std::optional<double> x = independent.At(row);
    if (!x) continue;
    const std::optional<uint32_t> position = FindPosition(*x);
    // The description comes from the caller and may be shorter than the axis, so positions beyond
    // its count are not written.
    if (!position || *position >= column.count) continue;
    const auto r = static_cast<std::size_t>(row);
    if (texts) {
      // Texts go out as stored, without a no-value test or conversion.
      sink.WriteString(*position, values.texts[r]);
      continue;
    }
    if (values.kind == SequenceKind::Implicit) {
      // The formula uses the row within the submatrix, not the axis position: row 2 with offset 10
      // and factor 0.5 gives 11 wherever it lands.
      double value = values.offset + static_cast<double>(row) * values.factor;
      converter.Convert(value);
      sink.WriteDouble(*position, value);
      continue;
    }
    const double stored = values.numbers[r];
    // The test must see the value as stored, because scaling would turn a no-value into an
    // ordinary number.
    if (HasNoValue(stored, conv)) {
      // A no-value stays one: neither scaled nor converted.
      sink.WriteDouble(*position, NoValue());
      continue;
    }
    double value = values.factor * stored + values.offset;
    converter.Convert(value);
    sink.WriteDouble(*position, value);
  }
}

}  // namespace hv::orv::sparsematrix
