/*
 * Drives the undo recording of a store's data cache and tracks it in `state_`. `Initialize` leads
 * to Initialized, `Begin` to Recording, and `Pause` and `Continue` switch between Recording and
 * Paused; a rollback returns to Initialized and `Deinitialize` to NotInitialized. Apart from
 * rollbacks, the state changes only after the data cache has been called, so a refused request
 * leaves it as it was.
 */
#include "store/Undo.hpp"

#include <mutex>

#include "datacache/Structure.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

// Environments whose data cache decides alone whether a store records undo steps.
constexpr uint32_t kUndoWithoutCacheTestEnvironments[] = {99, 102};

// Passes in Initialized, Recording and Paused alike; `refusal` is the caller's own error text.
void RequireInitialized(uint32_t state, std::u16string_view refusal) {
  if (state == IUndo::NotInitialized) ThrowError(refusal, Status::UndoWrongState);
}

}  // namespace

// Valid because a `CUndo` exists only as the base part of a `CStore`.
CStore& CUndo::Store() noexcept { return static_cast<CStore&>(*this); }

void CUndo::CheckUndoSupport() {
  CStore& store = Store();
  const uint32_t environmentId = store.GetEnvironmentId();
  for (const uint32_t id : kUndoWithoutCacheTestEnvironments) {
    // For these environments the cached test is skipped, and the result of `InitUndo` alone
    // decides.
    if (environmentId == id) return;
  }
  if (!store.GetPluginStore()->IsCached()) {
    ThrowError(u"this store does not support undo", Status::UndoNotSupported);
  }
}

void CUndo::Initialize(uint32_t first, uint32_t second) {
  // The lock is recursive: `CStore::BeginTransaction` already holds it when it calls here.
  const std::scoped_lock lock(Store().GetLock());
  CheckUndoSupport();
  if (Store().GetDataCache()->InitUndo(first, second) == 0) {
    ThrowError(u"cannot initialize undo", Status::UndoNotSupported);
  }
  state_.store(Initialized, std::memory_order_release);
}

void CUndo::Deinitialize() {
  const std::scoped_lock lock(Store().GetLock());
  RequireInitialized(GetState(), u"cannot deinitialize: not initialized");
  Store().GetDataCache()->DeInitUndo();
  state_.store(NotInitialized, std::memory_order_release);
}

uint32_t CUndo::Begin() {
  const std::scoped_lock lock(Store().GetLock());
  RequireInitialized(GetState(), u"cannot begin recording: not initialized");
  const uint32_t step = Store().GetDataCache()->BeginUndoStep();
  // Step 0 means failure, so a returned step is never 0. The caller can keep it for `RollbackTo`.
  if (step == 0) ThrowError(u"cannot begin undo step", Status::UndoStepFailed);
  state_.store(Recording, std::memory_order_release);
  return step;
}

void CUndo::Pause() {
  const std::scoped_lock lock(Store().GetLock());
  // Stricter than `RequireInitialized`: pausing twice is refused, as is pausing before `Begin`.
  if (GetState() != Recording) {
    ThrowError(u"cannot pause if not recording currently", Status::UndoWrongState);
  }
  Store().GetDataCache()->InterruptUndoStep();
  state_.store(Paused, std::memory_order_release);
}

void CUndo::Continue() {
  const std::scoped_lock lock(Store().GetLock());
  if (GetState() != Paused) {
    ThrowError(u"cannot continue if not currently paused", Status::UndoWrongState);
  }
  Store().GetDataCache()->ContinueUndoStep();
  state_.store(Recording, std::memory_order_release);
}

// With the flag false no step is named, and the 0 is only a filler.
void CUndo::Rollback() { RollbackIn(false, 0); }

void CUndo::RollbackTo(uint32_t step) { RollbackIn(true, step); }

// Common path of both rollbacks. It goes through the store object, where the other operations call
// the data cache directly.
void CUndo::RollbackIn(bool toStep, uint32_t step) {
  const std::scoped_lock lock(Store().GetLock());
  RequireInitialized(GetState(), u"cannot rollback since not initialized");
  // A rollback ends any recording, also when the store object then fails.
  state_.store(Initialized, std::memory_order_release);
  Store().GetPluginStore()->Rollback(toStep, step);
}

void CUndo::Clear() {
  const std::scoped_lock lock(Store().GetLock());
  RequireInitialized(GetState(), u"cannot count if not initialized");
  // Leaves `state_` alone, so a store that is recording stays in Recording.
  Store().GetDataCache()->ClearUndo();
}

uint32_t CUndo::GetCount() {
  const std::scoped_lock lock(Store().GetLock());
  RequireInitialized(GetState(), u"cannot count if not initialized");
  return Store().GetDataCache()->CountUndoSteps();
}

}  // namespace hv::orv
