/*
 * Creates, loads and collects instances, tracks which of them changed since the last reset, and
 * drives the undo log. Creation and loading both run NewInstance inside Guarded; the counters
 * loading_ and replaying_ decide whether a change is recorded and marked. Rollback and
 * ResetModified share unchangedMark_ and lastingChange_, from which HasChanges tells whether
 * anything still differs. Events queue up in events_ until FlushEvents hands them to the observer.
 */
#include "datacache/Structure.hpp"

#include <algorithm>
#include <limits>

#include "datacache/Edits.hpp"
#include "datacache/Operation.hpp"

namespace DataCache {
namespace {

/// Room for one more element, growing by doubling, so that the push that follows cannot throw.
template <class V>
void MakeRoom(V& v) {
  // The added 1 gets an empty vector started, as doubling 0 stays 0: the requested capacities run
  // 1, 3, 7 when each is met exactly.
  if (v.size() == v.capacity()) v.reserve(v.capacity() * 2 + 1);
}

}  // namespace

ToStructureDa::ToStructureDa() : converter_(std::make_unique<ToConvertDa>()), nameMap_(*this) {}

ToStructureDa::~ToStructureDa() {
  // The plug-in and the undo log go first: they name instances.
  DetachPlugin();
  undo_.DeInit();
}

ToStructureDa* ToStructureDa::CreateDastru() noexcept {
  try {
    return new ToStructureDa();
  } catch (...) {
    return nullptr;
  }
}

void ToStructureDa::DeleteDastru(ToStructureDa* structure) noexcept { delete structure; }

ToStructureDa::InstanceList& ToStructureDa::ListOf(const ToEntityDa& entity) {
  return lists_[entity.GetIndex() - 1];
}

cErrCodeDa ToStructureDa::CheckLive(const ToInstDa* instance) const noexcept {
  if (instance == nullptr) return Err::WrongEntity;
  // Ownership is tested before deletion, so a tombstone of another structure gives OtherStructure,
  // not InstanceDeleted.
  if (instance->structure_ != this) return Err::OtherStructure;
  return instance->IsDeleted() ? Err::InstanceDeleted : Err::Ok;
}

ToInstDa& ToStructureDa::NewInstance(ToEntityDa& entity, int64_t id, InstanceKind kind) {
  // The largest id is refused because id + 1 below would overflow.
  if (id == std::numeric_limits<int64_t>::max()) throw Err::NoIdLeft;
  std::unique_ptr<ToInstDa> instance(new ToInstDa(*this, entity, id, nextSequence_, kind));
  InstanceList& list = ListOf(entity);
  // Everything that can throw comes before the two push_back calls. Otherwise a failure could
  // leave the instance in one list and missing from the other, or a creation record for an object
  // already freed.
  MakeRoom(instances_);
  MakeRoom(list.instances);
  ToInstDa& made = *instance;
  // Neither recorded nor marked while loading.
  const bool journaling = Journaling();
  if (journaling) undo_.Push(Edits::CreationRecord(made));
  try {
    if (InstanceChanges* changes = ChangesOf(made)) changes->created = true;
  } catch (...) {
    if (journaling) undo_.Pop();
    throw;
  }
  instances_.push_back(std::move(instance));
  list.instances.push_back(&made);
  ++nextSequence_;
  // Loaded ids may arrive in any order: after id 9, loading id 4 leaves the next id at 10.
  nextId_ = std::max(nextId_, id + 1);
  return made;
}

cErrCodeDa ToStructureDa::CreateInstance(ToEntityDa& entity, ToInstDa*& created) {
  created = nullptr;
  if (entity.GetDastru() != this) return Err::OtherStructure;
  if (!model_.IsFinished()) return Err::BadModel;
  return Guarded(*this, false, [&] {
    created = &NewInstance(entity, nextId_, InstanceKind::New);
    return Err::Ok;
  });
}

cErrCodeDa ToStructureDa::LoadInstance(ToEntityDa& entity, int64_t id, InstanceKind kind,
                                       ToInstDa*& loaded) {
  loaded = nullptr;
  if (entity.GetDastru() != this) return Err::OtherStructure;
  if (!model_.IsFinished()) return Err::BadModel;
  // The scope opens before Guarded and closes after it, so the whole operation runs with loading_
  // raised: NewInstance pushes no record and ChangesOf returns null.
  LoadScope scope(*this);
  return Guarded(*this, false, [&] {
    loaded = &NewInstance(entity, id, kind);
    return Err::Ok;
  });
}

void ToStructureDa::SetNextInstanceId(int64_t id) noexcept { nextId_ = std::max(nextId_, id); }

std::vector<ToInstDa*> ToStructureDa::CollectInstances(const ToEntityDa& entity,
                                                       bool withSubtypes) const {
  std::vector<ToInstDa*> found;
  std::vector<const ToEntityDa*> pending{&entity};
  bool ordered = true;
  while (!pending.empty()) {
    const ToEntityDa* e = pending.back();
    pending.pop_back();
    const InstanceList& list = lists_[e->GetIndex() - 1];
    // One list alone may already be in creation order. Once something has been found, a further
    // list can hold older instances, so the result needs sorting by sequence.
    ordered = ordered && !list.unordered && found.empty();
    for (ToInstDa* instance : list.instances) {
      if (!instance->IsDeleted()) found.push_back(instance);
    }
    if (!withSubtypes) break;
    for (uint32_t k = 1; k <= e->CountSubtypes(); ++k) pending.push_back(e->GetSubtype(k));
  }
  if (!ordered) std::sort(found.begin(), found.end(), BySequence);
  return found;
}

InstanceChanges* ToStructureDa::ChangesOf(ToInstDa& instance) {
  InstanceChanges* changes = MarksOf(instance);
  // A rollback's own changes are taken back by the records it undoes.
  if (changes != nullptr && replaying_ == 0 && !Journaling()) lastingChange_ = true;
  return changes;
}

InstanceChanges* ToStructureDa::MarksOf(ToInstDa& instance) {
  if (loading_ != 0) return nullptr;
  if (!instance.changes_) {
    // Allocated before the push, and attached only after it: if either step throws, the instance
    // is neither listed in modified_ nor carrying a record, and the two stay in agreement.
    auto changes = std::make_unique<InstanceChanges>();
    modified_.push_back(&instance);
    instance.changes_ = std::move(changes);
  }
  return instance.changes_.get();
}

void ToStructureDa::ResetModified() noexcept {
  for (ToInstDa* instance : modified_) instance->changes_.reset();
  modified_.clear();
  // HasChanges compares the log's current mark with this one, so undoing exactly the later records
  // counts as unchanged again.
  unchangedMark_ = undo_.Mark();
  lastingChange_ = false;
}

void ToStructureDa::Notify(ToInstDa& instance, InstanceEvent event) {
  events_.emplace_back(&instance, event);
}

void ToStructureDa::FlushEvents() noexcept {
  // The observer may not change the structure, so the list stays as it is while it is told.
  if (observer_) {
    for (const auto& [instance, event] : events_) observer_(*instance, event);
  }
  events_.clear();
}

int32_t ToStructureDa::InitUndo(uint32_t maxSteps, uint32_t reserved) {
  try {
    undo_.Init(maxSteps, reserved);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

uint32_t ToStructureDa::BeginUndoStep() {
  try {
    return undo_.BeginStep();
  } catch (const std::bad_alloc&) {
    // The caller gets 0 when memory runs out too, so 0 means that no step was begun.
    return 0;
  }
}

cErrCodeDa ToStructureDa::RollbackAll() { return Rollback(true, 0); }

cErrCodeDa ToStructureDa::RollbackToStep(uint32_t step) { return Rollback(false, step); }

cErrCodeDa ToStructureDa::Rollback(bool all, uint32_t step) {
  if (!undo_.IsInitialised() || (!all && !undo_.HasStep(step))) return Err::NoSuchUndoStep;
  // While this is raised, Journaling is false, so changes made by undoing are not themselves
  // recorded.
  ++replaying_;
  cErrCodeDa status = Err::Ok;
  try {
    status = all ? undo_.RollbackAll() : undo_.RollbackTo(step);
  } catch (const std::bad_alloc&) {
    status = Err::OutOfMemory;
  }
  --replaying_;
  // Going back past the last reset also counts as a change: with unchangedMark_ at 10 and the log
  // now at 7, the instances are older than the state that reset left.
  if (status != Err::Ok || undo_.Mark() < unchangedMark_) lastingChange_ = true;
  // Runs after a failed rollback as well, so events already queued are not held over to a later
  // operation.
  FlushEvents();
  return status;
}

}  // namespace DataCache
