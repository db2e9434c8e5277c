#pragma once

#include <cstdint>

#include "orv/Unknown.hpp"

namespace hv::orv {

/// Undo of the changes made to a store's instances, in numbered steps. A face of the store
/// object.
///
/// The undo state is one of the `UndoState` words; each operation is allowed only in the states
/// its line names and refuses the others, changing nothing.
class IUndo : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xDA85DDCA, 0x60AA, 0x4654, {0x8C, 0xEB, 0xBB, 0xB5, 0xFC, 0xAE, 0x9D, 0x5A}};

  /// The state words that `GetState` answers.
  enum UndoState : uint32_t {
    NotInitialized = 0x11111111,
    Initialized = 0x22222222,  ///< not recording
    Recording = 0x33333333,
    Paused = 0x44444444,
  };

  /// Any state; starts an empty undo log (both numbers go to the store's data cache unchanged).
  virtual void Initialize(uint32_t first, uint32_t second) = 0;
  virtual void Deinitialize() = 0;
  /// Starts a further step, also while recording or paused, and gives its number.
  virtual uint32_t Begin() = 0;
  /// Only while recording.
  virtual void Pause() = 0;
  /// Only while paused.
  virtual void Continue() = 0;
  /// Undoes every recorded step.
  virtual void Rollback() = 0;
  /// Undoes the step of that number and every later one.
  virtual void RollbackTo(uint32_t step) = 0;
  /// Forgets the recorded steps; the state stays.
  virtual void Clear() = 0;
  virtual uint32_t GetCount() = 0;
  virtual uint32_t GetState() = 0;

 protected:
  ~IUndo() = default;
};

}  // namespace hv::orv
