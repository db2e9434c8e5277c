#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "measurement/Bulk.hpp"
#include "measurement/BulkConfig.hpp"
#include "measurement/BulkFct.hpp"
#include "measurement/BulkFctBlockCache.hpp"
#include "measurement/ChannelBulk.hpp"
#include "orv/IInstance.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Status.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {
class ToInstDa;
}

namespace hv::orv {

class CContainer;
class CInstance;
class CStore;
class ValueArray;

/// The bulk over a local column's stored values (see `CreateBulkLocalColumn`). The compressible-
/// vector bulk uses it as its worker for stored values, and the raw-linear bulk derives from it,
/// replacing `ReadRawValues` and `GetRawValueType`.
///
/// Ownership: the bulk holds the wrappers of the local column, of its value sequence (once bound)
/// and of its measurement quantity (once asked for), and reaches each data-cache instance through
/// `CheckInstanceAlive` on every call, so a sequence or column deleted or rolled back through
/// another handle gives `Status::InstanceDeleted`, never a stale pointer.
///
/// Locking: every public operation holds the store lock for its whole run; the protected
/// helpers take none and are called with it held. All fields are guarded by that lock.
class CBulkLocalColumn : public tChannelBulk<CBulk, CBulkFct, CBulkConfig> {
 public:
  /// Commit the value sequence whenever the properties are applied, and do not announce it.
  static constexpr uint32_t kCommitValueInstance = 2;
  /// Commit the local column (and, for a column kept in the file, its quantity and submatrix)
  /// whenever the properties are applied, and do not announce it.
  static constexpr uint32_t kCommitLocalColumn = 4;

  CBulkLocalColumn(CStore& store, CInstance& localColumn);

  /// Whole and range reads and writes pass the flags too. Called right after construction.
  void EnableFlags() noexcept { flagsEnabled_ = true; }
  /// Replaces the property bits and applies them. Called with the store lock held.
  void SetPropertyBits(uint32_t bits);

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

  // IBulkScalar: the types the data cache keeps; UInt16, UInt32, UInt64 and Int8 are refused.
  uint8_t GetScalarUInt8(uint64_t index) override;
  int16_t GetScalarInt16(uint64_t index) override;
  int32_t GetScalarInt32(uint64_t index) override;
  int64_t GetScalarInt64(uint64_t index) override;
  float GetScalarFloat32(uint64_t index) override;
  double GetScalarFloat64(uint64_t index) override;
  std::u16string GetScalarString(uint64_t index) override;
  orvTime GetScalarTime(uint64_t index) override;
  /// The stored flag, 15 where none is stored; works whether flags are enabled or not.
  uint16_t GetScalarFlag(uint64_t index) override;
  void SetScalarUInt8(uint64_t index, uint8_t value) override;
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

  // IBulkFct: accessors of the stored values and flags, and the data cache's characteristics.
  void GetGetFloat64Function(void*& context, BulkGetFloat64Function& function) override;
  void GetPutFloat64Function(void*& context, BulkPutFloat64Function& function) override;
  void GetGetInt16Function(void*& context, BulkGetInt16Function& function) override;
  void GetPutInt16Function(void*& context, BulkPutInt16Function& function) override;
  /// The number of stored flags, not of values.
  uint64_t GetNumberOfValues() override;
  bool CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                      double& minimum, double& maximum, double& mean) override;
  void CalcChannelCharacteristics(uint64_t count, int32_t reserved, double x, double& minimum,
                                  double& maximum, uint32_t& monotony, uint32_t& invalid) override;

 protected:
  ~CBulkLocalColumn() override;

  /// 0 while the local column has no value sequence.
  uint64_t GetLength() override;

  /// Reads `count` values from the 0-based `start` into `buffer`, a block of that many elements
  /// of `retrievalType`; false when the data cache refuses.
  virtual bool ReadRawValues(uint64_t start, uint64_t count, uint32_t retrievalType,
                             DataCache::cValTypDa conversion, void* buffer);
  /// The value type code of the values as they are kept before any scaling.
  virtual uint32_t GetRawValueType();

