#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "datacache/CErrCodeDa.hpp"

namespace DataCache {

/// One change as its before-image: undoing it puts back what the change replaced. Records are
/// undone newest first, so each finds the state its change left.
class UndoRecord {
 public:
  virtual ~UndoRecord() = default;
  /// Runs while nothing records. A failure (a value source that cannot load) is reported and the
  /// rollback goes on with the older records.
  virtual cErrCodeDa Undo() = 0;
};

/// A structure's undo log: records grouped in numbered steps. Step numbers start at 1 and only
/// grow; a rolled-back step is gone. Records are also kept, outside steps, while an operation of
/// several changes runs, so that a failure half-way can put the first changes back.
class UndoLog {
 public:
  /// Starts an empty log that keeps at most `maxSteps` steps (0: no limit); `reserved` has no
  /// meaning yet. A log already there is cleared.
  void Init(uint32_t maxSteps, uint32_t reserved);
  void DeInit() noexcept;
  bool IsInitialised() const noexcept { return initialised_; }
  /// Closes the open step and opens a new one; 0 when the log is not initialised.
  uint32_t BeginStep();
  void Interrupt() noexcept { interrupted_ = true; }
  void Continue() noexcept { interrupted_ = false; }
  /// Forgets every step; recording goes on as it was.
  void Clear() noexcept;
  uint32_t CountSteps() const noexcept { return static_cast<uint32_t>(steps_.size()); }
  /// Whether changes are recorded into a step now.
  bool IsRecording() const noexcept { return initialised_ && open_ && !interrupted_; }
  /// Whether the log holds a step of that number.
  bool HasStep(uint32_t number) const noexcept;

  /// The position after the newest record.
  uint64_t Mark() const noexcept { return base_ + records_.size(); }
  /// Records before the change is made; exhausted memory throws and keeps the log as it was.
  void Push(std::unique_ptr<UndoRecord> record);
  /// Forgets the newest record without undoing it.
  void Pop() noexcept { records_.pop_back(); }
  /// Undoes and forgets the records after `mark`, newest first; the first failure is returned.
  cErrCodeDa UndoBackTo(uint64_t mark);
  /// Forgets the records after `mark` without undoing them.
  void DropBackTo(uint64_t mark) noexcept;
  /// Undoes and forgets the step of that number and every later one. Recording goes on in the
  /// step before it; without one, nothing records until a step begins.
  cErrCodeDa RollbackTo(uint32_t number);
  /// Undoes and forgets every step.
  cErrCodeDa RollbackAll();

 private:
  struct Step {
    uint32_t number;
    uint64_t first;  ///< mark of its first record
  };
  void DropOldestStep() noexcept;

  std::deque<std::unique_ptr<UndoRecord>> records_;
  uint64_t base_ = 0;  ///< mark of records_.front()
  std::vector<Step> steps_;
  uint32_t maxSteps_ = 0;
  uint32_t nextNumber_ = 1;
  bool initialised_ = false;
  bool open_ = false;
  bool interrupted_ = false;
};

}  // namespace DataCache
