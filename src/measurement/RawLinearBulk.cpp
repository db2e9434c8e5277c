// The worker of raw-linear channels: the local-column bulk with scaled reads and no writes.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/ChannelCharacteristics.hpp"
#include "datacache/Instance.hpp"
#include "measurement/BulkCompVectWorker.hpp"
#include "measurement/BulkElements.hpp"
#include "measurement/BulkFct.hpp"
#include "measurement/BulkLocalColumnObject.hpp"
#include "measurement/RawLinearCalculator.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/Timestamp.hpp"
#include "values/ElementType.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;
using DataCache::EvaluationMode;

// The shared answer of the value setters. It does not return, so a write never reaches the raw
// values through them.
[[noreturn]] void RefuseWrite() {
  ThrowError(u"set value methods not implemented for raw linear channels", Status::NotImplemented);
}

// Reads fetch raw values as Float64, scale them and, for other types, convert the result.
// `CBulkLocalColumn` provides the lock, the value instance and the attribute indexes;
// `CompVectWorker` gives access to the parameters and the raw type. Once construction succeeds the
// holder has a calculator, which is why the reads use it without a null test.
class CBulkCompVectRawLinear final : public CBulkLocalColumn, public CompVectWorker {
 public:
  CBulkCompVectRawLinear(CStore& store, CInstance& localColumn, uint32_t propertyBits)
      : CBulkLocalColumn(store, localColumn) {
    EnableFlags();
    SetPropertyBits(propertyBits);
    // Binding comes before the calculator because the stored type is asked for only when a value
    // instance is bound; otherwise 0 stands in as the raw type. A failure to make the calculator
    // throws, so no half-built bulk is handed out.
    const bool bound = BindValueInstance(0);
    CreateRawLinearCalculator(holder_, LocalColumnDa(), bound ? StoredType() : 0);
  }

  // Float64 whatever the stored type is, since scaling yields doubles. `GetRawDataType` tells the
  // stored type.
  uint32_t GetType() override { return static_cast<uint32_t>(ValueType::Float64); }
  void SetValues(IContainer* /*values*/) override { RefuseWrite(); }
  void SetValuesSubset(uint64_t /*start*/, IContainer* /*values*/) override { RefuseWrite(); }
  void InitializeEx(uint64_t /*newBulkLength*/, uint64_t /*beginInitializingHere*/,
                    IContainer* /*initialValue*/) override {
    ThrowError(u"Initialize not implemented for raw linear channels", Status::NotImplemented);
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
    // The lock is taken here and the work is left to the unlocked variant, which `Get` also calls
    // under its own lock. Each read thus locks once.
    const std::scoped_lock lock(Lock());
    return GetScalarFloat64Unlocked(index);
  }
  std::u16string GetScalarString(uint64_t index) override {
    return Get<std::u16string>(index, ValueType::String);
  }
  orvTime GetScalarTime(uint64_t index) override {
    return ToInterfaceTime(Get<util::Timestamp>(index, ValueType::Time));
  }
  // The caller must hold the store lock. `index` counts from 0, and `ReadScaled` shifts it to the
  // cache's counting from 1.
  double GetScalarFloat64Unlocked(uint64_t index) override {
    double value = 0.0;
    if (!holder_.calculator->ReadScaled(ValueInstanceDa(), ValuesIndex(), index, 1, &value)) {
      ThrowError(u"error during value get for raw linear", Status::BulkReadFailed);
    }
    return value;
  }

  void SetScalarUInt8(uint64_t /*index*/, uint8_t /*value*/) override { RefuseWrite(); }
  void SetScalarUInt16(uint64_t /*index*/, uint16_t /*value*/) override { RefuseWrite(); }
  void SetScalarUInt32(uint64_t /*index*/, uint32_t /*value*/) override { RefuseWrite(); }
  void SetScalarUInt64(uint64_t /*index*/, uint64_t /*value*/) override { RefuseWrite(); }
  void SetScalarInt8(uint64_t /*index*/, int8_t /*value*/) override { RefuseWrite(); }
  void SetScalarInt16(uint64_t /*index*/, int16_t /*value*/) override { RefuseWrite(); }
  void SetScalarInt32(uint64_t /*index*/, int32_t /*value*/) override { RefuseWrite(); }
  void SetScalarInt64(uint64_t /*index*/, int64_t /*value*/) override { RefuseWrite(); }
  void SetScalarFloat32(uint64_t /*index*/, float /*value*/) override { RefuseWrite(); }
  void SetScalarFloat64(uint64_t /*index*/, double /*value*/) override { RefuseWrite(); }
  void SetScalarString(uint64_t /*index*/, std::u16string_view /*value*/) override {
    RefuseWrite();
  }
  void SetScalarTime(uint64_t /*index*/, const orvTime& /*value*/) override { RefuseWrite(); }
  void SetScalarFloat64Unlocked(uint64_t /*index*/, double /*value*/) override { RefuseWrite(); }

