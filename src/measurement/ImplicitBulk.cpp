// The worker of implicit channels: values computed from a first value and an increment, in the
// retrieval type that the compressible-vector bulk keeps; every write refused.
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "measurement/Bulk.hpp"
#include "measurement/BulkCompVectBulk.hpp"
#include "measurement/BulkCompVectWorker.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/BulkFct.hpp"
#include "measurement/ChannelBulk.hpp"
#include "measurement/ImplicitWorker.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"
#include "values/Container.hpp"
#include "values/ValueArray.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

// Shared by the typed value setters; it throws before any lock is taken or state touched.
[[noreturn]] void RefuseScalar() {
  ThrowError(u"SetScalar not supported for implicit channels", Status::BulkWriteFailed);
}

// String and Time can be delivered although no worker computes in them: the holder computes in the
// stored type and converts afterwards.
bool IsDeliverable(uint32_t type) noexcept {
  return IsImplicitStoredType(type) || type == static_cast<uint32_t>(ValueType::String) ||
         type == static_cast<uint32_t>(ValueType::Time);
}

// Presents one object both as a bulk and as the `CompVectWorker` of its owner. No values are
// stored: `holder_` computes them from the parameters, while the row count, the retrieval type and
// the flags come from `owner_` at each call. The bulk reads and typed getters take the store lock
// before they use either.
class CBulkCompVectImplicit final : public tChannelBulk<CBulk, CBulkFct>, public CompVectWorker {
 public:
  CBulkCompVectImplicit(CBulkCompressibleVector& owner, uint32_t representation)
      : tChannelBulk(owner.GetStore()), representation_(representation), owner_(owner) {
    DataCache::ToInstDa* localColumn = owner.GetLocalColumn().CheckInstanceAlive();
    // The parameters are copied into the worker here, so a later `WriteGenerationParameters` on
    // the same column does not change what this object computes.
    holder_.Create(*localColumn);
    Store().GetPluginStore()->PrepareInstance(localColumn);
  }

  uint32_t GetType() override { return 0; }
  // Ignored because `Read` asks the owner for the retrieval type; a value kept here would have no
  // effect.
  void SetRetrievalType(uint32_t /*type*/) override {}
  std::u16string GetUnitString() override { return {}; }
  void SetUnitString(std::u16string_view /*unit*/) override {}

