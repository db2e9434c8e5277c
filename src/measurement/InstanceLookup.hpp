#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "orv/InterfacePtr.hpp"
#include "vrk/InstDaVector.hpp"

namespace DataCache {
class ToInstDa;
}

// Walking from data-cache instances to the instances they refer to. Callers hold the store lock
// of the instances' store; a miss is a null result, never a failure of its own.
namespace hv::orv {

class CInstance;
class CStore;

/// The wrapper of a data-cache instance of the store, with a reference of its own.
tInterfacePtr<CInstance> HoldInstance(CStore& store, DataCache::ToInstDa* instance);

/// The references that the instance holds through the attribute at `index`, in order, nulls
/// included: empty when it holds none, none when the data cache refuses to read them.
std::optional<std::vector<DataCache::ToInstDa*>> ReadReferences(DataCache::ToInstDa& instance,
                                                                uint32_t index);
/// The same for the relation of that name.
std::optional<std::vector<DataCache::ToInstDa*>> ReadReferences(DataCache::ToInstDa& instance,
                                                                std::u16string_view relation);

/// The first instance of the relation whose "name" equals `name` ignoring case; null for none.
/// Relations are found as `FindAttributeIndex` finds attributes.
DataCache::ToInstDa* FindChildInstDaByName(DataCache::ToInstDa* instance,
                                           std::u16string_view relation, std::u16string_view name);
/// The reference at 1-based `position` of the relation; null when there is none.
DataCache::ToInstDa* GetNthReference(DataCache::ToInstDa* instance, std::u16string_view relation,
                                     uint32_t position);
/// Fills `tree` with the root and every instance reached from it through owning relations of
/// instances kept in a file, breadth first. Each instance is listed once.
void CollectInstanceTree(DataCache::ToInstDa* root, InstDaVector& tree);
/// Drops values that the instance's file still holds, when nothing changed and it is kept in a
/// file. Always 0.
int32_t MakeExternIfUnmodified(DataCache::ToInstDa* instance) noexcept;

}  // namespace hv::orv