  /// Finds the value sequence, asking the store with `mode` (0 for reads, the value type code of
  /// the data for writes, which may create it). True when bound.
  bool BindValueInstance(uint32_t mode);
  /// The bound value sequence's data-cache instance, binding it first; throws `code` with
  /// `message` when there is none.
  DataCache::ToInstDa& EnsureValueInstance(std::u16string_view message, Status code, uint32_t mode);
  /// The data-cache instances, checked alive; the value one only once bound.
  DataCache::ToInstDa& LocalColumnDa() const;
  DataCache::ToInstDa& ValueInstanceDa() const;
  /// Refuses on a read-only store, drops the caches and announces the coming change.
  void PrepareWrite();
  void ApplyCommitProperties();
  /// The local column's measurement quantity, found once.
  IInstance& GetMeasurementQuantity();

  uint32_t ValuesIndex() const noexcept { return valuesIndex_; }
  uint32_t FlagsIndex() const noexcept { return flagsIndex_; }
  uint32_t StoredType() const noexcept { return storedType_; }
  uint32_t RetrievalType() const noexcept { return retrievalType_; }
  DataCache::cValTypDa RetrievalConversion() const noexcept { return conversionType_; }
  bool IsReadOnly() const noexcept { return readOnly_; }
  bool FlagsEnabled() const noexcept { return flagsEnabled_; }
  /// The number of stored flags, counted once after each write preparation.
  uint64_t CountFlags();
  /// Blocks for the fallback Float64 accessor; both are invalidated by every write preparation.
  tBlockCache<double>& ValueCache() noexcept { return valueCache_; }
  tBlockCache<int16_t>& FlagCache() noexcept { return flagCache_; }
  /// The value at the 0-based position through the two blocks; NaN where its flag is not
  /// valid. Takes the store lock: the fallback accessor calls it from a plain pointer.
  double GetCachedFloat64(uint64_t position);
  /// The stored flag through the flag block, 15 beyond the stored flags. Called with the lock.
  uint16_t GetCachedFlag(uint64_t position);
  /// The Float64 read function handed out where the data cache has none; the context is the bulk.
  static double CachedFloat64Accessor(uint32_t position, void* context) noexcept;

 private:
  IContainer* ReadValuesAndFlags(uint64_t start, uint64_t count);
  /// Fills `flags` with the stored flags of the range, cut at the stored ones; empty for none.
  void ReadFlags(uint64_t start, uint64_t count, ValueArray& flags);
  void WriteValues(uint64_t start, IContainer* values, bool setLength);
  void WriteFlags(uint64_t start, CContainer& container, uint32_t n, bool setLength);
  template <class T>
  T ReadScalar(uint64_t index, DataCache::cValTypDa type);
  template <class T>
  void WriteScalar(uint64_t index, const T& value, DataCache::cValTypDa type);

  tInterfacePtr<IInstance> measurementQuantity_;  // null until first asked for
  bool readOnly_ = true;                          // the store's answer at construction
  bool flagsEnabled_ = false;
  uint32_t propertyBits_ = 0;
  tInterfacePtr<CInstance> valueInstance_;  // null until bound; then never changes
  uint32_t storedType_ = 0;
  uint32_t valuesIndex_ = 0;  // 1-based, in the value sequence's entity
  uint32_t flagsIndex_ = 0;   // 1-based, in the local column's entity; 0 without "flags"
  tInterfacePtr<CInstance> localColumn_;  // never null
  uint32_t retrievalType_ = 0;            // 0 until set or bound
  DataCache::cValTypDa conversionType_{};
  tBlockCache<double> valueCache_;
  tBlockCache<int16_t> flagCache_;
  uint64_t flagCount_ = kNotCounted;

  static constexpr uint64_t kNotCounted = ~uint64_t{0};
};

}  // namespace hv::orv
