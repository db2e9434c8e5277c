/*
 * Deletes the instances of one entity by origin, with `selection` as a set of bits. The matching
 * instances are collected first and then deleted in a single operation, which also takes what they
 * own.
 */
#include "datacache/Structure.hpp"

namespace DataCache {

cErrCodeDa ToEntityDa::DeleteAllInstances(int32_t selection) {
  constexpr auto kNew = static_cast<int32_t>(InstanceSelection::New);
  constexpr auto kFromFiles = static_cast<int32_t>(InstanceSelection::FromFiles);
  if ((selection & ~(kNew | kFromFiles)) != 0) return Err::BadMode;
  try {
    std::vector<ToInstDa*> doomed = structure_->CollectInstances(*this, false);
    std::erase_if(doomed, [&](const ToInstDa* instance) {
      // Loaded counts as coming from files, so selecting only New keeps imported instances.
      const int32_t origin = instance->GetKind() == InstanceKind::New ? kNew : kFromFiles;
      return (selection & origin) == 0;
    });
    return structure_->DeleteInstances(doomed);
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  }
}

cErrCodeDa ToEntityDa::RemoveAllInstances() {
  return DeleteAllInstances(static_cast<int32_t>(InstanceSelection::All));
}

}  // namespace DataCache
