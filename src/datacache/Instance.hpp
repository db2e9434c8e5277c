#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/CErrCodeDa.hpp"
#include "datacache/ChangeSet.hpp"
#include "datacache/ExternalValues.hpp"
#include "datacache/IncomingRefs.hpp"
#include "datacache/InstanceAttributes.hpp"
#include "datacache/Plugin.hpp"
#include "datacache/SetMask.hpp"
#include "datacache/ValueColumn.hpp"

namespace DataCache {

class ToEntityDa;
class ToStructureDa;

// Functions that read or write one value at a 1-based position, with a context of their own.
using GetFloat64Function = double (*)(uint32_t position, void* context);
using PutFloat64Function = void (*)(uint32_t position, void* context, double value);
using GetInt16Function = int16_t (*)(uint32_t position, void* context);
using PutInt16Function = void (*)(uint32_t position, void* context, int16_t value);

/// An instance of an entity in a structure.
///
/// Every call is made under the store's lock. Value positions and attribute indices count from
/// 1; attribute index 0 means none and is refused (NoSuchAttribute) without touching anything.
/// Reads and writes convert between the asked type and the stored one with the structure's
/// converter; a write that fails changes nothing. Every change is recorded for undo while a step
/// records, and is marked for the next commit.
///
/// A deleted instance stays as a tombstone until its structure goes: pointers to it stay valid,
/// and it refuses every change (InstanceDeleted).
///
/// A plug-in sees an instance as its `IPluginInstanceDa` face (`GetPluginInstance`, `AsInstance`).
class ToInstDa : public IPluginInstanceDa {
 public:
  ToInstDa(const ToInstDa&) = delete;
  ToInstDa& operator=(const ToInstDa&) = delete;
  ~ToInstDa();

  // Identity.

  ToEntityDa* GetMyEntity() const noexcept { return entity_; }
  ToStructureDa* GetDastru() const noexcept { return structure_; }
  ToStructureDa* GetMyDastru() const noexcept { return structure_; }
  /// Given by the store; never reused within the structure.
  int64_t GetId() const noexcept { return id_; }
  bool IsDeleted() const noexcept { return deleted_; }
  /// Non-zero when the instance's entity is `entity` or derived from it.
  int32_t IsKindOf(const ToEntityDa* entity) const noexcept;
  /// The library's wrapper of this instance, null when there is none.
  void* GetUserPar() const noexcept { return userPar_; }
  void SetUserPar(void* p) noexcept { userPar_ = p; }

  // Values of the entity's attributes.

  /// Reads `count` values from `first` into `buffer` (elements of `type`; texts constructed).
  /// Past the end: NoData. No values: Ok. Unset values read as the type's no-value marker.
  cErrCodeDa GetVal(uint32_t index, int32_t first, int32_t count, void* buffer, cValTypDa type);
  cErrCodeDa GetVal(std::u16string_view name, int32_t first, int32_t count, void* buffer,
                    cValTypDa type);
  cErrCodeDa GetVal64(uint32_t index, uint64_t first, int32_t count, void* buffer, cValTypDa type);
  /// Writes `count` values at `first`; past the end the column grows, and the gap is unset.
  cErrCodeDa SetVal(uint32_t index, int32_t first, int32_t count, const void* data, cValTypDa type);
  cErrCodeDa SetVal(std::u16string_view name, int32_t first, int32_t count, const void* data,
                    cValTypDa type);
  /// Writes `value` at each of `count` positions from `first`.
  cErrCodeDa SetValI(uint32_t index, int32_t value, int32_t first, int32_t count);
  /// The number of values; 0 for a bad index.
  int32_t CountValues(uint32_t index);
  int32_t CountValues(std::u16string_view name);
  cErrCodeDa CountValues(uint32_t index, int32_t& count);
  cErrCodeDa CountValues64(uint32_t index, uint64_t& count);
  /// Non-zero when the position holds a set value; 0 past the end or for a bad index.
  int32_t IsValueSet(uint32_t index, int32_t position);
  bool IsValueSet64(uint32_t index, uint64_t position);
  /// Unsets one value; past the end there is nothing to unset.
  cErrCodeDa UnSetValue(uint32_t index, int32_t position);
  /// Unsets every value after `position`.
  cErrCodeDa UnSetValuesBehind(uint32_t index, int32_t position);
  /// Cuts or extends the column; a relation cut loses its references (its targets stay).
  cErrCodeDa SetChannelLength(uint32_t index, int32_t length);
  cErrCodeDa SetChannelLength(std::u16string_view name, int32_t length);
  /// Gives the column `length` values, each the one value at `value`.
  cErrCodeDa InitChannelValues(uint32_t index, int32_t length, const void* value, cValTypDa type);
  /// Writes the one value at `value` at each of `count` positions from `first`.
  cErrCodeDa InitChannelValues(uint32_t index, int32_t first, int32_t count, const void* value,
                               cValTypDa type);
  /// The 1-based index of the attribute of that name in the instance's entity, 0 when none.
  uint32_t GetChannelIndex(std::u16string_view name) const;
  /// The attribute's value type (Text for an enumeration); 0 for a bad index or name.
  cValTypDa GetValueTypeE(uint32_t index) const;
  cValTypDa GetValueTypeE(std::u16string_view name) const;
  /// Non-zero when the attribute holds at least one value.
  int32_t IsThereAChannel(uint32_t index) const;
  /// The attribute's descriptor, null for a bad index.
  const IAttributeDa* GetAttributeInfo(uint32_t index) const noexcept;

