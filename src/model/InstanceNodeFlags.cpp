// An instance's value flags by name: whether the first value of an attribute, or an instance
// attribute, is set. A flag can only take a value away, never make one valid.
#include <mutex>

#include "datacache/Instance.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/Instance.hpp"
#include "model/InstanceNodeDirect.hpp"
#include "orv/ValueType.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

using DataCache::cErrCodeDa;
using DataCache::ToInstDa;
namespace Err = DataCache::Err;

}  // namespace

uint16_t CInstance::GetScalarFlag(std::u16string_view path) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  ToInstDa* instance = CheckInstanceAlive();
  store.GetPluginStore()->PrepareInstance(instance);
  ToInstDa* target = direct::TargetOf(*instance, path);
  if (target == nullptr) return 0;
  if (const uint32_t index = FindAttributeIndex(*target->GetMyEntity(), path); index != 0) {
    if (target->CountValues(index) == 0) return 0;
    return target->IsValueSet(index, 1) != 0 ? kFlagValid : 0;
  }
  bool set = false;
  const cErrCodeDa status = instance->IsSetInstanceAttribute(path, set);
  if (status == Err::NoInstanceAttributes || status == Err::InstanceAttributeNotFound) {
    ThrowError(u"attribute not found", Status::AttributeNotFound);
  }
  return set ? kFlagValid : 0;
}

void CInstance::SetScalarFlag(std::u16string_view path, uint16_t flag) {
  if ((flag & kFlagValid) == kFlagValid) {
    ThrowError(u"cannot set undefined value to valid", Status::BulkReadFailed);
  }
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  vrk::iVrk& plugin = *store.GetPluginStore();
  if (plugin.IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  ToInstDa* instance = CheckInstanceAlive();
  plugin.AnnounceChange(instance);
  ToInstDa* target = direct::TargetOf(*instance, path);
  if (target == nullptr) return;  // no value sequence, so no value to take away
  if (const uint32_t index = FindAttributeIndex(*target->GetMyEntity(), path); index != 0) {
    // The first value is unset before the rest go, as a typed write does.
    if (target->UnSetValue(index, 1) == Err::Ok &&
        direct::KeepFirstValueOnly(*target, index) == direct::Outcome::Done) {
      return;
    }
  } else {
    const cErrCodeDa status = instance->UnSetInstanceAttribute(path);
    if (status == Err::Ok) return;
    if (status != Err::InstanceAttributeNotFound) {
      ThrowError(u"inconsistency in SetScalarFlag", Status::InternalError);
    }
  }
  CNode::SetScalarFlag(path, flag);
}

}  // namespace hv::orv
