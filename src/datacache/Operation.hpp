#pragma once

#include <new>

#include "datacache/Structure.hpp"

namespace DataCache {

/// One call that changes a structure. When it fails half-way (a status, or exhausted memory),
/// the changes it made are put back, so that the structure is as it was; when it succeeds, the
/// outermost operation tells the observer what happened.
///
/// A journaled operation makes several changes and records them even while undo does not, so
/// that it can put them back; those records are dropped when it succeeds.
class Operation {
 public:
  Operation(ToStructureDa& structure, bool journaled)
      : structure_(structure),
        journaled_(journaled),
        mark_(structure.undo_.Mark()),
        events_(structure.events_.size()) {
    ++structure_.depth_;
    if (journaled_) ++structure_.journalAll_;
  }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;
  ~Operation() {
    if (!done_) {
      ++structure_.replaying_;
      try {
        if (structure_.undo_.UndoBackTo(mark_) != Err::Ok) structure_.lastingChange_ = true;
      } catch (...) {
        // Memory ran out again while putting back: what is put back stays, the rest is lost.
        structure_.DropRecordsAfter(mark_);
      }
      --structure_.replaying_;
      structure_.events_.resize(events_);
    }
    if (journaled_) --structure_.journalAll_;
    if (--structure_.depth_ == 0) {
      if (!structure_.undo_.IsRecording()) structure_.DropRecordsAfter(mark_);
      structure_.FlushEvents();
    }
  }

  void Done() noexcept { done_ = true; }

 private:
  ToStructureDa& structure_;
  bool journaled_;
  bool done_ = false;
  uint64_t mark_;
  std::size_t events_;
};

/// Runs `f` as an operation: its status, or OutOfMemory when memory ran out. Every change of a
/// structure's instances is such an operation, so this is where a read-only structure refuses.
template <class F>
// What the catches let through is a std::get or std::visit on values whose alternative the
// column's type fixes, which cannot fail.
// NOLINTNEXTLINE(bugprone-exception-escape)
cErrCodeDa Guarded(ToStructureDa& structure, bool journaled, F&& f) noexcept {
  if (structure.readOnly_ && structure.loading_ == 0) return Err::ReadOnly;
  try {
    Operation operation(structure, journaled);
    const cErrCodeDa status = f();
    if (status == Err::Ok) operation.Done();
    return status;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  } catch (cErrCodeDa status) {
    return status;
  }
}

}  // namespace DataCache
