#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/ChangeSet.hpp"
#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Model.hpp"
#include "datacache/NameMap.hpp"
#include "datacache/Plugin.hpp"
#include "datacache/Undo.hpp"
#include "orv/InterfacePtr.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace DataCache {

/// The numbered settings of `SetGlobals`.
enum class GlobalSetting : int32_t {
  Float32Format = 25,  ///< the text; the same as `SetFormatString(Float32, …)`
  Float64Format = 26,
  TimeFormat = 27,
  // Swapping channel values out of memory: accepted, kept, and without effect.
  ChannelSwapEnabled = 33,
  ChannelSwapMinFreeBytes = 34,
  ChannelSwapPercentFree = 35,
  ChannelSwapDirectory = 36,
  ChannelSwapSlabSize = 37,
  /// How many values an external column's read converts at a time (the number; 0 keeps it).
  ExternBlockSize = 39,
  /// Clients older than 1.7: times read and written by the older rules.
  LegacyClient = 43,
};

/// What the structure tells its observer about an instance.
enum class InstanceEvent : uint32_t {
  Revived = 0,  ///< a rollback brought a deleted instance back
  Removed = 1,  ///< deleted, or its creation rolled back; the object stays valid (a tombstone)
};

/// Called once per instance and event, after the operation that caused it is complete, under the
/// store's lock. It must not throw, nor change the structure.
using InstanceObserver = std::function<void(ToInstDa& instance, InstanceEvent event)>;

/// Takes up the file's version of a store, for `ToStructureDa::Refresh`: the store manager's.
/// Called under the store's lock; instances it removes are reported to the observer as any
/// deletion is.
using RefreshHook = std::function<cErrCodeDa(ToStructureDa& structure)>;

/// One store's model, instances, settings, converter and undo log; also the environment's
/// template of settings.
///
/// Every call is made under the store's lock, except reads of the finished model (entities,
/// attribute descriptors, the name map), which need no lock because the model no longer changes.
/// The data cache takes no lock of its own.
class ToStructureDa {
 public:
  /// A new empty structure with the default settings, or null when memory is exhausted.
  static ToStructureDa* CreateDastru() noexcept;
  /// Frees the structure with its instances, tombstones included.
  static void DeleteDastru(ToStructureDa* structure) noexcept;

  ToStructureDa(const ToStructureDa&) = delete;
  ToStructureDa& operator=(const ToStructureDa&) = delete;
  ~ToStructureDa();

  // Settings.

  void SetFilterActive(int32_t active) noexcept { filterActive_ = active; }
  /// Entity, attribute, name-map and instance-attribute names match exactly, or ignoring case.
  /// Set before the structure is shared: model reads see it without the lock.
  void SetCaseSensitivity(bool caseSensitive) noexcept { caseSensitive_ = caseSensitive; }
  bool IsCaseSensitive() const noexcept { return caseSensitive_; }
  /// Takes a numbered setting (`GlobalSetting`); unknown numbers are ignored.
  void SetGlobals(int32_t setting, int32_t number, double real, const String& text);
  /// The converter's text format of Float32, Float64 or Time.
  void SetFormatString(cValTypDa type, const String& format);
  String GetFormatString(cValTypDa type) const;
  /// A read-only structure refuses every change (ReadOnly), but for loading.
  void SetReadOnly(bool readOnly) noexcept { readOnly_ = readOnly; }
  bool IsReadOnly() const noexcept { return readOnly_; }
  ToConvertDa& GetConverter() noexcept { return *converter_; }
  const ToConvertDa& GetConverter() const noexcept { return *converter_; }
  uint64_t GetExternBlockSize() const noexcept { return externBlockSize_; }
  bool IsLegacyClient() const noexcept { return legacyClient_; }
  /// Takes every setting, format and converter marker of `source` (a store from its template).
  void CopySettingsFrom(const ToStructureDa& source);
  /// Converts with this structure's converter; any two storable types.
  cErrCodeDa ConvertValType(void* dst, cValTypDa dstType, const void* src, cValTypDa srcType,
                            int32_t count) const;

  // The model (see ModelBuilder for making one).

