/*
 * Gathers the instances entity by entity, with entity numbers starting at 1, and sorts the joined
 * list because the batches follow entity order, not id order.
 */
#include "vrk/plugins/orv/LiveInstances.hpp"

#include <algorithm>

namespace vrk::orvdoc {

std::vector<ToInstDa*> LiveInstances(const ToStructureDa& structure) {
  std::vector<ToInstDa*> all;
  for (uint32_t i = 1; i <= structure.CountEntities(); ++i) {
    const std::vector<ToInstDa*> some = structure.CollectInstances(*structure.GetEntity(i), false);
    all.insert(all.end(), some.begin(), some.end());
  }
  std::ranges::sort(all, {}, &ToInstDa::GetId);
  return all;
}

}  // namespace vrk::orvdoc
