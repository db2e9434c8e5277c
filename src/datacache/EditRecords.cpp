/*
 * Holds the undo steps of journaled edits and the bookkeeping they share. Each record's Undo puts
 * back one change, marks what it touched so that a commit writes it, and returns Ok without doing
 * anything when later events have left it nothing to restore. Where an attribute counts incoming
 * references, the counts on the targets must move together with the column, so additions that can
 * throw come before the change and removals that cannot throw come after it.
 */
#include "datacache/EditRecords.hpp"

#include <algorithm>

namespace DataCache {

// Both ends are clamped: of 5 references, 3 to 9 gives the last two, and 7 to 9 gives none. An end
// before the start gives none as well.
EditRecords::Refs EditRecords::Slice(const Refs& refs, uint64_t first, uint64_t end) {
  first = std::min<uint64_t>(first, refs.size());
  end = std::min<uint64_t>(end, refs.size());
  return Refs(refs.begin() + static_cast<std::ptrdiff_t>(first),
              refs.begin() + static_cast<std::ptrdiff_t>(std::max(first, end)));
}

void EditRecords::AddIncoming(ToInstDa& referrer, uint32_t attribute,
                              std::span<ToInstDa* const> targets) {
  std::size_t added = 0;
  try {
    for (ToInstDa* target : targets) {
      auto& incoming = target->incoming_;
      if (!incoming) incoming = std::make_unique<IncomingRefs>();
      // A target named twice by the same attribute has the count 2, so removing one of the two
      // references keeps the entry.
      ++(*incoming)[IncomingRef{&referrer, attribute}];
      ++added;
    }
  } catch (...) {
    // Takes back only the counts already added, so a failure leaves the totals as they were.
    RemoveIncoming(referrer, attribute, targets.first(added));
    throw;
  }
}

void EditRecords::RemoveIncoming(ToInstDa& referrer, uint32_t attribute,
                                 std::span<ToInstDa* const> targets) noexcept {
  for (ToInstDa* target : targets) {
    auto& incoming = target->incoming_;
    if (!incoming) continue;
    const auto found = incoming->find(IncomingRef{&referrer, attribute});
    if (found == incoming->end()) continue;
    if (--found->second == 0) incoming->erase(found);
  }
}

void EditRecords::MarkColumn(ToInstDa& instance, uint32_t index) {
  InstanceChanges* changes = instance.structure_->ChangesOf(instance);
  if (changes == nullptr) return;
  // Sized for all attributes at the first mark, so later marks on the instance need no growth.
  if (changes->columns.size() < index) changes->columns.resize(instance.entity_->CountAttributes());
  changes->columns[index - 1] = true;
}

void EditRecords::MarkInstanceAttribute(ToInstDa& instance, const String& name) {
  InstanceChanges* changes = instance.structure_->ChangesOf(instance);
  if (changes == nullptr) return;
  const auto& names = changes->instanceAttributes;
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    changes->instanceAttributes.push_back(name);
  }
}

int64_t EditRecords::FindExact(ToInstDa& instance, const String& name) {
  return instance.instanceAttributes_ ? instance.instanceAttributes_->Find(name.view(), true) : -1;
}

void EditRecords::RestoreColumn(ToInstDa& instance, const IAttributeDa& attribute,
                                ValueColumn& column, ColumnImage&& image) {
  const uint64_t first = image.first;
  const uint64_t end = first + SizeOf(image.values);
  if (!Edits::CountsIncoming(attribute)) {
    column.Restore(std::move(image));
  } else {
    const Refs& current = column.Refs();
    // What the restore displaces is the image's own range plus everything past the old length.
    // With first 1, two values, old length 4 and 6 current references, these are positions 1, 2, 4
    // and 5.
    Refs replaced = Slice(current, first, end);
    const Refs truncated = Slice(current, image.oldLength, current.size());
    replaced.insert(replaced.end(), truncated.begin(), truncated.end());
    // A copy, because the image is moved into the column before the counts are settled.
    const Refs restored = std::get<Refs>(image.values);
    // Counted before the old references are released: this step and the restore may throw and can
    // be taken back, while the removal at the end cannot fail.
    EditRecords::AddIncoming(instance, attribute.GetIndex(), restored);
    try {
      column.Restore(std::move(image));
    } catch (...) {
      EditRecords::RemoveIncoming(instance, attribute.GetIndex(), restored);
      throw;
    }
    EditRecords::RemoveIncoming(instance, attribute.GetIndex(), replaced);
  }
  if (attribute.IsReference()) DropDeadTargets(instance, attribute, column, first, end);
  MarkColumn(instance, attribute.GetIndex());
}