  // Instance attributes: names match as the structure's names do.

  /// Makes an unset instance attribute of that exact type (InstanceAttributeExists when the name
  /// is taken).
  cErrCodeDa CreateInstanceAttribute(std::u16string_view name, cValTypDa type);
  /// InstanceAttributeUnset when it holds no value; a reference to a deleted instance reads null.
  cErrCodeDa GetInstanceAttribute(std::u16string_view name, void* buffer, cValTypDa type);
  cErrCodeDa SetInstanceAttribute(std::u16string_view name, const void* value, cValTypDa type);
  cErrCodeDa UnSetInstanceAttribute(std::u16string_view name);
  cErrCodeDa DeleteInstanceAttribute(std::u16string_view name);
  cErrCodeDa IsSetInstanceAttribute(std::u16string_view name, bool& set);
  /// 0 when there is no instance attribute of that name.
  cValTypDa GetInstanceAttributeType(std::u16string_view name) const;
  /// Writes up to `capacity` names, in the order the instance attributes were made, and their
  /// total number.
  cErrCodeDa ListInstanceAttributes(String* names, uint32_t capacity, uint32_t& count) const;

  // Characteristics and accessors.

  /// Minimum, maximum, running mean, monotony (`Monotony`) and whether a value was skipped, of
  /// positions `first` to `last` of a numeric attribute, as the bulks compute them for every other
  /// kind of channel. `mode` is an `EvaluationMode`; a filtered scan also skips values whose flag,
  /// at the same position of `flagSource`'s attribute `flagIndex`, AND 15 is not 15 (positions
  /// beyond its flags, and a flag source without flags, count as valid). Nothing counted gives
  /// NaN and Constant; an empty range (`first` beyond `last`) reads nothing; a range beyond the
  /// stored values is NoData. One pass; the column is never copied whole.
  cErrCodeDa GetPartChannelCharacteristics(uint32_t index, uint64_t first, uint64_t last,
                                           int32_t mode, double noValue, ToInstDa* flagSource,
                                           uint32_t flagIndex, double& minimum, double& maximum,
                                           double& mean, uint32_t& monotony, uint32_t& invalid);

  // None handed out: each would bypass the lock, undo and change tracking, and dangle on resize.
  GetFloat64Function GetGetFloat64Function(uint32_t /*index*/, void*& context) const noexcept {
    context = nullptr;
    return nullptr;
  }
  PutFloat64Function GetPutFloat64Function(uint32_t /*index*/, void*& context) const noexcept {
    context = nullptr;
    return nullptr;
  }
  GetInt16Function GetGetInt16Function(uint32_t /*index*/, void*& context) const noexcept {
    context = nullptr;
    return nullptr;
  }
  PutInt16Function GetPutInt16Function(uint32_t /*index*/, void*& context) const noexcept {
    context = nullptr;
    return nullptr;
  }

  // Copies and plug-ins.

  /// Copies the instance and what it owns, directly or through others, into `target`: this
  /// structure or one with the same model (entities matched by name). The copies get ids from
  /// the target, the values with their unset state, and the instance attributes; references
  /// within the copied tree name the copies. References out of it are kept in the same structure,
  /// unless the far end holds one reference only (it would leave the original), and dropped in
  /// another. User parameters are not copied. One undoable change of the target: when it fails,
  /// the target is as it was. `copy` is the root's copy, null on failure.
  cErrCodeDa CopyRecursive(ToStructureDa* target, ToInstDa*& copy);
  IPluginInstanceDa* GetPluginInstance() noexcept { return this; }

  // What a commit needs.