  IContainer* GetValues() override {
    const std::scoped_lock lock(Lock());
    const uint64_t length = GetLength();
    // An empty channel is an error here, whereas `GetValuesSubset(0, 0)` on the same channel
    // returns an empty container.
    if (length == 0) ThrowError(u"Bulk: No data available", Status::BulkNoData);
    return Read(0, length);
  }
  IContainer* GetValuesSubset(uint64_t start, uint64_t count) override {
    const std::scoped_lock lock(Lock());
    // Count 0 means everything from `start` to the end. With 10 rows, (4, 0) becomes 6 values from
    // position 4, while (10, 0) stays at 0 and yields an empty container; (11, 0) throws, since
    // the subtraction below would wrap around.
    if (count == 0) {
      const uint64_t length = GetLength();
      if (start > length)
        ThrowError(u"start beyond the end of the channel", Status::BulkReadFailed);
      count = length - start;
    }
    return Read(start, count);
  }
  void SetValues(IContainer* /*values*/) override {
    ThrowError(u"SetValues not supported for implicit channels", Status::BulkWriteFailed);
  }
  void SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) override {
    ThrowError(u"SetValuesSubset not supported for implicit channels", Status::BulkWriteFailed);
  }
  void InitializeEx(uint64_t /*newBulkLength*/, uint64_t /*beginInitializingHere*/,
                    IContainer* /*initialValue*/) override {
    ThrowError(u"Initialize not supported for implicit channels", Status::BulkWriteFailed);
  }

  uint8_t GetScalarUInt8(uint64_t index) override { return Get<uint8_t>(index, ValueType::UInt8); }
  uint16_t GetScalarUInt16(uint64_t index) override {
    return Get<uint16_t>(index, ValueType::UInt16);
  }
  uint32_t GetScalarUInt32(uint64_t index) override {
    return Get<uint32_t>(index, ValueType::UInt32);
  }
  uint64_t GetScalarUInt64(uint64_t index) override {
    return Get<uint64_t>(index, ValueType::UInt64);
  }
  int8_t GetScalarInt8(uint64_t index) override { return Get<int8_t>(index, ValueType::Int8); }
  int16_t GetScalarInt16(uint64_t index) override { return Get<int16_t>(index, ValueType::Int16); }
  int32_t GetScalarInt32(uint64_t index) override { return Get<int32_t>(index, ValueType::Int32); }
  int64_t GetScalarInt64(uint64_t index) override { return Get<int64_t>(index, ValueType::Int64); }
  float GetScalarFloat32(uint64_t index) override { return Get<float>(index, ValueType::Float32); }
  double GetScalarFloat64(uint64_t index) override {
    return Get<double>(index, ValueType::Float64);
  }
  std::u16string GetScalarString(uint64_t index) override {
    return Get<std::u16string>(index, ValueType::String);
  }
  orvTime GetScalarTime(uint64_t index) override {
    // `Get` has released the lock by the time the timestamp is turned into the interface's time
    // type, which works on a local copy only.
    return ToInterfaceTime(Get<util::Timestamp>(index, ValueType::Time));
  }
  uint16_t GetScalarFlag(uint64_t index) override {
    const std::scoped_lock lock(Lock());
    // Flags are not computed like the values; the owner supplies them.
    return owner_.GetCachedFlag(index);
  }
  // Takes no lock, unlike the other value getters, so the caller has to hold it.
  double GetScalarFloat64Unlocked(uint64_t index) override { return holder_.ReadFloat64(index); }

  void SetScalarUInt8(uint64_t /*index*/, uint8_t /*value*/) override { RefuseScalar(); }
  void SetScalarUInt16(uint64_t /*index*/, uint16_t /*value*/) override { RefuseScalar(); }
  void SetScalarUInt32(uint64_t /*index*/, uint32_t /*value*/) override { RefuseScalar(); }
  void SetScalarUInt64(uint64_t /*index*/, uint64_t /*value*/) override { RefuseScalar(); }
  void SetScalarInt8(uint64_t /*index*/, int8_t /*value*/) override { RefuseScalar(); }
  void SetScalarInt16(uint64_t /*index*/, int16_t /*value*/) override { RefuseScalar(); }
  void SetScalarInt32(uint64_t /*index*/, int32_t /*value*/) override { RefuseScalar(); }
  void SetScalarInt64(uint64_t /*index*/, int64_t /*value*/) override { RefuseScalar(); }
  void SetScalarFloat32(uint64_t /*index*/, float /*value*/) override { RefuseScalar(); }
  void SetScalarFloat64(uint64_t /*index*/, double /*value*/) override { RefuseScalar(); }
  void SetScalarString(uint64_t /*index*/, std::u16string_view /*value*/) override {
    RefuseScalar();
  }
  void SetScalarTime(uint64_t /*index*/, const orvTime& /*value*/) override { RefuseScalar(); }
  // Returns quietly and stores nothing, whereas the value setters throw.
  void SetScalarFlag(uint64_t /*index*/, uint16_t /*flag*/) override {}
  void SetScalarFloat64Unlocked(uint64_t /*index*/, double /*value*/) override { RefuseScalar(); }

  // CompVectWorker: first and increment, or the first alone for a constant channel.
  void GetGenerationParameters(ValueArray& parameters) override {
    // Representation 1 asks for the first value alone and any other for both. The values keep the
    // stored type, whatever the retrieval type is.
    holder_.GetParameters(parameters, representation_ == 1 ? 1 : 2);
  }
  uint32_t GetRawType() override { return 0; }

  // A computed channel is monotonous: its first and last values are its extremes.
  bool CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t /*mode*/, double /*x*/,
                                      double& minimum, double& maximum, double& mean) override {
    // The range is half open and must hold at least one value, because the last position read is
    // `end - 1`. With first 10, increment -2 and the range 2 to 5, positions 2 and 4 give 6 and 2,
    // which are swapped to minimum 2 and maximum 6, with mean 4.
    const std::scoped_lock lock(Lock());
    minimum = holder_.ReadFloat64(start);
    maximum = holder_.ReadFloat64(end - 1);
    if (minimum > maximum) std::swap(minimum, maximum);
    // For evenly spaced values the midpoint of the extremes is the mean, so no loop is needed.
    // Halving before adding keeps two very large values from overflowing to infinity.
    mean = minimum * 0.5 + maximum * 0.5;
    return true;
  }
  void CalcChannelCharacteristics(uint64_t count, int32_t /*reserved*/, double /*x*/,
                                  double& minimum, double& maximum, uint32_t& monotony,
                                  uint32_t& invalid) override {
    const std::scoped_lock lock(Lock());
    // No value is reported as invalid; the owner's flags are not consulted.
    invalid = 0;
    // Handled first because `count - 1` would wrap around for an empty channel.
    if (count == 0) {
      minimum = std::nan("");
      maximum = std::nan("");
      monotony = kMonotonyConstant;
      return;
    }
    // Rising is the assumption that the comparison of the two end values corrects. First 5,
    // increment -1 and count 4 give 5 and 2, so they are swapped and the channel is falling; a
    // single value is compared with itself and is constant.
    monotony = kMonotonyRising;
    minimum = holder_.ReadFloat64(0);
    maximum = holder_.ReadFloat64(count - 1);
    if (minimum > maximum) {
      std::swap(minimum, maximum);
      monotony = kMonotonyFalling;
    } else if (minimum == maximum) {
      monotony = kMonotonyConstant;
    }
  }

 protected:
  // Takes no lock itself; `GetValues` and `GetValuesSubset` call it with the lock held.
  uint64_t GetLength() override { return owner_.GetNumberOfRows(); }

 private:
  // Common path of both bulk reads, entered with the lock held. The checks on size and type come
  // before any buffer is allocated.
  IContainer* Read(uint64_t start, uint64_t count) {
    // The count is narrowed to `int32_t` below, so 2147483648 is refused here before it could turn
    // negative.
    if (count > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      ThrowError(u"the size of an attribute is too large", Status::BulkTooLarge);
    }
    // Type 0 means that no retrieval type is set, and the owner's own type is used instead.
    uint32_t type = owner_.GetRetrievalType();
    if (type == 0) type = owner_.GetType();
    if (!IsDeliverable(type)) {
      ThrowError(u"cannot get implicit channel with this retrieval type", Status::BulkReadFailed);
    }
    const auto n = static_cast<int32_t>(count);
    ValueArray values;
    // An empty result still carries the requested type, but no flags; an unsuitable type has
    // already been refused even for zero values.
    if (n == 0) {
      values.SetType(type);
      return CreateContainerWithFlags(values, nullptr);
    }
    CheckWindowFits(type, count);
    ValueArray::WriteGuard write(values);
    void* block = write.Begin(type, n);
    if (block == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
    holder_.Read(start, count, type, block);
    // Committed only once the block is filled: `holder_.Read` can throw when a value does not fit
    // the type, and the array must not count as written then.
    write.Commit(n);
    ValueArray flags;
    owner_.ReadFlags(start, count, flags);
    return CreateContainerWithFlags(values, &flags);
  }

  template <class T>
  T Get(uint64_t index, ValueType type) {
    // `T` must be the C++ type that belongs to `type`, because the holder writes through an
    // untyped pointer into `value`. The retrieval type plays no part in scalar reads.
    const std::scoped_lock lock(Lock());
    T value{};
    holder_.Read(index, 1, static_cast<uint32_t>(type), &value);
    return value;
  }

  // Used only to choose how many parameters `GetGenerationParameters` hands out; computing values
  // does not depend on it.
  uint32_t representation_;
  ImplicitWorkerHolder holder_;
  CBulkCompressibleVector& owner_;  // owns this worker and outlives it; no reference held
};

}  // namespace

IBulk* CreateBulkCompVectImplicit(CBulkCompressibleVector& owner, uint32_t representation,
                                  CompVectWorker*& worker) {
  // If the constructor throws, for instance because the column has no usable parameters, `worker`
  // is left as it was.
  auto* bulk = new CBulkCompVectImplicit(owner, representation);
  // Both results point to the same object through different bases, so `worker` is valid only as
  // long as the bulk lives.
  worker = bulk;
  return bulk;
}

}  // namespace hv::orv