  // IBulkFct: the characteristics of the scaled values.
  bool CalcPartChannelCharacteristics(uint64_t start, uint64_t end, uint32_t mode, double x,
                                      double& minimum, double& maximum, double& mean) override {
    const std::scoped_lock lock(Lock());
    // `mode` is a set of bits: 1 asks for filtered evaluation, 2 brings in the local column's
    // flags. Mode 3 does both; mode 0 evaluates plainly, with a null flag source and flag index 0.
    DataCache::ToInstDa* flagSource = (mode & 2U) != 0 ? &LocalColumnDa() : nullptr;
    double low = 0.0;
    double high = 0.0;
    double average = 0.0;
    uint32_t monotony = 0;
    uint32_t invalid = 0;
    const EvaluationMode evaluation =
        (mode & 1U) != 0 ? EvaluationMode::Filtered : EvaluationMode::Plain;
    // Only the start is shifted to counting from 1: start 0 and end 10 are passed as 1 and 10.
    if (ValueInstanceDa().GetPartChannelCharacteristics(
            ValuesIndex(), start + 1, end, static_cast<int32_t>(evaluation), x, flagSource,
            flagSource != nullptr ? FlagsIndex() : 0, low, high, average, monotony,
            invalid) != DataCache::Err::Ok) {
      return false;
    }
    // The cache evaluated raw values, so the results still need scaling. Working on locals until
    // this point leaves the caller's outputs untouched when the cache refuses.
    holder_.calculator->ScaleRange(low, high, average);
    minimum = low;
    maximum = high;
    mean = average;
    return true;
  }
  void CalcChannelCharacteristics(uint64_t count, int32_t /*reserved*/, double x, double& minimum,
                                  double& maximum, uint32_t& monotony, uint32_t& invalid) override {
    const std::scoped_lock lock(Lock());
    double mean = 0.0;
    // Unlike the partial variant, this one has no mode: it evaluates filtered and with the flags,
    // from the first value up to `count`.
    const DataCache::cErrCodeDa status = ValueInstanceDa().GetPartChannelCharacteristics(
        ValuesIndex(), 1, count, static_cast<int32_t>(EvaluationMode::Filtered), x,
        &LocalColumnDa(), FlagsIndex(), minimum, maximum, mean, monotony, invalid);
    // `NoData` is accepted here, while the partial variant answers false for it.
    if (status != DataCache::Err::Ok && status != DataCache::Err::NoData) {
      ThrowError(u"Cannot calculate channel characteristics", Status::BulkReadFailed);
    }
    // Monotony is adjusted along with the range, because a negative factor turns a rising raw
    // channel into a falling one.
    holder_.calculator->ScaleCharacteristics(minimum, maximum, monotony);
  }

  // IBulkConfig
  uint32_t GetRawDataType() override { return holder_.rawType; }

  // CompVectWorker
  void GetGenerationParameters(ValueArray& parameters) override {
    auto* values =
        static_cast<double*>(parameters.BeginWrite(static_cast<uint32_t>(ValueType::Float64), 2));
    if (values == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
    // Offset first, factor second, the order in which the local column stores them. Parameters 5
    // and 0.5 turn a raw 10 into 10 * 0.5 + 5 = 10.
    values[0] = holder_.calculator->Offset();
    values[1] = holder_.calculator->Factor();
    parameters.EndWrite(2);
  }
  uint32_t GetRawType() override { return holder_.rawType; }

 protected:
  // Despite its name this delivers scaled values. `retrievalType` alone decides the element type
  // of `buffer`, the conversion argument is ignored, and no lock is taken here, so the caller must
  // hold it.
  bool ReadRawValues(uint64_t start, uint64_t count, uint32_t retrievalType,
                     cValTypDa /*conversion*/, void* buffer) override {
    return holder_.ReadConverted(ValueInstanceDa(), ValuesIndex(), start,
                                 static_cast<int32_t>(count), retrievalType, buffer);
  }
  // Describes what `ReadRawValues` computes before any conversion, not what is stored;
  // `GetRawType` reports the stored type.
  uint32_t GetRawValueType() override { return static_cast<uint32_t>(ValueType::Float64); }

 private:
  /// The scaled value at `index` converted to `type`; a value that does not fit is an error.
  template <class T>
  T Get(uint64_t index, ValueType type) {
    const std::scoped_lock lock(Lock());
    const double scaled = GetScalarFloat64Unlocked(index);
    T value{};
    // Even integer reads pass through a double, so 64-bit integers beyond 2^53 can lose their
    // lowest digits: 9007199254740993 has no exact double, even with factor 1 and offset 0.
    ConvertComputedValues(*holder_.structure, &scaled, cValTypDa::Float64, 1,
                          static_cast<uint32_t>(type), &value);
    return value;
  }

  // Filled in the constructor and only read afterwards, so a later change to the generation
  // parameters does not reach this bulk.
  RawLinearCalculatorHolder holder_;
};

}  // namespace

IBulk* CreateBulkCompVectRawLinear(CStore& store, CInstance& localColumn, uint32_t propertyBits,
                                   CompVectWorker*& worker) {
  auto* bulk = new CBulkCompVectRawLinear(store, localColumn, propertyBits);
  // Both results are the same object seen through two bases, so `worker` is valid only as long as
  // the bulk lives. If the constructor throws, `worker` keeps its former value.
  worker = bulk;
  return bulk;
}

}  // namespace hv::orv
