// The direct routes of an instance's typed values.
#include "model/InstanceNodeDirect.hpp"

#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/ModelLookup.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::direct {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;
namespace Err = DataCache::Err;

ToInstDa* TargetOf(ToInstDa& instance, std::u16string_view name) {
  if (!IsLocalColumnValues(&instance, name)) return &instance;
  // A local column keeps its values in the one value sequence its "values" refers to.
  ToInstDa* sequence = nullptr;
  (void)instance.GetVal(names::kValues, 1, 1, &sequence, cValTypDa::Instance);
  return sequence;
}

Outcome Read(vrk::iVrk& store, ToInstDa& instance, std::u16string_view name, void* buffer,
             cValTypDa type) {
  store.PrepareInstance(&instance);
  ToInstDa* target = TargetOf(instance, name);
  if (target == nullptr) ThrowError(u"no data available", Status::NoValue);
  if (const uint32_t index = FindAttributeIndex(*target->GetMyEntity(), name); index != 0) {
    const cErrCodeDa status = target->GetVal(index, 1, 1, buffer, type);
    if (status == Err::NoData) ThrowError(u"no data available", Status::NoValue);
    if (status != Err::Ok) return Outcome::Declined;
    if (target->IsValueSet(index, 1) == 0) ThrowError(u"no data available", Status::NoValue);
    return Outcome::Done;
  }
  // Instance attributes belong to the instance itself, never to its value sequence.
  const cErrCodeDa status = instance.GetInstanceAttribute(name, buffer, type);
  if (status == Err::InstanceAttributeUnset) ThrowError(u"no data available", Status::NoData);
  return status == Err::Ok ? Outcome::Done : Outcome::Declined;
}

Outcome KeepFirstValueOnly(ToInstDa& instance, uint32_t index) {
  if (instance.CountValues(index) <= 1) return Outcome::Done;
  const cErrCodeDa status = instance.SetChannelLength(index, 1);
  if (status == Err::LengthFixed) {
    (void)instance.UnSetValuesBehind(index, 1);
  } else if (status != Err::Ok) {
    return Outcome::Declined;
  }
  return Outcome::Done;
}

Outcome Write(ToInstDa& instance, std::u16string_view name, const void* value, cValTypDa type) {
  ToInstDa* target = TargetOf(instance, name);
  // A local column without a value sequence: the path route makes one and writes into it.
  if (target == nullptr) return Outcome::Declined;
  if (const uint32_t index = FindAttributeIndex(*target->GetMyEntity(), name); index != 0) {
    // The value goes in before the others go: a write that the data cache refuses must leave
    // every value in place.
    if (target->SetVal(index, 1, 1, value, type) != Err::Ok) {
      ThrowError(u"illegal type conversion", Status::IllegalConversion);
    }
    return KeepFirstValueOnly(*target, index);
  }
  const cErrCodeDa status = instance.SetInstanceAttribute(name, value, type);
  if (status == Err::InstanceAttributeNotFound) return Outcome::Declined;
  if (status != Err::Ok) ThrowError(u"illegal type conversion", Status::IllegalConversion);
  return Outcome::Done;
}

}  // namespace hv::orv::direct
