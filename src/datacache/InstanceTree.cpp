/*
 * Gathers an instance and everything it owns, using the result list itself as the queue.
 */
#include "datacache/InstanceTree.hpp"

#include <unordered_set>

#include "datacache/Relations.hpp"

namespace DataCache {

std::vector<ToInstDa*> OwnedTree(ToInstDa& root) {
  std::vector<ToInstDa*> tree{&root};
  std::unordered_set<const ToInstDa*> seen{&root};
  std::vector<ToInstDa*> owned;
  // Indexed because push_back may reallocate `tree`; the `seen` set ends ownership cycles.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    owned.clear();
    Relations::Owned(*tree[i], owned);
    for (ToInstDa* instance : owned) {
      if (seen.insert(instance).second) tree.push_back(instance);
    }
  }
  return tree;
}

}  // namespace DataCache
