#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "measurement/SparseLoader.hpp"

namespace DataCache {
class ToInstDa;
}

namespace hv::orv::sparsematrix {

/// The loader of a measurement with an independent channel and several submatrices: every
/// quantity is one column over the axis, the sorted union of the independent values of all
/// submatrices without duplicates. Row i of every column belongs to the i-th axis value; a
/// quantity's value from a submatrix row lands on the position of that row's independent value,
/// and the last submatrix (in stored order) and the last row that reach a position win.
///
/// The axis is built once, in the constructor, with one sort; a read costs one binary search per
/// row. A measurement whose submatrices change afterwards is seen by a new loader only.
class CLoaderSorted final : public CLoader {
 public:
  /// Builds the axis. `Status::MultipleIndependentChannels` for a submatrix whose independent
  /// column belongs to another quantity; `Status::DataAccessFailed` for a negative row count or
  /// independent values that cannot be read or are fewer than the rows.
  CLoaderSorted(CInstance& measurement, CInstance& independentQuantity, double noValue,
                uint32_t invalidFlagBit, Submatrices submatrices);

  bool IsUnsorted() const override { return false; }
  /// The quantity's first local column and value sequence; Float64 rows unless the sequence
  /// holds texts, as many as the axis has values.
  void QueryColumnInfo(CInstance& quantity, ColumnInfo& column) override;
  /// The independent quantity gives the axis itself; any other quantity its rows of every
  /// submatrix that holds it. Rows that the flags mark invalid, and rows whose independent value
  /// is missing or not on the axis, write nothing.
  void ReadColumnValues(CInstance& quantity, const ColumnInfo& column,
                        const ValueConverter& converter, IWriteAdaptor& sink) override;

  /// The axis, ascending; NaN values (which the search never finds) last.
  const std::vector<double>& GetAxis() const noexcept { return axis_; }

  /// The submatrix's row count and its local columns of the independent channel and of the
  /// quantity; false when it lacks rows or either column.
  bool FindSubmatrixColumns(DataCache::ToInstDa& submatrix, DataCache::ToInstDa& quantity,
                            int32_t& rows, DataCache::ToInstDa*& independentColumn,
                            DataCache::ToInstDa*& quantityColumn);

 private:
  void BuildAxis();
  /// The axis position that holds exactly `value`; none when no position does.
  std::optional<uint32_t> FindPosition(double value) const noexcept;
  void ReadSubmatrix(DataCache::ToInstDa& submatrix, DataCache::ToInstDa& quantity,
                     const ColumnInfo& column, const ValueConverter& converter,
                     IWriteAdaptor& sink);

  std::vector<double> axis_;
  std::size_t searched_ = 0;  // the positions before the first NaN
};

}  // namespace hv::orv::sparsematrix
