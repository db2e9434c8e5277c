#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Instance.hpp"

// Reading and rewriting an instance's relations through the data cache, which keeps both ends of
// each relation in step.
namespace vrk {

/// The 1-based index of the instance's reference attribute of that application or base name; 0
/// when its entity has none.
uint32_t FindRelation(const ToInstDa& instance, std::u16string_view name);

/// The targets of the relation at `index`, in order; an unset place reads as null.
std::vector<ToInstDa*> Targets(ToInstDa& instance, uint32_t index);

/// Makes the relation's targets `wanted`, given that they are `current` now: cuts the relation
/// where the two first differ and appends the rest, so that the targets before that place are
/// not touched. On a failure the relation is put back as it was, as far as the data cache lets.
DataCache::cErrCodeDa RewriteTargets(ToInstDa& instance, uint32_t index,
                                     const std::vector<ToInstDa*>& current,
                                     const std::vector<ToInstDa*>& wanted);

}  // namespace vrk
