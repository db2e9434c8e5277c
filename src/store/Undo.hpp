#pragma once

#include <atomic>
#include <cstdint>

#include "orv/IUndo.hpp"

namespace hv::orv {

class CStore;

/// The undo face of a store: a small state machine that checks each request against the state
/// before it reaches the store's data cache. A base of `CStore`, which gives the reference count;
/// every operation but `GetState` holds the store lock for its whole run.
class CUndo : public IUndo {
 public:
  using Interface = IUndo;

  void Initialize(uint32_t first, uint32_t second) override;
  void Deinitialize() override;
  uint32_t Begin() override;
  void Pause() override;
  void Continue() override;
  void Rollback() override;
  void RollbackTo(uint32_t step) override;
  void Clear() override;
  uint32_t GetCount() override;
  /// Read without the store lock.
  uint32_t GetState() override { return state_.load(std::memory_order_acquire); }

 protected:
  CUndo() = default;
  ~CUndo() = default;

 private:
  CStore& Store() noexcept;
  /// Fails with `Status::UndoNotSupported` when the store cannot record undo steps.
  void CheckUndoSupport();
  void RollbackIn(bool toStep, uint32_t step);

  /// Written under the store lock only.
  std::atomic<uint32_t> state_{NotInitialized};
};

}  // namespace hv::orv
