#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "measurement/SparseLoader.hpp"

namespace DataCache {
class ToConvertDa;
class ToInstDa;
}  // namespace DataCache

// The independent channel of a measurement: the quantity whose local columns identify the rows
// of their submatrices, and the values it gives those rows. Callers hold the store lock.
namespace hv::orv::sparsematrix {

/// The measurement's submatrices in stored order; `Status::DataAccessFailed` when they cannot
/// be read or one is null.
std::vector<DataCache::ToInstDa*> ReadSubmatrices(DataCache::ToInstDa& measurement);

/// Sets `column` to the submatrix's first local column whose "independent" is 1, null for none.
/// False only when a read of the data cache failed.
bool FindIndependentLocalColumn(DataCache::ToInstDa& submatrix, DataCache::ToInstDa*& column);
/// As `FindIndependentLocalColumn`, with `Status::OperationFailed` for a failed read.
DataCache::ToInstDa* GetIndependentLocalColumn(DataCache::ToInstDa& submatrix);

/// The measurement quantity of the first independent local column in the measurement's
/// submatrices; null when there is none, or when a null submatrix comes first.
DataCache::ToInstDa* GetIndependentQuantity(DataCache::ToInstDa& measurement);

/// The texts of the failures of one use of `IndependentColumn`.
struct IndependentFailures {
  /// A stored or raw-linear column without value sequence.
  std::u16string_view noSequence;
  /// Its values cannot be read, or are fewer than the rows.
  std::u16string_view noValues;
};

/// The independent values of one submatrix's rows. The axis and every read compute a row's
/// value through `At` alone, so that a row finds the very value it put on the axis.
class IndependentColumn {
 public:
  /// Reads the representation and the generation parameters, and finds the value sequence of a
  /// column that stores values (`Status::DataAccessFailed` with `failures.noSequence`).
  IndependentColumn(DataCache::ToInstDa& column, int32_t rows,
                    const DataCache::ToConvertDa& converter, const IndependentFailures& failures);

  /// Reads the stored values (`Status::DataAccessFailed` with `failures.noValues`).
  void Load();
  /// Drops the stored values.
  void Unload() noexcept;

  int32_t Rows() const noexcept { return rows_; }
  /// The value of the 0-based row, which `Load` has read; none when its stored value is a no
  /// value.
  std::optional<double> At(int32_t row) const noexcept;

 private:
  DataCache::ToInstDa* sequence_ = nullptr;  // null for implicit columns
  const DataCache::ToConvertDa* converter_;
  IndependentFailures failures_;
  int32_t rows_;
  SequenceKind kind_;
  double offset_ = 0.0;
  double factor_ = 0.0;
  std::vector<double> stored_;
};

}  // namespace hv::orv::sparsematrix
