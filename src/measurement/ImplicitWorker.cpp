// The workers of implicit channels: where their parameters lie, and their values in any type.
#include "measurement/ImplicitWorker.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"
#include "values/ValueArray.hpp"

namespace hv::orv {

using DataCache::cValTypDa;

namespace {

constexpr std::u16string_view kNoParameters =
    u"No generation parameters not value sequence! No implicit channel possible!";

/// Calls `action` with the element type of a stored type code and the data-cache type in which
/// its parameters are read; false for a code that cannot compute.
template <class F>
bool ForStoredType(uint32_t type, F&& action) {
  // The element handed over is a dummy zero whose type alone matters; the actions recover it with
  // `decltype`. `Create`, `Visit` and `IsImplicitStoredType` all go through this switch, so a case
  // added here takes effect in each of them.
  switch (static_cast<ValueType>(type)) {
    case ValueType::Int8:
      action(int8_t{}, cValTypDa::Int8);
      return true;
    case ValueType::Int16:
      action(int16_t{}, cValTypDa::Int16);
      return true;
    case ValueType::Int32:
      action(int32_t{}, cValTypDa::Int32);
      return true;
    case ValueType::Int64:
      action(int64_t{}, cValTypDa::Int64);
      return true;
    case ValueType::UInt8:
      action(uint8_t{}, cValTypDa::UInt8);
      return true;
    case ValueType::UInt16:
      action(uint16_t{}, cValTypDa::UInt16);
      return true;
    case ValueType::UInt32:
      action(uint32_t{}, cValTypDa::UInt32);
      return true;
    case ValueType::UInt64:
      action(uint64_t{}, cValTypDa::UInt64);
      return true;
    case ValueType::Float32:
      action(float{}, cValTypDa::Float32);
      return true;
    case ValueType::Float64:
      action(double{}, cValTypDa::Float64);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsImplicitStoredType(uint32_t type) noexcept {
  // The empty action makes this a pure lookup, which keeps the answer in step with what `Create`
  // can build.
  return ForStoredType(type, [](auto /*element*/, cValTypDa /*read*/) {});
}

ImplicitParameterSource FindGenerationParameters(DataCache::ToInstDa& localColumn) {
  ImplicitParameterSource source;
  // A sequence that exists but is empty passes this test with count 0; `Create` refuses it later.
  if (FindGenerationParameterSource(localColumn, source) != DataCache::Err::Ok ||
      source.instance == nullptr) {
    ThrowError(kNoParameters, Status::BulkReadFailed);
  }
  return source;
}

void ImplicitWorkerHolder::Create(DataCache::ToInstDa& localColumn) {
  const ImplicitParameterSource source = FindGenerationParameters(localColumn);
  const DataCache::IAttributeDa* attribute = source.instance->GetAttributeInfo(source.index);
  const uint32_t type =
      AttributeTypeToContainerType(attribute != nullptr ? attribute->GetType() : cValTypDa{0});
  const bool made = ForStoredType(type, [&](auto element, cValTypDa read) {
    using T = decltype(element);
    if (source.count <= 0) ThrowError(u"", Status::BulkReadFailed);
    // The zeros matter when only one value is stored: a lone 7 gives increment 0 and so a channel
    // of constant 7.
    std::array<T, 2> parameters{T{}, T{}};
    // Read in the stored type and not as a double, so that large 64-bit integers keep every digit.
    if (source.instance->GetVal(source.index, 1, std::min(source.count, 2), parameters.data(),
                                read) != DataCache::Err::Ok) {
      ThrowError(u"", Status::BulkReadFailed);
    }
    worker_ = std::make_unique<tImplicitWorker<T>>(parameters[0], parameters[1]);
  });
  if (!made) ThrowError(u"datatype does not support implicity", Status::BulkReadFailed);
  structure_ = localColumn.GetMyDastru();
  // Must name the same type as the worker just made, because `Visit` relies on it for an unchecked
  // cast.
  storedType_ = type;
}

template <class F>
void ImplicitWorkerHolder::Visit(F&& action) const {
  // Recovers the concrete worker type from `storedType_`, so `Create` has to have succeeded
  // before.
  ForStoredType(storedType_, [&](auto element, cValTypDa read) {
    using T = decltype(element);
    action(static_cast<const tImplicitWorker<T>&>(*worker_), read);
  });
}

void ImplicitWorkerHolder::Read(uint64_t start, uint64_t count, uint32_t type, void* buffer) const {
  Visit([&](const auto& worker, cValTypDa read) {
    using T = std::remove_cvref_t<decltype(worker.First())>;
    // With equal types the values go straight into the caller's buffer, without a temporary array
    // or a conversion.
    if (type == storedType_) {
      worker.Compute(start, count, static_cast<T*>(buffer));
      return;
    }
    // Computing comes first and converting second, so integers wrap in the stored type whatever
    // type is requested. Int8 parameters 120 and 5 give 130 at position 2, which wraps to -126,
    // and that is the value converted.
    std::vector<T> computed(static_cast<std::size_t>(count));
    worker.Compute(start, count, computed.data());
    // The count is narrowed here, so callers must keep it within `int32_t`; the implicit bulk
    // checks this before its block reads and otherwise asks for one value.
    ConvertComputedValues(*structure_, computed.data(), read, static_cast<int32_t>(count), type,
                          buffer);
  });
}

double ImplicitWorkerHolder::ReadFloat64(uint64_t position) const {
  double value = 0.0;
  // Unless the stored type is Float64, each call allocates a one-element array and converts it, so
  // block reads suit long ranges better.
  Read(position, 1, static_cast<uint32_t>(ValueType::Float64), &value);
  return value;
}

void ImplicitWorkerHolder::GetParameters(ValueArray& parameters, int32_t count) const {
  Visit([&](const auto& worker, cValTypDa /*read*/) {
    using T = std::remove_cvref_t<decltype(worker.First())>;
    // Opened with the stored type, which makes the cast to `T*` match the block. `count` must be
    // at least 1, as the first value is written unconditionally.
    auto* values = static_cast<T*>(parameters.BeginWrite(storedType_, count));
    if (values == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
    values[0] = worker.First();
    if (count > 1) values[1] = worker.Increment();
    parameters.EndWrite(count);
  });
}

}  // namespace hv::orv
