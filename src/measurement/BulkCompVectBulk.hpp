#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "measurement/Bulk.hpp"
#include "orv/IBulk.hpp"
#include "orv/InterfacePtr.hpp"

namespace DataCache {
class ToInstDa;
}

namespace hv::orv {

class CInstance;
class CompVectWorker;
class ValueArray;

/// The bulk of one channel of a compressible-vector matrix: a facade over a worker bulk made for
/// the sequence representation stored in the channel's local column. The facade owns what
/// belongs to the channel as a whole (type, unit, flags, row count, the representation and its
/// conversion) and forwards the value operations to the worker.
///
/// Ownership: the facade holds the channel, its local column and its submatrix through their
/// instance wrappers and reaches their data-cache instances only through `CheckInstanceAlive`,
/// so a channel deleted, rolled back or converted through another handle gives
/// `Status::InstanceDeleted`, never freed memory. It holds the only references to the worker;
/// the worker's pointer back to the facade holds none.
///
/// Locking: every operation of its own holds the store lock for its whole run; the helpers the
/// workers call (`GetNumberOfRows`, `ReadFlags`, `GetCachedFlag`, ...) expect it held.
class CBulkCompressibleVector final : public CBulk, public IBulkConfig, public IBulkFct {
 public:
  /// Builds the facade and its first worker; see `CreateBulkCompressibleVector`.
  CBulkCompressibleVector(CStore& store, CInstance& channel, uint32_t propertyBits);
  ~CBulkCompressibleVector() override;

  // IUnknown, once for every face.
  QueryResult QueryInterface(const Guid& iid, void** out) override {
    return CBulk::QueryInterface(iid, out);
  }
  uint32_t AddRef() override { return CBulk::AddRef(); }
  uint32_t Release() override { return CBulk::Release(); }

  // IBulk
  uint32_t GetType() override;
  void SetRetrievalType(uint32_t type) override;
  std::u16string GetUnitString() override;
  void SetUnitString(std::u16string_view unit) override;
  IContainer* GetValues() override;
  void SetValues(IContainer* values) override;
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) override;
  void SetValuesSubset(uint64_t start, IContainer* values) override;
  void SetProperty(uint32_t property, uint32_t value) override;
  void InitializeEx(uint64_t newBulkLength, uint64_t beginInitializingHere,
                    IContainer* initialValue) override;

  // IBulkScalar: forwarded, but for the flags, which are the channel's.
  uint8_t GetScalarUInt8(uint64_t index) override;
  uint16_t GetScalarUInt16(uint64_t index) override;
  uint32_t GetScalarUInt32(uint64_t index) override;
  uint64_t GetScalarUInt64(uint64_t index) override;
  int8_t GetScalarInt8(uint64_t index) override;
  int16_t GetScalarInt16(uint64_t index) override;
  int32_t GetScalarInt32(uint64_t index) override;
  int64_t GetScalarInt64(uint64_t index) override;
  float GetScalarFloat32(uint64_t index) override;
  double GetScalarFloat64(uint64_t index) override;
  std::u16string GetScalarString(uint64_t index) override;
  orvTime GetScalarTime(uint64_t index) override;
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
  double GetScalarFloat64Unlocked(uint64_t index) override;
  void SetScalarFloat64Unlocked(uint64_t index, double value) override;

  // IBulkConfig
  IContainer* GetSequenceRepresentation(uint32_t& representation) override;
  void SetSequenceRepresentation(IContainer* parameters, uint32_t representation) override;
  void SetNumberOfRows(uint64_t numberOfRows) override;
  uint32_t GetRawDataType() override;

  // IBulkFct: accessors through this bulk's own scalar operations; the rest the worker's.
  void GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) override;
  void GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) override;
  void GetGetInt16Function(void*& context, BulkGetInt16Function& function) override;
  void GetPutInt16Function(void*& context, BulkPutInt16Function& function) override;
  uint64_t GetNumberOfValues() override;
  bool GetPartMinMax(uint64_t start, uint64_t end, bool plainScan, double& minimum,
                     double& maximum) override;
  void GetChannelCharacteristics(uint64_t sizeToCheck, int32_t reserved, double x, double& minimum,
                                 double& maximum, uint32_t& monotony, uint32_t& invalid) override;
  bool GetPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                     double& minimum, double& maximum, double& mean) override;

  // For the workers; the store lock is held.

  CStore& GetStore() const noexcept { return Store(); }
  CInstance& GetLocalColumn() const noexcept { return *localColumn_; }
  CInstance& GetSubmatrix() const noexcept { return *submatrix_; }
  CInstance& GetMeasurementQuantity() const noexcept { return *channel_; }
  uint32_t GetRetrievalType() const noexcept { return retrievalType_; }
  bool IsReadOnly() const noexcept { return readOnly_; }
  uint32_t GetPropertyBits() const noexcept { return propertyBits_; }
  /// The channel's row count: 0 while "number_of_rows" holds no valid value.
  uint64_t GetNumberOfRows();
  /// Writes "number_of_rows"; the data cache's status is not the caller's concern: a submatrix
  /// without the attribute keeps its values without a row count.
  void WriteNumberOfRows(uint64_t numberOfRows);
  /// The stored flags from `start`, at most `count`, as UInt16 into `flags`; empty where none
  /// are stored there.
  void ReadFlags(uint64_t start, uint64_t count, ValueArray& flags);
  uint16_t GetCachedFlag(uint64_t position);
  /// Refuses a write on a read-only store, forgets the counted flags and announces the change.
  void PrepareWrite();
  /// Replaces the worker by one for `representation`; a failure keeps the previous one.
  void CreateWorkerBulk(uint32_t representation);
  uint32_t GetCurrentRepresentation() const noexcept { return representation_; }

 protected:
  uint64_t GetLength() override;
  void* FindOtherFace(const Guid& iid) override;

 private:
  static constexpr uint64_t kNotCounted = ~uint64_t{0};
  static constexpr uint32_t kCacheCapacity = 512;

  void ForgetFlags() noexcept;
  /// `Status::NotImplemented` for a worker without accessors.
  IBulkFct& WorkerFunctions() const;
  uint64_t CountFlags();
  /// Raises "number_of_rows" to the worker's length when the channel has grown past it; never
  /// lowers it, so a range or scalar write takes no rows from other readers.
  void RaiseNumberOfRows();

  uint32_t representation_ = 0;
  tInterfacePtr<CInstance> channel_;
  uint32_t propertyBits_;
  tInterfacePtr<CInstance> localColumn_;
  tInterfacePtr<CInstance> submatrix_;
  uint32_t rowsIndex_ = 0;
  bool readOnly_ = false;
  uint32_t retrievalType_ = 0;
  bool displayTime_ = false;
  uint32_t flagsIndex_ = 0;
  uint64_t flagCount_ = kNotCounted;
  uint64_t cacheStart_ = 0;
  uint32_t cacheSize_ = 0;  // 0: nothing cached
  std::array<int16_t, kCacheCapacity> cache_{};
  tInterfacePtr<IBulk> worker_;
  tInterfacePtr<IBulkScalar> workerScalar_;
  tInterfacePtr<IBulkFct> workerFunctions_;
  CompVectWorker* computed_ = nullptr;  // the worker itself when it computes; lives as long
};

}  // namespace hv::orv
