// The bulk of an instance attribute's value: one value, at every index.
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "datacache/Instance.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/BulkInstAttrib.hpp"
#include "measurement/BulkOneValue.hpp"
#include "model/Instance.hpp"
#include "orv/IContainer.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"
#include "values/Container.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;

constexpr uint32_t Code(ValueType type) { return static_cast<uint32_t>(type); }

}  // namespace

/// The name and value type never change after construction; the retrieval type and its
/// data-cache type are guarded by the store lock. Whether the instance attribute holds a value is
/// asked anew by every operation.
class CBulkInstAttrib final : public CBulkOneValue {
 public:
  // Fails for an instance that is already gone, so a bulk never starts out on one. Later
  // operations check again, because the instance can go while the bulk still refers to it.
  CBulkInstAttrib(CStore& store, CInstance& instance, std::u16string_view name, uint32_t valueType)
      : CBulkOneValue(store), instance_(&instance), name_(name), valueType_(valueType) {
    vrk::iVrk& storeObject = *Store().GetPluginStore();
    storeObject.PrepareInstance(instance_->CheckInstanceAlive());
    // Read once and kept: writes are judged by this answer, not by a later state of the store.
    readOnly_ = storeObject.IsReadOnly();
    retrievalType_ = valueType;
    conversionType_ =
        valueType == Code(ValueType::Enum) ? cValTypDa::Text : ToConversionType(valueType);
  }

  uint32_t GetType() override {
    const std::scoped_lock lock(Lock());
    return valueType_;
  }
  void SetRetrievalType(uint32_t type) override {
    const std::scoped_lock lock(Lock());
    // The enumeration code can be in force only as the type taken over at construction. Once
    // another retrieval type has been set, there is no way back to it, even for an enumeration
    // attribute.
    if (type == Code(ValueType::Enum) || type == Code(ValueType::Instance)) {
      ThrowError(u"cannot set this retrieval type ", Status::TypeNotAllowed);
    }
    // The conversion is looked up before anything is stored: if it throws, both fields keep their
    // old values and still belong together.
    conversionType_ = ToConversionType(type);
    retrievalType_ = type;
  }
  IContainer* GetValues() override;
  void SetValues(IContainer* values) override {
    const std::scoped_lock lock(Lock());
    Write(0, values);
  }
  void SetValuesSubset(uint64_t start, IContainer* values) override {
    const std::scoped_lock lock(Lock());
    Write(start, values);
  }

  // The value reads and writes take any index: every index is the one value.
  uint8_t GetScalarUInt8(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return Read<uint8_t>(cValTypDa::UInt8);
  }
  int16_t GetScalarInt16(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return Read<int16_t>(cValTypDa::Int16);
  }
  int32_t GetScalarInt32(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return Read<int32_t>(cValTypDa::Int32);
  }
  int64_t GetScalarInt64(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return Read<int64_t>(cValTypDa::Int64);
  }
  float GetScalarFloat32(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return Read<float>(cValTypDa::Float32);
  }
  double GetScalarFloat64(uint64_t index) override {
    const std::scoped_lock lock(Lock());
    return GetScalarFloat64Unlocked(index);
  }
  // Takes no lock, so the caller must hold the store lock; the locked variant above does just that
  // and forwards here.
  double GetScalarFloat64Unlocked(uint64_t /*index*/) override {
    return Read<double>(cValTypDa::Float64);
  }
  std::u16string GetScalarString(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    // The data cache fills its own string type, and the text is copied into the interface's string
    // while the lock is still held.
    return std::u16string(Read<tfx::String>(cValTypDa::Text).view());
  }
  orvTime GetScalarTime(uint64_t /*index*/) override {
    const std::scoped_lock lock(Lock());
    return ToInterfaceTime(Read<util::Timestamp>(cValTypDa::Time));
  }
  uint16_t GetScalarFlag(uint64_t index) override {
    const std::scoped_lock lock(Lock());
    // Unlike the value accessors, the flag exists at index 0 only.
    if (index != 0) ThrowError(u"illegal index", Status::BulkReadFailed);
    // The flag is not stored anywhere: it is derived from whether the attribute holds a value now,
    // so it follows each write and removal.
    return GetLength() != 0 ? kFlagValid : 0;
  }