  const Model& GetModel() const noexcept { return model_; }
  ToNameMapDa* GetNameMap() noexcept { return &nameMap_; }
  uint32_t CountEntities() const noexcept { return model_.CountEntities(); }
  /// The entity at 1-based `index`, or null.
  ToEntityDa* GetEntity(uint32_t index) const noexcept { return model_.GetEntity(index); }
  /// The entity of that internal name, or null.
  ToEntityDa* GetEntity(std::u16string_view name) const {
    return model_.FindEntity(name, IsCaseSensitive());
  }
  /// The model test: the namespace of that URI (ignoring case) if entities of it are here.
  const ModelNamespace* FindDatamodel(std::u16string_view uri) const {
    return model_.FindNamespace(uri);
  }

  // The store-type plug-in.

  /// Attaches a new plug-in of the factory registered under `name` (`RegisterPlugin`), in place
  /// of the one attached before. UnknownPlugin or PluginFailed keep the one there was.
  cErrCodeDa AttachPlugin(std::u16string_view name);
  /// Lets go of the plug-in, if there is one.
  void DetachPlugin() noexcept;
  /// The plug-in attached, or null; valid while it is attached (no reference for the caller).
  IPluginDa* GetPluginInterface() const noexcept { return plugin_.Get(); }

  // Instances.

  /// Makes an instance with the next id; recorded for undo and marked created. NoIdLeft once the
  /// next id is 2^63 - 1: every id must leave a next id above it, which files keep.
  cErrCodeDa CreateInstance(ToEntityDa& entity, ToInstDa*& created);
  /// The id the next instance gets. Setting it never lowers it: ids are not reused.
  int64_t GetNextInstanceId() const noexcept { return nextId_; }
  void SetNextInstanceId(int64_t id) noexcept;
  /// The live instances of `entity`, with those of its subtypes or not, in creation order.
  std::vector<ToInstDa*> CollectInstances(const ToEntityDa& entity, bool withSubtypes) const;
  /// Deletes the instances, what they own, and every reference to them.
  cErrCodeDa DeleteInstances(std::span<ToInstDa* const> instances);
  /// Set by the store manager; an empty function tells nobody.
  void SetInstanceObserver(InstanceObserver observer) noexcept { observer_ = std::move(observer); }

  // What changed since the last commit.

  /// The instances with changes, each once, in the order they first changed. A mark can outlive
  /// its change: a rollback, or a change that failed, leaves it (see `HasChanges`).
  std::span<ToInstDa* const> GetModifiedInstances() const noexcept { return modified_; }
  /// Whether the instances differ from what the last `ResetModified` left: some change is not
  /// taken back. False once the undo log is back where it was then, when every change since was
  /// recorded and no rollback reached further back.
  bool HasChanges() const noexcept {
    return !modified_.empty() && (lastingChange_ || undo_.Mark() != unchangedMark_);
  }
  /// Forgets every change (after a commit), deletions too; the undo log stays.
  void ResetModified() noexcept;
  /// Takes up the file's version through the store manager's hook; without one, Ok.
  cErrCodeDa Refresh() { return refreshHook_ ? refreshHook_(*this) : Err::Ok; }
  void SetRefreshHook(RefreshHook hook) noexcept { refreshHook_ = std::move(hook); }

  /// Appends to the file (UTF-8) a line for each instance, deleted ones too, that still has a
  /// user parameter: entity, id, name and the parameter's address, separated by tabs, and
  /// "deleted" after a deleted one's; a line with their number comes first. FileNotWritten when
  /// the file cannot be opened or written.
  cErrCodeDa DumpInstancesWithUserpar(const String& fileName) noexcept;

  // Loading from a file: inside a `LoadScope`, changes are neither recorded nor marked.

  class LoadScope {
   public:
    explicit LoadScope(ToStructureDa& structure) noexcept : structure_(structure) {
      ++structure_.loading_;
    }
    ~LoadScope() { --structure_.loading_; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

   private:
    ToStructureDa& structure_;
  };
  /// Makes an instance with an id from the file (the next id moves past it), not marked created;
  /// NoIdLeft for 2^63 - 1, which has no id past it.
  cErrCodeDa LoadInstance(ToEntityDa& entity, int64_t id, InstanceKind kind, ToInstDa*& loaded);

  // Undo.

