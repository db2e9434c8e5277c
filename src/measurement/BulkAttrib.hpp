#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "measurement/BulkWithoutUnit.hpp"
#include "orv/InterfacePtr.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace DataCache {
class ToInstDa;
}

namespace hv::orv {

class CInstance;
class CStore;
class IBulk;

/// A new bulk over the values of the attribute at 1-based `attributeIndex` of `instance`'s
/// entity, with one reference for the caller. The bulk holds a reference to the store and to the
/// instance. Fails with `Status::InstanceDeleted` for a gone instance, `Status::OutOfMemory` when
/// it cannot be made. Called with the store lock held.
IBulk* CreateBulkAttrib(CStore& store, CInstance& instance, uint32_t attributeIndex);

/// The values of one attribute of one instance, read and written in the data cache on every
/// call: the bulk keeps no values, so it sees every other write at once. It keeps no flags: a
/// value counts as valid when it is set.
///
/// Every operation reaches the data-cache instance through the instance's `CheckInstanceAlive`,
/// so a bulk over a deleted instance fails with `Status::InstanceDeleted`. The retrieval type,
/// its data-cache type and the property bits are guarded by the store lock; the rest never
/// changes after construction.
class CBulkAttrib final : public CBulkWithoutUnit {
 public:
  CBulkAttrib(CStore& store, CInstance& instance, uint32_t attributeIndex);

  // IBulk
  uint32_t GetType() override;
  void SetRetrievalType(uint32_t type) override;
  IContainer* GetValues() override;
  void SetValues(IContainer* values) override;
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) override;
  void SetValuesSubset(uint64_t start, IContainer* values) override;
  /// Property 2 non-zero: every later value write commits the instance's store first instead of
  /// announcing the change.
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
  uint16_t GetScalarFlag(uint64_t index) override;
  void SetScalarUInt8(uint64_t index, uint8_t value) override;
  void SetScalarInt16(uint64_t index, int16_t value) override;
  void SetScalarInt32(uint64_t index, int32_t value) override;
  void SetScalarInt64(uint64_t index, int64_t value) override;
  void SetScalarFloat32(uint64_t index, float value) override;
  void SetScalarFloat64(uint64_t index, double value) override;
  void SetScalarString(uint64_t index, std::u16string_view value) override;
  void SetScalarTime(uint64_t index, const orvTime& value) override;
  /// Unsets the value: a bulk can make a value invalid, never valid.
  void SetScalarFlag(uint64_t index, uint16_t flag) override;
  double GetScalarFloat64Unlocked(uint64_t index) override;
  void SetScalarFloat64Unlocked(uint64_t index, double value) override;

 private:
  ~CBulkAttrib() override;

  uint64_t GetLength() override;

  DataCache::ToInstDa& InstDa() const;
  /// The value type code of the attribute: its own, an enumeration as `ValueType::Enum`.
  uint32_t GetAttributeValueType(const DataCache::ToInstDa& instance) const;
  /// Refuses a write on a read-only store, then announces it or, with property 2, commits.
  void PrepareWrite(DataCache::ToInstDa& instance);
  IContainer* ReadValues(uint64_t start, uint64_t count);
  void WriteValues(uint64_t start, IContainer* values, bool setLength);
  /// One value in the data cache's element type `T` of `type`.
  template <class T>
  T ReadScalar(uint64_t index, DataCache::cValTypDa type);
  template <class T>
  void WriteScalar(uint64_t index, const T& value, DataCache::cValTypDa type);

  tInterfacePtr<CInstance> instance_;  // never null
  const uint32_t attributeIndex_;      // 1-based
  uint32_t retrievalType_ = 0;
  DataCache::cValTypDa conversionType_{};
  uint32_t properties_ = 0;
  bool readOnly_ = true;  // the store's answer at construction
};

}  // namespace hv::orv