  void SetScalarUInt8(uint64_t /*index*/, uint8_t value) override {
    const std::scoped_lock lock(Lock());
    WriteOne(value, cValTypDa::UInt8);
  }
  void SetScalarInt16(uint64_t /*index*/, int16_t value) override {
    const std::scoped_lock lock(Lock());
    WriteOne(value, cValTypDa::Int16);
  }
  void SetScalarInt32(uint64_t /*index*/, int32_t value) override {
    const std::scoped_lock lock(Lock());
    WriteOne(value, cValTypDa::Int32);
  }
  void SetScalarInt64(uint64_t /*index*/, int64_t value) override {
    const std::scoped_lock lock(Lock());
    WriteOne(value, cValTypDa::Int64);
  }
  void SetScalarFloat32(uint64_t /*index*/, float value) override {
    const std::scoped_lock lock(Lock());
    WriteOne(value, cValTypDa::Float32);
  }
  void SetScalarFloat64(uint64_t index, double value) override {
    const std::scoped_lock lock(Lock());
    SetScalarFloat64Unlocked(index, value);
  }
  void SetScalarFloat64Unlocked(uint64_t /*index*/, double value) override {
    WriteOne(value, cValTypDa::Float64);
  }
  void SetScalarString(uint64_t /*index*/, std::u16string_view value) override {
    // Built before the lock is taken, so that copying a long text does not lengthen the locked
    // period.
    const tfx::String text(value);
    const std::scoped_lock lock(Lock());
    WriteOne(text, cValTypDa::Text);
  }
  void SetScalarTime(uint64_t /*index*/, const orvTime& value) override {
    const std::scoped_lock lock(Lock());
    // `FromWords` takes the seconds first, the reverse of their order in `orvTime`; both words are
    // 64 bits wide, so swapping them would give a wrong time.
    WriteOne(util::Timestamp::FromWords(value.seconds, value.fraction), cValTypDa::Time);
  }
  void SetScalarFlag(uint64_t index, uint16_t flag) override;

 private:
  ~CBulkInstAttrib() override = default;

  // The length is 1 while a value is present and 0 otherwise. A failed query also counts as 0, but
  // a gone instance makes `InstDa` throw. The status is compared first, so `set` is filled before
  // it is tested.
  uint64_t GetLength() override {
    bool set = false;
    return InstDa().IsSetInstanceAttribute(name_, set) == DataCache::Err::Ok && set ? 1 : 0;
  }

  // Checks on each call that the instance still exists. The reference is meant for use under the
  // current lock and must not be kept for a later operation.
  DataCache::ToInstDa& InstDa() const { return *instance_->CheckInstanceAlive(); }

  // Every change goes through here before it touches the data cache. The order matters: a
  // read-only store and a gone instance are refused before the change is announced, and the
  // announcement comes before the change itself.
  DataCache::ToInstDa& PrepareWrite() {
    if (readOnly_) ThrowError(u"store is readonly", Status::StoreReadOnly);
    DataCache::ToInstDa& instance = InstDa();
    Store().GetPluginStore()->AnnounceChange(&instance);
    return instance;
  }

  // The data cache receives a bare address, so `T` must be the very type that `type` names, such
  // as `int16_t` with `Int16`; the compiler cannot catch a mismatch. Called with the store lock
  // held.
  template <class T>
  T Read(cValTypDa type) {
    T value{};
    if (InstDa().GetInstanceAttribute(name_, &value, type) != DataCache::Err::Ok) {
      ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
    }
    return value;
  }

  // As in `Read`, `T` and `type` must agree. Conversion to the attribute's own type is left to the
  // data cache, and any status but `Ok` becomes an exception.
  template <class T>
  void WriteOne(const T& value, cValTypDa type) {
    DataCache::ToInstDa& instance = PrepareWrite();
    if (instance.SetInstanceAttribute(name_, &value, type) != DataCache::Err::Ok) {
      ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
    }
  }

  void Write(uint64_t start, IContainer* values);