void EditRecords::DropDeadTargets(ToInstDa& instance, const IAttributeDa& attribute,
                                  ValueColumn& column, uint64_t first, uint64_t end) {
  // Only changes made while recording was interrupted can leave such references behind.
  std::vector<uint64_t> dead;
  const Refs& refs = column.Refs();
  for (uint64_t p = first; p < std::min<uint64_t>(end, refs.size()); ++p) {
    // Positions are only collected here, since erasing during the loop would shift the ones still
    // to be checked.
    if (refs[p]->IsDeleted()) dead.push_back(p);
  }
  if (!dead.empty()) Edits::EraseRefs(instance, attribute, column, dead);
}

cErrCodeDa EditRecords::Column::Undo() {
  if (instance_.IsDeleted()) return Err::Ok;
  const IAttributeDa& attribute = *instance_.Attribute(index_);
  ValueColumn* column = nullptr;
  const cErrCodeDa status = Edits::Prepare(instance_, attribute, column);
  if (status != Err::Ok) return status;
  // The image is moved out, so a record can restore its column only once.
  RestoreColumn(instance_, attribute, *column, std::move(image_));
  return Err::Ok;
}

cErrCodeDa EditRecords::ErasedRefs::Undo() {
  if (instance_.IsDeleted()) return Err::Ok;
  const IAttributeDa& attribute = *instance_.Attribute(index_);
  ValueColumn* column = nullptr;
  const cErrCodeDa status = Edits::Prepare(instance_, attribute, column);
  if (status != Err::Ok) return status;
  if (Edits::CountsIncoming(attribute)) AddIncoming(instance_, index_, refs_);
  try {
    // If the insertion throws, the counts added just before are withdrawn, so they do not
    // outnumber the references in the column.
    column->InsertRefs(positions_, refs_);
  } catch (...) {
    if (Edits::CountsIncoming(attribute)) RemoveIncoming(instance_, index_, refs_);
    throw;
  }
  // From the last position down, because an erase shifts what lies behind it: with positions 2 and
  // 5, dropping 5 first leaves 2 valid.
  for (std::size_t i = positions_.size(); i-- > 0;) {
    DropDeadTargets(instance_, attribute, *column, positions_[i], positions_[i] + 1);
  }
  MarkColumn(instance_, index_);
  return Err::Ok;
}

cErrCodeDa EditRecords::InstanceAttributeValue::Undo() {
  const int64_t position = FindExact(instance_, name_);
  if (instance_.IsDeleted() || position < 0) return Err::Ok;
  instance_.instanceAttributes_->At(static_cast<std::size_t>(position))
      .value.Restore(std::move(image_));
  MarkInstanceAttribute(instance_, name_);
  return Err::Ok;
}

cErrCodeDa EditRecords::InstanceAttributeCreated::Undo() {
  const int64_t position = FindExact(instance_, name_);
  if (instance_.IsDeleted() || position < 0) return Err::Ok;
  // Marked before the removal, so that a failure to record the name leaves the attribute in place.
  MarkInstanceAttribute(instance_, name_);
  instance_.instanceAttributes_->Remove(static_cast<std::size_t>(position));
  return Err::Ok;
}

cErrCodeDa EditRecords::InstanceAttributeDeleted::Undo() {
  if (instance_.IsDeleted() || !item) return Err::Ok;
  if (!instance_.instanceAttributes_)
    instance_.instanceAttributes_ = std::make_unique<InstanceAttributes>();
  // Must come before the insertion, which moves the item away and its name with it.
  MarkInstanceAttribute(instance_, item->name);
  InstanceAttributes& list = *instance_.instanceAttributes_;
  // The position is clamped to the end, so 4 in a list that now has 2 items appends.
  list.Insert(std::min(position_, list.Count()), std::move(item));
  return Err::Ok;
}

cErrCodeDa EditRecords::Created::Undo() {
  // The closure also takes whatever the instance owns by now and unlinks it all.
  if (!instance_.IsDeleted()) instance_.structure_->DeleteClosure({&instance_});
  return Err::Ok;
}

cErrCodeDa EditRecords::Buried::Undo() {
  // Values need no restoring here, since Bury frees them only when no journal is kept.
  if (instance_.IsDeleted()) instance_.structure_->Revive(instance_);
  return Err::Ok;
}

}  // namespace DataCache
