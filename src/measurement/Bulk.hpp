#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IBulk.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Status.hpp"
#include "util/conv/ValueTypeDa.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

class CStore;
class StoreLock;

/// The part that every bulk shares: the reference count, one reference to the store whose data
/// it reads and writes, the sizes, `Initialize` and the defaults of what a class does not offer.
///
/// Every scalar operation and `SetProperty` refuse with `Status::NotImplemented` here, so a class
/// overrides only what it offers and inherits the refusal of the rest. A channel bulk that adds
/// `IBulkFct` or `IBulkConfig` answers them through `FindOtherFace`.
///
/// Locking: every operation that reaches the data cache, the store manager or a bulk's mutable
/// state holds the store lock (`Lock`, recursive) for its whole run. `GetLength` and the unlocked
/// Float64 pair never take it: their callers hold it.
class CBulk : public tObject<IBulk, IBulkScalar> {
 public:
  // IBulk: what no class replaces.
  uint64_t Size64() final;
  uint32_t Size() final;
  void Initialize(uint64_t newBulkLength, IContainer* initialValue) final;
  void SetProperty(uint32_t property, uint32_t value) override;

  // IBulkScalar: refused unless a class offers the type.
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

 protected:
  /// Count 1 for the creator and one reference to the store.
  explicit CBulk(CStore& store);
  /// Releases the store, after the class's own members have gone.
  ~CBulk() override;

  /// The number of values. Takes no lock: its callers hold it.
  virtual uint64_t GetLength() = 0;

  CStore& Store() const noexcept { return *store_; }
  StoreLock& Lock() const noexcept;

 private:
  tInterfacePtr<CStore> store_;  // never null, never changes
};

/// The scalar face of the object behind `face` when it is a compressible-vector channel's bulk,
/// found from its class with no query and so with no reference added: for a caller whose own
/// reference holds the object while it uses the face. Null for any other object.
IBulkScalar* FindChannelScalarFace(IUnknown& face) noexcept;

/// The status code of a data-cache status other than 0 that an initialisation reports: a
/// read-only structure `StoreReadOnly`, a value that is the store's `NoWriteAccess`, a value
/// source's timeout or denied permission `Timeout` and `PermissionDenied`, anything else
/// `BulkWriteFailed`.
Status MapDataCacheError(DataCache::cErrCodeDa status) noexcept;

/// Throws the mapped code with `message` unless the status is 0.
void CheckInitialization(DataCache::cErrCodeDa status, std::u16string_view message);

}  // namespace hv::orv
