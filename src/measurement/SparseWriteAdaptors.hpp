#pragma once

#include <cstdint>

#include "measurement/SparseLoader.hpp"
#include "tfx/StringBase.hpp"
#include "values/ValueArray.hpp"

namespace DataCache {
class ToConvertDa;
}

// The sinks of the sparse-matrix bulk: a window of rows with their flags, or one row. Both live
// on the stack of one read, under the store lock; neither is reference counted. A row whose
// value is written is valid (flag 15) unless the value is the converter's no-value; an unwritten
// row has none (flag 0).
namespace hv::orv {

class IContainer;

/// Collects the rows [firstRow, firstRow + rowCount) of a Float64 or String column; rows outside
/// the window are ignored.
class CWriteAdaptorOrv final : public sparsematrix::IWriteAdaptor {
 public:
  /// Every value starts as the quiet NaN (or the empty text) with flag 0.
  /// `Status::OutOfMemory` when the window cannot be allocated.
  CWriteAdaptorOrv(uint32_t dataType, uint64_t firstRow, int32_t rowCount,
                   const DataCache::ToConvertDa& converter);

  void BeginColumn(CInstance& /*quantity*/, const sparsematrix::ColumnInfo& /*column*/,
                   const tfx::String& /*unit*/, double /*noValue*/) override {}
  void EndColumn() override {}
  void WriteString(uint32_t row, const tfx::String& text) override;
  void WriteDouble(uint32_t row, double value) override;

  /// A new container of the window in `retrievalType`, with the flags; the adaptor is spent.
  /// Rows without value become the type's no-value. `Status::IllegalConversion` for a type the
  /// column cannot be converted to, `Status::BulkReadFailed` for a value that does not fit it.
  IContainer* TakeContainer(uint32_t retrievalType);

 private:
  /// The element of `row`, or -1 outside the window.
  int64_t ElementOf(uint32_t row) const noexcept;
  void ConvertValues(uint32_t retrievalType);

  ValueArray values_;
  ValueArray flags_;
  void* valueData_ = nullptr;
  int16_t* flagData_ = nullptr;
  uint32_t dataType_;
  uint64_t firstRow_;
  int32_t rowCount_;
  const DataCache::ToConvertDa* converter_;  // not owned
};

/// Keeps the value or text of one row.
class CWriteAdaptorOrvScalar final : public sparsematrix::IWriteAdaptor {
 public:
  CWriteAdaptorOrvScalar(uint32_t dataType, uint64_t row, const DataCache::ToConvertDa& converter)
      : dataType_(dataType), row_(row), converter_(&converter) {}

  void BeginColumn(CInstance& /*quantity*/, const sparsematrix::ColumnInfo& /*column*/,
                   const tfx::String& /*unit*/, double /*noValue*/) override {}
  void EndColumn() override {}
  void WriteString(uint32_t row, const tfx::String& text) override;
  void WriteDouble(uint32_t row, double value) override;

  /// The row's value; the converter's no-value while the row was not written.
  double Value() const noexcept;
  /// The row's text; the converter's no-value text while the row was not written.
  const tfx::String& Text() const noexcept;
  /// 15 when the row holds a value, 0 when it was not written or holds the no-value.
  uint16_t Flag() const;

 private:
  uint32_t dataType_;
  uint64_t row_;
  bool written_ = false;
  double value_ = 0.0;
  tfx::String text_;
  const DataCache::ToConvertDa* converter_;  // not owned
};

}  // namespace hv::orv
