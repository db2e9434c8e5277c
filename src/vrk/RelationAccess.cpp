/*
 * Finds, reads and rewrites the reference attributes of an instance. `FindRelation` gives the
 * index that the other functions take; a rewrite then cuts the relation and appends to it.
 */
#include "vrk/RelationAccess.hpp"

#include <algorithm>

#include "datacache/Entity.hpp"
#include "datacache/Structure.hpp"

namespace vrk {
namespace {

namespace Err = DataCache::Err;
using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

/// Writes `targets[from..]` after the relation's first `from` targets.
cErrCodeDa CutAndAppend(ToInstDa& instance, uint32_t index, const std::vector<ToInstDa*>& targets,
                        std::size_t from) {
  cErrCodeDa status = instance.SetChannelLength(index, static_cast<int32_t>(from));
  if (status != Err::Ok || from == targets.size()) return status;
  // Positions count from 1, so with `from` 2 the first target written is `targets[2]`, at position
  // 3.
  return instance.SetVal(index, static_cast<int32_t>(from + 1),
                         static_cast<int32_t>(targets.size() - from), targets.data() + from,
                         cValTypDa::Instance);
}

}  // namespace

uint32_t FindRelation(const ToInstDa& instance, std::u16string_view name) {
  const ToEntityDa* entity = instance.GetMyEntity();
  uint32_t index = entity->GetAttributeIndex(name);
  if (index == 0) {
    // The name is tried as it stands first; only when the entity does not know it is it converted
    // through the structure's name map.
    const hv::tfx::String internal =
        instance.GetDastru()->GetNameMap()->ConvertAttributeNameEx(entity, name);
    if (!internal.empty()) index = entity->GetAttributeIndex(internal);
  }
  const DataCache::IAttributeDa* attribute = instance.GetAttributeInfo(index);
  return attribute != nullptr && attribute->IsReference() ? index : 0;
}

std::vector<ToInstDa*> Targets(ToInstDa& instance, uint32_t index) {
  std::vector<ToInstDa*> targets(static_cast<std::size_t>(instance.CountValues(index)));
  if (targets.empty()) return targets;
  if (instance.GetVal(index, 1, static_cast<int32_t>(targets.size()), targets.data(),
                      cValTypDa::Instance) != Err::Ok) {
    // A failed read gives an empty list, which callers cannot tell from a relation without
    // targets.
    targets.clear();
  }
  return targets;
}

cErrCodeDa RewriteTargets(ToInstDa& instance, uint32_t index, const std::vector<ToInstDa*>& current,
                          const std::vector<ToInstDa*>& wanted) {
  // With current A, B, C and wanted A, C, D the common start is 1: the relation is cut to A, then
  // C and D are appended.
  const std::size_t same =
      std::mismatch(current.begin(), current.end(), wanted.begin(), wanted.end()).first -
      current.begin();
  const cErrCodeDa status = CutAndAppend(instance, index, wanted, same);
  // The common start is still right for the way back, as both lists agree up to it. The result of
  // restoring is dropped, so the caller learns the first failure.
  if (status != Err::Ok) CutAndAppend(instance, index, current, same);
  return status;
}

}  // namespace vrk