  /// The instance's kind as a number (`InstanceKind`).
  int32_t WhichInstance() const noexcept { return static_cast<int32_t>(kind_); }
  InstanceKind GetKind() const noexcept { return kind_; }
  /// For the store manager, e.g. once a commit has written a new instance.
  void SetKind(InstanceKind kind) noexcept { kind_ = kind; }
  /// Non-zero when something changed since the structure's last `ResetModified`.
  int32_t GetModified() const noexcept { return changes_ != nullptr; }
  /// Null when nothing changed.
  const InstanceChanges* GetChanges() const noexcept { return changes_.get(); }
  /// Asks that the next commit write the instance as a whole (or no longer).
  cErrCodeDa MarkAsNewInstance(bool whole);
  /// Reads an external attribute's values into memory, unchanged (and not marked as a change).
  cErrCodeDa LoadValues(uint32_t index);
  /// Drops the loaded values of every column that its value source still holds unchanged.
  cErrCodeDa MakeExternNoDataCopy() noexcept;
  /// Leaves the values of an attribute in a file: `length` values in `source`, unset where
  /// `unset` says. References cannot be external. Neither recorded nor marked as a change.
  cErrCodeDa AttachExternalValues(uint32_t index, uint64_t length, SetMask unset,
                                  std::shared_ptr<IValueSource> source);
  /// Gives an attribute the values a file holds, in memory: `values` of its stored type, unset
  /// where `unset` says; a number that is none of the attribute's enumeration is OutOfRange.
  /// References cannot be given so. Neither recorded nor marked as a change.
  cErrCodeDa AssignFileValues(uint32_t index, Values&& values, SetMask unset);
  /// The column of an attribute as it is, null while there is none: for a commit, which writes
  /// loaded values and the unset mask as they lie, without going value by value.
  const ValueColumn* GetColumn(uint32_t index) const noexcept { return FindColumn(index); }

 private:
  friend class ToStructureDa;
  friend struct Edits;
  friend struct Relations;
  friend struct EditRecords;
  friend struct TreeCopy;

  ToInstDa(ToStructureDa& structure, ToEntityDa& entity, int64_t id, uint64_t sequence,
           InstanceKind kind);

  /// The descriptor of a 1-based index, null for 0 or beyond the entity's attributes.
  const IAttributeDa* Attribute(uint32_t index) const noexcept;
  ValueColumn* FindColumn(uint32_t index) const noexcept {
    return index >= 1 && index <= columns_.size() ? columns_[index - 1].get() : nullptr;
  }
  uint64_t Length(const IAttributeDa& attribute) const noexcept;
  /// The attribute's column, made empty when there is none yet. Throws `std::bad_alloc`.
  ValueColumn& ColumnSlot(const IAttributeDa& attribute);
  /// Reads from 0-based `first`.
  cErrCodeDa Read(const IAttributeDa& attribute, uint64_t first, int32_t count, void* buffer,
                  cValTypDa type);
  cErrCodeDa Write(const IAttributeDa& attribute, int32_t first, int32_t count, const void* data,
                   cValTypDa type, bool oneValue);
  cErrCodeDa CutOrExtend(const IAttributeDa& attribute, uint64_t length);
  /// Unsets the values of 0-based [first, end) that exist.
  cErrCodeDa UnsetFrom(const IAttributeDa& attribute, uint64_t first, uint64_t end);
  /// Turns `count` caller values into a run of the attribute's stored type; nothing changes.
  cErrCodeDa ToStored(const IAttributeDa& attribute, const void* data, cValTypDa type,
                      uint64_t count, Values& run) const;
  bool CaseSensitive() const noexcept;
  int64_t FindInstanceAttribute(std::u16string_view name) const;
  /// The position of the instance attribute of that name: NoInstanceAttributes for an empty
  /// name, InstanceAttributeNotFound when there is none.
  cErrCodeDa LocateInstanceAttribute(std::u16string_view name, std::size_t& position) const;

  ToStructureDa* structure_;
  ToEntityDa* entity_;
  int64_t id_;
  uint64_t sequence_;  ///< creation order in the structure
  void* userPar_ = nullptr;
  InstanceKind kind_;
  bool deleted_ = false;
  bool listed_ = true;                                 ///< in its entity's instance list
  std::vector<std::unique_ptr<ValueColumn>> columns_;  ///< by attribute index - 1, made on write
  std::unique_ptr<InstanceAttributes> instanceAttributes_;
  std::unique_ptr<IncomingRefs> incoming_;
  std::unique_ptr<InstanceChanges> changes_;
};

/// The instance behind a plug-in's view of it: the data cache has no other kind.
inline ToInstDa* AsInstance(IPluginInstanceDa* instance) noexcept {
  return static_cast<ToInstDa*>(instance);
}

}  // namespace DataCache

using DataCache::ToInstDa;
