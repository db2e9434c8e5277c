#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "measurement/Bulk.hpp"
#include "measurement/BulkConfig.hpp"
#include "measurement/BulkFct.hpp"
#include "measurement/ChannelBulk.hpp"
#include "measurement/SparseLoader.hpp"
#include "orv/InterfacePtr.hpp"

namespace DataCache {
class ToConvertDa;
}

namespace hv::orv {

class CInstance;
class CMatrixSparseMatrix;
class CStore;
class CWriteAdaptorOrvScalar;

/// The bulk of `CreateBulkSparseMatrix`.
///
/// Ownership: holds the matrix (and through it the loader) and the channel's wrapper; the
/// column's description holds the wrappers of its local column and value sequence. Every read
/// reaches the data cache through `CheckInstanceAlive`, so a channel or submatrix deleted or
/// rolled back meanwhile gives `Status::InstanceDeleted`.
///
/// Locking: every operation but `GetLength`, the unlocked Float64 read and the refusals holds the
/// store lock for its whole run; the description never changes, the retrieval type is guarded
/// by the lock.
class CBulkSparseMatrix final : public tChannelBulk<CBulk, CBulkFct, CBulkConfig> {
 public:
  CBulkSparseMatrix(CStore& store, CMatrixSparseMatrix& matrix, CInstance& quantity);

  // IBulk
  uint32_t GetType() override;
  void SetRetrievalType(uint32_t type) override;
  std::u16string GetUnitString() override;
  void SetUnitString(std::u16string_view unit) override;
  IContainer* GetValues() override;
  void SetValues(IContainer* values) override;
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) override;
  void SetValuesSubset(uint64_t start, IContainer* values) override;
  void InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                    IContainer* initialValue) override;

  // IBulkScalar: each read has the loader write the whole column. UInt16, UInt32, UInt64 and
  // Int8 are refused by the base.
  uint8_t GetScalarUInt8(uint64_t index) override;
  int16_t GetScalarInt16(uint64_t index) override;
  int32_t GetScalarInt32(uint64_t index) override;
  int64_t GetScalarInt64(uint64_t index) override;
  float GetScalarFloat32(uint64_t index) override;
  double GetScalarFloat64(uint64_t index) override;
  std::u16string GetScalarString(uint64_t index) override;
  orvTime GetScalarTime(uint64_t index) override;
  /// 0 where the row has no value, else 15.
  uint16_t GetScalarFlag(uint64_t index) override;
  void SetScalarUInt8(uint64_t index, uint8_t value) override;
  void SetScalarUInt16(uint64_t index, uint16_t value) override;
  void SetScalarUInt32(uint64_t index, uint32_t value) override;
  void SetScalarUInt64(uint64_t index, uint64_t value) override;
  void SetScalarInt8(uint64_t index, int8_t value) override;
  void SetScalarInt16(uint64_t index, int16_t value) override;
  void SetScalarInt32(uint64_t index, int32_t value) override;
  void SetScalarInt64(uint64_t index, int64_t value) override;
  void SetScalarFloat32(uint64_t index, float value) override;
  void SetScalarFloat64(uint64_t index, double value) override;
  void SetScalarString(uint64_t index, std::u16string_view value) override;
  void SetScalarTime(uint64_t index, const orvTime& value) override;
  void SetScalarFlag(uint64_t index, uint16_t flag) override;
  /// For callers that hold the store lock.
  double GetScalarFloat64Unlocked(uint64_t index) override;
  void SetScalarFloat64Unlocked(uint64_t index, double value) override;

 protected:
  ~CBulkSparseMatrix() override;
  uint64_t GetLength() override;

 private:
  bool IsText() const noexcept;
  const DataCache::ToConvertDa& Converter() const;
  /// The rows [start, start + count) (count 0: to the end) in the retrieval type.
  IContainer* ReadValues(uint64_t start, uint64_t count);
  /// Reads the whole column and hands row `index` to `deliver`; `Status::BulkReadFailed` for an
  /// index beyond the column.
  template <class F>
  auto ReadRow(uint64_t index, F&& deliver);

  // Declared first, so that the matrix, which owns the loader, goes last.
  tInterfacePtr<CMatrixSparseMatrix> matrix_;
  tInterfacePtr<CInstance> quantity_;
  uint32_t retrievalType_ = 0;
  bool isTime_ = false;
  sparsematrix::ColumnInfo columnInfo_;
};

}  // namespace hv::orv
