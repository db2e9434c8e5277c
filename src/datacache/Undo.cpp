/*
 * Keeps before-images in one queue and marks where each step begins in it. A mark is `base_` plus
 * an index, so it stays valid when old records leave the front. Steps roll back by undoing from
 * the newest record down to a step's mark.
 */
#include "datacache/Undo.hpp"

namespace DataCache {

void UndoLog::Init(uint32_t maxSteps, uint32_t /*reserved*/) {
  Clear();
  maxSteps_ = maxSteps;
  initialised_ = true;
  open_ = false;
  interrupted_ = false;
}

void UndoLog::DeInit() noexcept {
  Clear();
  initialised_ = false;
  open_ = false;
  interrupted_ = false;
}

uint32_t UndoLog::BeginStep() {
  if (!initialised_) return 0;
  // Room is made first, so that exhausted memory throws before the oldest step is dropped or a
  // number is used up.
  steps_.reserve(steps_.size() + 1);
  if (maxSteps_ != 0 && steps_.size() >= maxSteps_) DropOldestStep();
  const uint32_t number = nextNumber_++;
  if (nextNumber_ == 0) nextNumber_ = 1;  // 0 is refusal
  steps_.push_back({number, Mark()});
  open_ = true;
  interrupted_ = false;
  return number;
}

void UndoLog::Clear() noexcept {
  // Oldest first: a record may free what only older records still name.
  while (!records_.empty()) {
    records_.pop_front();
    ++base_;
  }
  steps_.clear();
  open_ = false;
}

bool UndoLog::HasStep(uint32_t number) const noexcept {
  for (const Step& step : steps_) {
    if (step.number == number) return true;
  }
  return false;
}

void UndoLog::DropOldestStep() noexcept {
  // The oldest step ends where the second begins. With steps at marks 0 and 4, four records go and
  // `base_` becomes 4, so the second step's mark still names the front record.
  const uint64_t end = steps_.size() > 1 ? steps_[1].first : Mark();
  while (base_ < end && !records_.empty()) {
    records_.pop_front();
    ++base_;
  }
  steps_.erase(steps_.begin());
}

void UndoLog::Push(std::unique_ptr<UndoRecord> record) { records_.push_back(std::move(record)); }

cErrCodeDa UndoLog::UndoBackTo(uint64_t mark) {
  cErrCodeDa first = Err::Ok;
  while (Mark() > mark) {
    const cErrCodeDa status = records_.back()->Undo();
    // Later failures are not reported, but their records are undone and forgotten all the same.
    if (first == Err::Ok) first = status;
    records_.pop_back();
  }
  return first;
}

void UndoLog::DropBackTo(uint64_t mark) noexcept {
  while (Mark() > mark) records_.pop_back();
}

cErrCodeDa UndoLog::RollbackTo(uint32_t number) {
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].number != number) continue;
    const cErrCodeDa status = UndoBackTo(steps_[i].first);
    // Drops this step and the later ones: rolling back the second of four steps leaves one.
    steps_.resize(i);
    // What follows belongs to the step before, so that rolling back to it still gives the state
    // before it.
    open_ = !steps_.empty();
    interrupted_ = false;
    return status;
  }
  return Err::NoSuchUndoStep;
}

cErrCodeDa UndoLog::RollbackAll() {
  // Records older than the first step's mark belong to no step and stay.
  const cErrCodeDa status = steps_.empty() ? Err::Ok : UndoBackTo(steps_.front().first);
  steps_.clear();
  open_ = false;
  return status;
}

}  // namespace DataCache
