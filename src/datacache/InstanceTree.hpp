#pragma once

#include <vector>

#include "datacache/Instance.hpp"

namespace DataCache {

/// `root` and every instance it owns, directly or through others, each once: the root first,
/// then breadth first in the order of the owning relations.
std::vector<ToInstDa*> OwnedTree(ToInstDa& root);

/// Replaces, in `root` and every instance it owns, each set Float64 value equal to `oldValue` by
/// `newValue`: in the entities' attributes, lists included, and in instance attributes. Equal
/// means the same bits, except that a NaN `oldValue` matches every NaN. One undoable change:
/// when it fails, nothing is replaced.
cErrCodeDa ModifyRealInTree(ToInstDa* root, double oldValue, double newValue);

}  // namespace DataCache