  tInterfacePtr<CInstance> instance_;  // never null
  bool readOnly_ = true;               // the store's answer at construction
  // Forms a pair with `conversionType_`: this code types the container, the other tells the data
  // cache what to put into it. Change them together.
  uint32_t retrievalType_ = 0;
  cValTypDa conversionType_{};
  const std::u16string name_;
  const uint32_t valueType_;
};

// Delivers one element in the retrieval type. Presence is not asked first, so any status but `Ok`
// from the data cache ends in the read failure, and no empty container is returned.
IContainer* CBulkInstAttrib::GetValues() {
  const std::scoped_lock lock(Lock());
  const auto failed = [] {
    ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
  };
  // An instance attribute holds no instances; a container of them is the caller's wrappers.
  if (retrievalType_ == Code(ValueType::Instance)) failed();
  DataCache::ToInstDa& instance = InstDa();
  // Adopted at once, so an exception from any later step releases the container; only `Detach` at
  // the end passes the reference to the caller.
  auto container = tInterfacePtr<IContainer>::Adopt(CreateTypedContainer(retrievalType_, 1));
  // The element must exist before the data pointer is taken, since the read assigns into it.
  container->Resize(1);
  void* data = static_cast<CContainer&>(*container).GetCheckedData(retrievalType_);
  const auto status = ReadElements(data, conversionType_, 1, [&](void* element) {
    return instance.GetInstanceAttribute(name_, element, conversionType_);
  });
  if (status != DataCache::Err::Ok) failed();
  return container.Detach();
}

// Shared by both container writes, which hold the store lock. Only one value at start 0 fits: a
// container of two is refused, and so is a single value at start 1.
void CBulkInstAttrib::Write(uint64_t start, IContainer* values) {
  CContainer& container = ContainerToWrite(values);
  if (start != 0 || container.Size() != 1) {
    ThrowError(u"Bulk: instance attributes are scalar", Status::BulkWriteFailed);
  }
  const uint32_t type = TypeToWrite(container.GetType());
  // Looked up before `PrepareWrite`, so a type the lookup refuses by throwing causes no
  // announcement.
  const cValTypDa conversion = ToConversionType(type);
  DataCache::ToInstDa& instance = PrepareWrite();
  const auto failed = [] { ThrowError(u"Bulk::SetValues failed", Status::BulkWriteFailed); };
  if (type == Code(ValueType::Instance)) failed();
  // The callback gets the container's own element, or for text a data-cache copy that lives only
  // during the call.
  const auto status =
      WriteElements(container.GetCheckedData(type), conversion, 1, [&](const void* element) {
        return instance.SetInstanceAttribute(name_, element, conversion);
      });
  if (status != DataCache::Err::Ok) failed();
}

// Taking the value away is a write: refused on a read-only store and announced first. A bulk
// cannot make a value valid: that takes a value.
void CBulkInstAttrib::SetScalarFlag(uint64_t index, uint16_t flag) {
  const std::scoped_lock lock(Lock());
  // Comes before the argument checks, so on a read-only store even a wrong index or a valid flag
  // is answered with `Status::StoreReadOnly`.
  DataCache::ToInstDa& instance = PrepareWrite();
  if (index != 0) ThrowError(u"illegal index", Status::BulkReadFailed);
  // A flag with all valid bits is refused even when a value is present. Any other flag, 0 or 7
  // alike, removes the value; its bits are not kept, and the flag then reads as 0.
  if ((flag & kFlagValid) == kFlagValid) {
    ThrowError(u"cannot set undefined value to valid", Status::BulkReadFailed);
  }
  if (instance.UnSetInstanceAttribute(name_) != DataCache::Err::Ok) {
    ThrowError(u"Bulk::SetValues failed for attribute ", Status::BulkWriteFailed);
  }
}

IBulk* CreateBulkInstAttrib(CStore& store, CInstance& instance, std::u16string_view name,
                            uint32_t valueType) {
  // `std::nothrow` covers only the allocation: what the constructor throws, such as for a gone
  // instance, passes through to the caller, and the memory is freed by the language.
  auto* bulk = new (std::nothrow) CBulkInstAttrib(store, instance, name, valueType);
  if (bulk == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return bulk;
}

}  // namespace hv::orv
