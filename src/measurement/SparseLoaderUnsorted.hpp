#pragma once

#include <cstdint>

#include "measurement/SparseLoader.hpp"

namespace hv::orv::sparsematrix {

class RowMask;

/// The loader of a measurement without independent channel or with at most one submatrix: each
/// quantity is the rows of its one local column, in stored order.
class CLoaderUnsorted final : public CLoader {
 public:
  CLoaderUnsorted(CInstance& measurement, CInstance* independentQuantity, double noValue,
                  uint32_t invalidFlagBit, Submatrices submatrices);

  bool IsUnsorted() const override { return true; }
  /// The quantity's first local column, its representation, parameters, value sequence, type
  /// and number of values.
  void QueryColumnInfo(CInstance& quantity, ColumnInfo& column) override;
  /// Every row in ascending order: generated, or stored and checked against the flags and the
  /// no-values.
  void ReadColumnValues(CInstance& quantity, const ColumnInfo& column,
                        const ValueConverter& converter, IWriteAdaptor& sink) override;

 private:
  void ReadStringColumn(const ColumnInfo& column, const RowMask& mask, IWriteAdaptor& sink);
};

}  // namespace hv::orv::sparsematrix
