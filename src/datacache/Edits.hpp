#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datacache/Structure.hpp"

namespace DataCache {

/// The few changes that every mutation of instances is made of. Each one records its
/// before-image first, when the structure journals, then applies the change (and drops the
/// record again when that throws), and marks what changed for the next commit. Nothing changes
/// an instance but through these.
///
/// References through a relation without an inverse are also counted at their targets
/// (`IncomingRefs`) here, so that deleting a target finds them.
struct Edits {
  /// The column of an attribute, made when missing and loaded when external.
  static cErrCodeDa Prepare(ToInstDa& instance, const IAttributeDa& attribute,
                            ValueColumn*& column);

  // Changes of a prepared column.
  static void Put(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                  uint64_t first, Values&& run);
  static void Resize(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                     uint64_t length);
  static void Unset(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                    uint64_t first, uint64_t count);
  /// Drops the ascending positions of a reference column.
  static void EraseRefs(ToInstDa& instance, const IAttributeDa& attribute, ValueColumn& column,
                        const std::vector<uint64_t>& positions);

  // Instance attributes, by position in the instance's list.
  static void CreateInstanceAttribute(ToInstDa& instance, std::unique_ptr<InstanceAttribute> item);
  static void DeleteInstanceAttribute(ToInstDa& instance, std::size_t position);
  static void PutInstanceAttribute(ToInstDa& instance, std::size_t position, Values&& one);
  static void UnsetInstanceAttribute(ToInstDa& instance, std::size_t position);

  // Life: the records that undo a creation and a deletion.
  static std::unique_ptr<UndoRecord> CreationRecord(ToInstDa& instance);
  static std::unique_ptr<UndoRecord> BurialRecord(ToInstDa& instance);
  /// Frees a tombstone's values once no undo step can bring them back.
  static void FreeValues(ToInstDa& instance) noexcept;

  /// Whether a relation's targets count its references (it has no inverse).
  static bool CountsIncoming(const IAttributeDa& attribute) noexcept {
    return attribute.IsReference() && attribute.GetInverse() == nullptr;
  }

 private:
  /// Marks column `index` changed, records its image of [first, end) when the structure
  /// journals, and applies `change`; a change that throws takes its record back.
  template <class Change>
  static void ChangeColumn(ToInstDa& instance, uint32_t index, const ValueColumn& column,
                           uint64_t first, uint64_t end, Change&& change);
  /// The same for the value of the instance attribute at `position`.
  template <class Change>
  static void ChangeInstanceAttribute(ToInstDa& instance, std::size_t position, Change&& change);
};

}  // namespace DataCache