  /// Non-zero when done: starts an empty log keeping at most `maxSteps` steps (0: no limit).
  int32_t InitUndo(uint32_t maxSteps, uint32_t reserved);
  void DeInitUndo() noexcept { undo_.DeInit(); }
  /// The number of the new step, never 0; 0 when undo is not initialised.
  uint32_t BeginUndoStep();
  void InterruptUndoStep() noexcept { undo_.Interrupt(); }
  void ContinueUndoStep() noexcept { undo_.Continue(); }
  void ClearUndo() noexcept { undo_.Clear(); }
  uint32_t CountUndoSteps() const noexcept { return undo_.CountSteps(); }
  /// Puts the structure back as it was before every step, and forgets them.
  cErrCodeDa RollbackAll();
  /// Puts the structure back as it was before step `step`, and forgets it and the later ones.
  cErrCodeDa RollbackToStep(uint32_t step);

 private:
  friend class ModelBuilder;
  friend class ToInstDa;
  friend struct Edits;
  friend struct Relations;
  friend struct EditRecords;
  friend class Operation;
  template <class F>
  friend cErrCodeDa Guarded(ToStructureDa&, bool, F&&) noexcept;

  /// An entity's instances, tombstones among them until they are compacted away. They are in
  /// creation order unless a rollback appended instances it brought back (`unordered`).
  struct InstanceList {
    std::vector<ToInstDa*> instances;
    uint64_t dead = 0;
    bool unordered = false;
  };

  ToStructureDa();

  InstanceList& ListOf(const ToEntityDa& entity);
  /// Ok for a live instance of this structure; WrongEntity for null, OtherStructure for another
  /// structure's, InstanceDeleted for a tombstone.
  cErrCodeDa CheckLive(const ToInstDa* instance) const noexcept;
  static bool BySequence(const ToInstDa* a, const ToInstDa* b) noexcept;
  ToInstDa& NewInstance(ToEntityDa& entity, int64_t id, InstanceKind kind);
  /// The instance's record of changes for the next commit, made when missing; null while loading.
  /// For a change about to be made: one that the undo log will not record lasts.
  InstanceChanges* ChangesOf(ToInstDa& instance);
  /// The same record, for a mark that changes nothing.
  InstanceChanges* MarksOf(ToInstDa& instance);
  /// Forgets the undo log's records after `mark` without undoing them: their changes last.
  void DropRecordsAfter(uint64_t mark) noexcept {
    if (undo_.Mark() > mark) lastingChange_ = true;
    undo_.DropBackTo(mark);
  }
  void Notify(ToInstDa& instance, InstanceEvent event);
  void FlushEvents() noexcept;
  /// Whether a change must be recorded: a step records, or an operation needs to undo itself.
  bool Journaling() const noexcept {
    return loading_ == 0 && replaying_ == 0 && (journalAll_ > 0 || undo_.IsRecording());
  }
  cErrCodeDa Rollback(bool all, uint32_t step);
  /// Deletes the instances and what they own, unlinked from the rest first (Deletion.cpp).
  void DeleteClosure(const std::vector<ToInstDa*>& roots);
  /// Marks dead, out of its list, reported; the inverse of `Revive`.
  void Bury(ToInstDa& instance);
  void Revive(ToInstDa& instance);

  std::unique_ptr<ToConvertDa> converter_;
  Model model_;
  ToNameMapDa nameMap_;
  int32_t filterActive_ = 0;
  bool caseSensitive_ = false;
  bool readOnly_ = false;
  int32_t channelSwap_[4] = {};  ///< settings 33, 34, 35, 37
  String channelSwapDirectory_;
  uint64_t externBlockSize_ = 65536;
  bool legacyClient_ = false;

  std::vector<std::unique_ptr<ToInstDa>> instances_;  ///< every instance made, in order
  std::vector<InstanceList> lists_;                   ///< by entity index - 1
  int64_t nextId_ = 1;
  uint64_t nextSequence_ = 0;

  std::vector<ToInstDa*> modified_;
  /// The undo log's mark at the last `ResetModified`.
  uint64_t unchangedMark_ = 0;
  /// A change since the last `ResetModified` that no rollback can take back: nothing recorded
  /// it, its records were dropped, its undo failed, or a rollback went back beyond that point.
  bool lastingChange_ = false;
  InstanceObserver observer_;
  std::vector<std::pair<ToInstDa*, InstanceEvent>> events_;

  hv::orv::tInterfacePtr<IPluginDa> plugin_;
  RefreshHook refreshHook_;

  UndoLog undo_;
  int loading_ = 0;
  int replaying_ = 0;
  int journalAll_ = 0;
  int depth_ = 0;
};

}  // namespace DataCache

using DataCache::ToStructureDa;
