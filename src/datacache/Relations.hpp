#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "datacache/Structure.hpp"

namespace DataCache {

/// Both ends of every relation in step. A relation with an inverse is kept as two reference
/// columns that always mirror each other; one without an inverse is counted at its targets.
/// Everything here runs inside a journaled operation, so a failure half-way is put back.
///
/// Costs: appending to a to-many inverse is constant; removing one reference scans the list at
/// the far end; deleting a set of instances clears each affected list once.
struct Relations {
  /// Writes `targets` at 0-based `first` of `owner`'s relation, after checking every target.
  static cErrCodeDa Write(ToInstDa& owner, const IAttributeDa& relation, uint64_t first,
                          const std::vector<ToInstDa*>& targets);
  /// Cuts the relation to `length` references; the targets lose their references back.
  static cErrCodeDa Cut(ToInstDa& owner, const IAttributeDa& relation, uint64_t length);
  /// Removes every reference between the doomed instances and the others, and empties the
  /// doomed instances' relations.
  static void Unlink(const std::vector<ToInstDa*>& doomed,
                     const std::unordered_set<const ToInstDa*>& isDoomed);
  /// The instances that `instance` owns directly.
  static void Owned(const ToInstDa& instance, std::vector<ToInstDa*>& owned);
};

}  // namespace DataCache
