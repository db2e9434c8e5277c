#include <algorithm>
#include <unordered_set>

#include "datacache/Edits.hpp"
#include "datacache/Operation.hpp"
#include "datacache/Relations.hpp"

namespace DataCache {

bool ToStructureDa::BySequence(const ToInstDa* a, const ToInstDa* b) noexcept {
  return a->sequence_ < b->sequence_;
}

cErrCodeDa ToStructureDa::DeleteInstances(std::span<ToInstDa* const> instances) {
  for (const ToInstDa* instance : instances) {
    if (const cErrCodeDa live = CheckLive(instance); live != Err::Ok) return live;
  }
  return Guarded(*this, true, [&] {
    DeleteClosure(std::vector<ToInstDa*>(instances.begin(), instances.end()));
    return Err::Ok;
  });
}

void ToStructureDa::DeleteClosure(const std::vector<ToInstDa*>& roots) {
  std::vector<ToInstDa*> doomed;
  std::unordered_set<const ToInstDa*> isDoomed;
  auto take = [&](ToInstDa* instance) {
    if (!instance->IsDeleted() && isDoomed.insert(instance).second) doomed.push_back(instance);
  };
  for (ToInstDa* root : roots) take(root);
  std::vector<ToInstDa*> owned;
  // take() appends to doomed, which would invalidate an iterator.
  for (std::size_t i = 0; i < doomed.size(); ++i) {  // NOLINT(modernize-loop-convert)
    owned.clear();
    Relations::Owned(*doomed[i], owned);
    for (ToInstDa* instance : owned) take(instance);
  }
  Relations::Unlink(doomed, isDoomed);
  for (ToInstDa* instance : doomed) Bury(*instance);
}

void ToStructureDa::Bury(ToInstDa& instance) {
  if (InstanceChanges* changes = ChangesOf(instance)) changes->deleted = true;
  Notify(instance, InstanceEvent::Removed);
  const bool journaling = Journaling();
  if (journaling) undo_.Push(Edits::BurialRecord(instance));
  instance.deleted_ = true;
  InstanceList& list = ListOf(*instance.entity_);
  ++list.dead;
  // Tombstones leave the list once they are the most of it, so that a list costs what lives.
  if (list.dead > 64 && list.dead * 2 > list.instances.size()) {
    std::erase_if(list.instances, [](ToInstDa* i) {
      if (i->IsDeleted()) i->listed_ = false;
      return i->IsDeleted();
    });
    list.dead = 0;
    if (list.unordered) {
      std::sort(list.instances.begin(), list.instances.end(), BySequence);
      list.unordered = false;
    }
  }
  if (!journaling) Edits::FreeValues(instance);
}

void ToStructureDa::Revive(ToInstDa& instance) {
  InstanceList& list = ListOf(*instance.entity_);
  if (instance.listed_) {
    --list.dead;
  } else {
    // Appended, not inserted: a rollback of many deletions stays linear.
    list.instances.push_back(&instance);
    instance.listed_ = true;
    list.unordered = true;
  }
  instance.deleted_ = false;
  if (InstanceChanges* changes = ChangesOf(instance)) {
    // Back before its deletion reached the file, or to be written anew.
    if (changes->deleted) {
      changes->deleted = false;
    } else {
      changes->created = true;
    }
  }
  Notify(instance, InstanceEvent::Revived);
}

}  // namespace DataCache
