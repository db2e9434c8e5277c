/*
 * Changes the columns and instance attributes of instances so that a structure can undo them and a
 * commit can find them. Each change is first marked on the instance, then its before-image goes to
 * the structure's undo log while that journals, and only then do the values change. For relations
 * without an inverse, writing, resizing and erasing also adjust the reference counts kept at the
 * targets. A caller gets its column from Prepare and passes it on to the column changes.
 */
#include "datacache/Edits.hpp"

#include <utility>

#include "datacache/EditRecords.hpp"

namespace DataCache {
namespace {

using Refs = EditRecords::Refs;

/// Records (when the structure journals) and applies one change; a change that throws takes
/// its record back.
template <class MakeRecord, class Apply>
void RecordAndApply(UndoLog& log, bool journaling, MakeRecord&& make, Apply&& apply) {
  // This stands outside the try: when building or pushing the record throws, nothing has changed
  // yet, and a Pop would hit the record of an earlier change.
  if (journaling) log.Push(make());
  try {
    apply();
  } catch (...) {
    // Pop is not told which record to take, so `apply` must not push records of its own.
    if (journaling) log.Pop();
    throw;
  }
}

}  // namespace

// The image is captured only while journaling, and before `change` runs, because afterwards the
// old values are gone.
template <class Change>
void Edits::ChangeColumn(ToInstDa& instance, uint32_t index, const ValueColumn& column,
                         uint64_t first, uint64_t end, Change&& change) {
  ToStructureDa& structure = *instance.structure_;
  EditRecords::MarkColumn(instance, index);
  RecordAndApply(
      structure.undo_, structure.Journaling(),
      [&] {
        return std::make_unique<EditRecords::Column>(instance, index, column.Capture(first, end));
      },
      std::forward<Change>(change));
}

// The instance must already have its list, and `position` must lie within it. The record keeps the
// name rather than the position, so later shifts in the list do not matter to it.
template <class Change>
void Edits::ChangeInstanceAttribute(ToInstDa& instance, std::size_t position, Change&& change) {
  ToStructureDa& structure = *instance.structure_;
  InstanceAttribute& item = instance.instanceAttributes_->At(position);
  EditRecords::MarkInstanceAttribute(instance, item.name);
  RecordAndApply(
      structure.undo_, structure.Journaling(),
      [&] {
        return std::make_unique<EditRecords::InstanceAttributeValue>(instance, item.name,
                                                                     item.value.Capture(0, 1));
      },
      [&] { change(item.value); });
}

// `column` is set even when loading fails, so the status decides whether it may be used. Running
// out of memory while making the slot leaves as an exception.
cErrCodeDa Edits::Prepare(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn*& column) {
  column = &instance.ColumnSlot(attribute);
  return column->Load();
}

void Edits::Put(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                uint64_t first, Values&& run) {
  const uint64_t end = first + SizeOf(run);
  const uint32_t index = attribute.GetIndex();
  ChangeColumn(instance, index, column, first, end, [&] {
    if (!CountsIncoming(attribute)) {
      column.Put(first, std::move(run));
      return;
    }
    // Both sets are copied up front: the write overwrites the old references and moves `run` away.
    // With 3 references stored and 2 written at position 2, `end` is 4, `replaced` holds the one
    // at 2 and `written` holds both new ones.
    const Refs replaced = EditRecords::Slice(column.Refs(), first, end);
    const Refs written = std::get<Refs>(run);
    // Counting may run out of memory, so it comes before the write. If the write then throws, the
    // counts are taken back and the targets match the unchanged column.
    EditRecords::AddIncoming(instance, index, written);
    try {
      column.Put(first, std::move(run));
    } catch (...) {
      EditRecords::RemoveIncoming(instance, index, written);
      throw;
    }
    // Removing counts cannot throw, so it is left until the write has succeeded.
    EditRecords::RemoveIncoming(instance, index, replaced);
  });
}

void Edits::Resize(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                   uint64_t length) {
  const uint64_t old = column.Length();
  if (length == old) return;
  const uint32_t index = attribute.GetIndex();
  // Cutting 5 values to 3 captures [3, 5). Growing from 3 to 5 passes 5 and 3, a range whose start
  // lies beyond its end, since no old value is lost.
  ChangeColumn(instance, index, column, length, old, [&] {
    if (!CountsIncoming(attribute)) {
      column.Resize(length);
      return;
    }
    const Refs dropped = EditRecords::Slice(column.Refs(), length, old);
    column.Resize(length);
    EditRecords::RemoveIncoming(instance, index, dropped);
  });
}

void Edits::Unset(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                  uint64_t first, uint64_t count) {
  ChangeColumn(instance, attribute.GetIndex(), column, first, first + count,
               [&] { column.Unset(first, count); });
}

void Edits::EraseRefs(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                      const std::vector<uint64_t>& positions) {
  if (positions.empty()) return;
  ToStructureDa& structure = *instance.structure_;
  const uint32_t index = attribute.GetIndex();
  // The references are collected before the column closes up, while the positions still fit: {A,
  // B, C, D} with positions {1, 3} gives {B, D}. The record gets a copy, as the counts below need
  // them too.
  Refs erased;
  erased.reserve(positions.size());
  for (uint64_t p : positions) erased.push_back(column.Refs()[p]);
  EditRecords::MarkColumn(instance, index);
  const bool journaling = structure.Journaling();
  if (journaling) {
    structure.undo_.Push(
        std::make_unique<EditRecords::ErasedRefs>(instance, index, positions, erased));
  }
  column.EraseRefs(positions);
  if (CountsIncoming(attribute)) EditRecords::RemoveIncoming(instance, index, erased);
}

void Edits::CreateInstanceAttribute(ToInstDa& instance, std::unique_ptr<InstanceAttribute> item) {
  ToStructureDa& structure = *instance.structure_;
  if (!instance.instanceAttributes_) {
    instance.instanceAttributes_ = std::make_unique<InstanceAttributes>();
  }
  InstanceAttributes& list = *instance.instanceAttributes_;
  item->value.Resize(1);  // one unset value
  EditRecords::MarkInstanceAttribute(instance, item->name);
  // The record reads the name from `item`, which works only because it is made before `apply`
  // moves `item` into the list.
  RecordAndApply(
      structure.undo_, structure.Journaling(),
      [&] { return std::make_unique<EditRecords::InstanceAttributeCreated>(instance, item->name); },
      [&] { list.Insert(list.Count(), std::move(item)); });
}

void Edits::DeleteInstanceAttribute(ToInstDa& instance, std::size_t position) {
  ToStructureDa& structure = *instance.structure_;
  InstanceAttributes& list = *instance.instanceAttributes_;
  EditRecords::MarkInstanceAttribute(instance, list.At(position).name);
  if (!structure.Journaling()) {
    list.Remove(position);
    return;
  }
  // The record is pushed while still empty, so a failing push leaves the list untouched. `kept`
  // reaches it after the log has taken ownership, and the removed attribute then lives in the
  // record for the undo to put back.
  auto record = std::make_unique<EditRecords::InstanceAttributeDeleted>(instance, position);
  auto* kept = record.get();
  structure.undo_.Push(std::move(record));
  kept->item = list.Remove(position);
}

void Edits::PutInstanceAttribute(ToInstDa& instance, std::size_t position, Values&& one) {
  ChangeInstanceAttribute(instance, position,
                          [&](ValueColumn& value) { value.Put(0, std::move(one)); });
}

void Edits::UnsetInstanceAttribute(ToInstDa& instance, std::size_t position) {
  ChangeInstanceAttribute(instance, position, [](ValueColumn& value) { value.Unset(0, 1); });
}

std::unique_ptr<UndoRecord> Edits::CreationRecord(ToInstDa& instance) {
  return std::make_unique<EditRecords::Created>(instance);
}

std::unique_ptr<UndoRecord> Edits::BurialRecord(ToInstDa& instance) {
  return std::make_unique<EditRecords::Buried>(instance);
}

// Runs from the burial record's destructor if the instance is still deleted by then. FindColumn
// afterwards gives null for every index.
void Edits::FreeValues(ToInstDa& instance) noexcept {
  instance.columns_.clear();
  instance.columns_.shrink_to_fit();
  instance.instanceAttributes_.reset();
}

}  // namespace DataCache
