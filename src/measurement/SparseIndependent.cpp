/*
 * Finds the local column that identifies the rows of a submatrix and computes the value it gives
 * to each row. The search goes from the measurement through its submatrices to the first column
 * marked independent, and from there to its quantity. IndependentColumn then works in steps: the
 * constructor settles the representation and locates the stored values, Load reads them, At
 * computes single rows, and Unload frees the memory. Implicit columns skip the loading, because
 * their values follow from the row number alone.
 */
#include "measurement/SparseIndependent.hpp"

#include <utility>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/GenerationParameters.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/SparseRows.hpp"
#include "orv/Status.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::sparsematrix {

namespace {

using DataCache::cValTypDa;
using DataCache::ToInstDa;

constexpr std::u16string_view kIndependent = u"independent";
constexpr std::u16string_view kMeasurementQuantity = u"measurement_quantity";
constexpr std::u16string_view kSearchFailed = u"error while retrieveing independent";
// Kept as int16_t to match the Int16 conversion with which the attribute is read.
constexpr int16_t kIsIndependent = 1;

}  // namespace

std::vector<ToInstDa*> ReadSubmatrices(ToInstDa& measurement) {
  std::optional<std::vector<ToInstDa*>> submatrices =
      ReadReferences(measurement, names::kSubmatrices);
  if (!submatrices) ThrowError(u"cannot retrieve submatrices", Status::DataAccessFailed);
  for (const ToInstDa* submatrix : *submatrices) {
    // Refusing null here lets callers dereference the returned pointers without a test.
    if (submatrix == nullptr) {
      ThrowError(u"measurement contains a NULL submatrix", Status::DataAccessFailed);
    }
  }
  return std::move(*submatrices);
}

bool FindIndependentLocalColumn(ToInstDa& submatrix, ToInstDa*& column) {
  column = nullptr;
  const auto columns = ReadReferences(submatrix, names::kLocalColumns);
  if (!columns) return false;
  for (ToInstDa* candidate : *columns) {
    // Null columns are passed over, whereas ReadSubmatrices refuses a null submatrix.
    if (candidate == nullptr) continue;
    // A column without the attribute, or that holds no value in it, is not independent.
    const uint32_t index = candidate->GetChannelIndex(kIndependent);
    if (index == 0 || candidate->CountValues(index) == 0) continue;
    int16_t independent = 0;
    if (candidate->GetVal(index, 1, 1, &independent, cValTypDa::Int16) != DataCache::Err::Ok) {
      return false;
    }
    if (independent == kIsIndependent) {
      column = candidate;
      return true;
    }
  }
  // True with a null column means that the search worked and found none; callers must test both
  // results.
  return true;
}

ToInstDa* GetIndependentLocalColumn(ToInstDa& submatrix) {
  ToInstDa* column = nullptr;
  if (!FindIndependentLocalColumn(submatrix, column)) {
    ThrowError(kSearchFailed, Status::OperationFailed);
  }
  return column;
}

ToInstDa* GetIndependentQuantity(ToInstDa& measurement) {
  const uint32_t index = measurement.GetChannelIndex(names::kSubmatrices);
  if (index == 0) return nullptr;
  const int32_t count = measurement.CountValues(index);
  ToInstDa* column = nullptr;
  // Positions count from 1, and the loop ends with the first hit: if the second of three
  // submatrices has an independent column, the third is not read.
  for (int32_t k = 1; k <= count && column == nullptr; ++k) {
    ToInstDa* submatrix = nullptr;
    if (measurement.GetVal(index, k, 1, &submatrix, cValTypDa::Instance) != DataCache::Err::Ok) {
      ThrowError(u"error while retrieveing independent - cannot retrieve submatrix",
                 Status::OperationFailed);
    }
    if (submatrix == nullptr) return nullptr;
    if (!FindIndependentLocalColumn(*submatrix, column)) {
      ThrowError(kSearchFailed, Status::OperationFailed);
    }
  }
  if (column == nullptr) return nullptr;
  ToInstDa* quantity = nullptr;
  if (column->GetVal(kMeasurementQuantity, 1, 1, &quantity, cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    ThrowError(kSearchFailed, Status::OperationFailed);
  }
  return quantity;
}

// The converter is kept by address and the failure texts as views, so both must outlive this
// object.
IndependentColumn::IndependentColumn(ToInstDa& column, int32_t rows,
                                     const DataCache::ToConvertDa& converter,
                                     const IndependentFailures& failures)
    : converter_(&converter), failures_(failures), rows_(rows), kind_(ReadSequenceKind(column)) {
  // Defaults where the parameters cannot be read: implicit rows 0, raw values unscaled.
  if (kind_ == SequenceKind::RawLinear) factor_ = 1.0;
  if (kind_ != SequenceKind::Explicit) (void)ReadGenerationParameters(&column, offset_, factor_);
  // Leaves sequence_ null, which is how Load recognises that there is nothing to read.
  if (kind_ == SequenceKind::Implicit) return;
  sequence_ = ReadValueSequence(column);
  if (sequence_ == nullptr) ThrowError(failures_.noSequence, Status::DataAccessFailed);
}

void IndependentColumn::Load() {
  if (sequence_ == nullptr) return;
  stored_.resize(static_cast<std::size_t>(rows_));
  DataCache::cErrCodeDa status{};
  if (!ReadStoredValues(*sequence_, rows_, stored_.data(), cValTypDa::Float64, status)) {
    // After a failed read no partly filled rows remain.
    stored_.clear();
    ThrowError(failures_.noValues, Status::DataAccessFailed);
  }
}

// Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
void IndependentColumn::Unload() noexcept { std::vector<double>().swap(stored_); }

std::optional<double> IndependentColumn::At(int32_t row) const noexcept {
  // Multiplying by the row number avoids the rounding errors that repeated adding would pile up.
  // With offset 10 and factor 0.5, row 0 gives 10 and row 4 gives 12.
  if (kind_ == SequenceKind::Implicit) return offset_ + static_cast<double>(row) * factor_;
  const double stored = stored_[static_cast<std::size_t>(row)];
  // Tested on the stored number, since a scaled no-value would no longer be recognised. For raw
  // linear, a stored 3 with factor 0.5 and offset 10 gives 11.5.
  if (HasNoValue(stored, *converter_)) return std::nullopt;
  if (kind_ == SequenceKind::RawLinear) return factor_ * stored + offset_;
  return stored;
}

}  // namespace hv::orv::sparsematrix
