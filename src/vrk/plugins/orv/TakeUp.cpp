/*
 * Rewrites a live structure in place from a newer reading, matching instances by id so that those
 * found in both stay the same objects. A first pass finds or makes each target instance and copies
 * its plain values and instance attributes. A second pass sets the references, once every instance
 * they may point at exists. What was not matched is deleted last, and then the id counter is taken
 * over.
 */
#include "vrk/plugins/orv/TakeUp.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "vrk/plugins/InstanceAttributeNames.hpp"
#include "vrk/plugins/orv/LiveInstances.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/ValueTokens.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

namespace Err = DataCache::Err;
using hv::tfx::String;

// Turns a status into an exception. Exhausted memory stays apart as `bad_alloc`, so it is not
// reported as a fault of the document.
void Check(cErrCodeDa status, const ToInstDa& instance) {
  if (status == Err::OutOfMemory) throw std::bad_alloc();
  if (status != Err::Ok) {
    Refuse(u"instance " + Decimal(instance.GetId()) +
           u" cannot take up the file's newer version (status " +
           Decimal(static_cast<int32_t>(status)) + u")");
  }
}

/// The values of one attribute, which are not references, copied whole.
void CopyColumn(ToInstDa& from, ToInstDa& to, const DataCache::IAttributeDa& attribute) {
  // Value positions count from 1, and the index is the same in both structures because their
  // models are equal.
  const uint32_t index = attribute.GetIndex();
  const int32_t count = from.CountValues(index);
  DataCache::VisitStoredType(
      attribute.StoredType(),
      [&](auto type) {
        using T = typename decltype(type)::type;
        std::vector<T> values(static_cast<std::size_t>(count));
        if (count > 0) {
          Check(from.GetVal(index, 1, count, values.data(), DataCache::kTypeOf<T>), from);
          Check(to.SetVal(index, 1, count, values.data(), DataCache::kTypeOf<T>), to);
        }
        // Runs for a count of 0 too. When the target had 5 values and the source has 3, the write
        // covers positions 1 to 3 and this sets the length to 3.
        Check(to.SetChannelLength(index, count), to);
        for (int32_t position = 1; position <= count; ++position) {
          // Must follow `SetVal`, which has just written every position, those without a value
          // included.
          if (!from.IsValueSet(index, position)) Check(to.UnSetValue(index, position), to);
        }
      },
      [] {});
}

void CopyInstanceAttributes(ToInstDa& from, ToInstDa& to) {
  // Clears the target's own attributes first, so that names the source lacks disappear and one
  // whose type has changed can be created again.
  for (const String& name : InstanceAttributeNames(to)) {
    Check(to.DeleteInstanceAttribute(name.view()), to);
  }
  for (const String& name : InstanceAttributeNames(from)) {
    const cValTypDa type = from.GetInstanceAttributeType(name.view());
    Check(to.CreateInstanceAttribute(name.view(), type), to);
    bool set = false;
    from.IsSetInstanceAttribute(name.view(), set);
    // An attribute without a value is still created, but stays unset.
    if (!set) continue;
    DataCache::VisitStoredType(
        type,
        [&](auto t) {
          using T = typename decltype(t)::type;
          T value{};
          Check(from.GetInstanceAttribute(name.view(), &value, type), from);
          Check(to.SetInstanceAttribute(name.view(), &value, type), to);
        },
        [] {});
  }
}

}  // namespace

void TakeUp(ToStructureDa& target, ToStructureDa& fresh) {
  // The target's instances not yet matched. Each match is erased, so what remains after the first
  // pass is what `fresh` lacks.
  std::unordered_map<int64_t, ToInstDa*> byId;
  for (ToInstDa* instance : LiveInstances(target)) byId.emplace(instance->GetId(), instance);
  const std::vector<ToInstDa*> newer = LiveInstances(fresh);
  // Covers all changes below, the deletions included, and ends on a throw as well.
  const ToStructureDa::LoadScope loading(target);

  std::vector<std::pair<ToInstDa*, ToInstDa*>> pairs;
  std::vector<ToInstDa*> gone;
  std::unordered_map<int64_t, ToInstDa*> kept;
  for (ToInstDa* source : newer) {
    // Looked up by name, since `source` belongs to an entity of the other structure.
    ToEntityDa* entity = target.GetEntity(source->GetMyEntity()->GetName().view());
    ToInstDa* instance = nullptr;
    if (const auto found = byId.find(source->GetId()); found != byId.end()) {
      instance = found->second;
      byId.erase(found);
      if (instance->GetMyEntity() != entity) {
        Refuse(u"the id " + Decimal(source->GetId()) +
               u" stands for an instance of another entity in the file's newer version");
      }
    } else {
      Check(target.LoadInstance(*entity, source->GetId(), DataCache::InstanceKind::FromFile,
                                instance),
            *source);
    }
    kept.emplace(source->GetId(), instance);
    pairs.emplace_back(source, instance);
    for (uint32_t index = 1; index <= entity->CountAttributes(); ++index) {
      // Attribute indexes count from 1, but `GetAttributeAt` counts from 0.
      const DataCache::IAttributeDa& attribute = *entity->GetAttributeAt(index - 1);
      if (!attribute.IsId() && !attribute.IsReference()) CopyColumn(*source, *instance, attribute);
    }
    CopyInstanceAttributes(*source, *instance);
  }
  std::vector<ToInstDa*> targets;
  // A separate pass, because an instance may refer to one that comes later in `newer` and had no
  // counterpart in `target` yet.
  for (const auto& [source, instance] : pairs) {
    const ToEntityDa& entity = *instance->GetMyEntity();
    for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
      if (!entity.GetAttributeAt(index - 1)->IsReference()) continue;
      const int32_t count = source->CountValues(index);
      targets.assign(static_cast<std::size_t>(count), nullptr);
      if (count > 0) {
        Check(source->GetVal(index, 1, count, targets.data(), cValTypDa::Instance), *source);
        // The pointers just read lead into `fresh`; each is exchanged for the target's instance
        // with the same id, so that nothing in `target` points into a structure that may soon be
        // gone.
        for (ToInstDa*& t : targets) t = kept.at(t->GetId());
        Check(instance->SetVal(index, 1, count, targets.data(), cValTypDa::Instance), *instance);
      }
      Check(instance->SetChannelLength(index, count), *instance);
    }
  }
  gone.reserve(byId.size());
  for (const auto& [id, instance] : byId) gone.push_back(instance);
  // Comes after the second pass, when the references of the kept instances have already been
  // rewritten.
  if (!gone.empty()) Check(target.DeleteInstances(gone), *gone.front());
  target.SetNextInstanceId(fresh.GetNextInstanceId());
}

}  // namespace vrk::orvdoc
