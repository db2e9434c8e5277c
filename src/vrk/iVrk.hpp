#pragma once

#include <cstdint>

#include "datacache/Structure.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/Vector.hpp"
#include "vrk/InstDaVector.hpp"
#include "vrk/StoreServices.hpp"

namespace vrk {

using hv::tfx::String;

/// A store as the store manager serves it: its texts, its data-cache structure, its file, and the
/// operations on its instances. One library store holds it with one reference.
///
/// Every operation is called under the library's store lock, except `GetName` (its texts never
/// change) and `AddRef`/`Release`. The store manager takes no lock of its own. Instances passed
/// in are data-cache instances; one of another store is refused with -1012, and one that was
/// deleted with -1600 wherever it is read or changed. Failures throw `hv::orv::ExceptionUserMsg`
/// with a user text that names the store's file (or name) and the cause. A read-only store
/// refuses every change with -1302.
class iVrk {
 public:
  /// The service of that kind (`iPropertyService::kKind`, `iObserverRegistry::kKind`), owned by
  /// the store object; null for any other kind.
  virtual iService* GetService(uint32_t kind) = 0;
  virtual uint32_t AddRef() noexcept = 0;
  /// The last reference drops what was not committed.
  virtual uint32_t Release() noexcept = 0;

  // The store.

  /// Takes a new parameter text for the same file (a changed `readonly` or password, say);
  /// -1007 for a text that names another file. `legacy` is accepted and has no effect.
  virtual void ChangeParameter(const String& parameter, bool legacy) = 0;
  /// The texts as given when the store was opened.
  virtual String GetType() const = 0;
  virtual String GetName() const = 0;
  /// The instance that `GetInstanceKey` gave `key` for, also in an earlier run; null when there
  /// is none (or it was deleted). The flags are accepted and have no effect.
  virtual ToInstDa* EvalInstKey(const String& key, bool lock, bool load) = 0;
  virtual String GetParameter() const = 0;
  /// The store type, and the type with the file (or name).
  virtual void GetDescriptions(String& shortText, String& longText) const = 0;
  /// The store's structure, the same one for the store's whole life.
  virtual ToStructureDa* GetDataCache() = 0;
  /// Undoes every recorded step (`toStep` false), or step `step` and the later ones.
  virtual void Rollback(bool toStep, uint32_t step) = 0;
  /// Writes what changed, atomically; -4200 when another store committed first. Nothing happens
  /// for an import, a store without a file, or a store without changes.
  virtual void Commit() = 0;
  /// No operation; answers 0.
  virtual intptr_t CallOperation(intptr_t first, intptr_t second) = 0;

  // Instances (also below).

  /// Loads what reads of the instance need.
  virtual void PrepareInstance(ToInstDa* instance) = 0;
  /// Told before the library writes to an instance; never refuses, also on a read-only store.
  virtual void AnnounceChange(ToInstDa* instance) noexcept = 0;
  /// The instance's key: its id and its entity's name. Never begins with "VYU6".
  virtual void GetInstanceKey(String& key, ToInstDa* instance, bool unused) = 0;
  /// The name of the store's file (the last component of its path); empty without a file.
  virtual String GetInstanceFileName(ToInstDa* instance) = 0;
  /// The path of the store's file; empty without a file.
  virtual String GetInstanceFilePath(ToInstDa* instance) = 0;
  /// Appends to `found` at most `limit` instances of the entity (an application or base name),
  /// with its subtypes (`mode` 0) or without (1), that match `filter`, in order of creation.
  /// -1304 for an unknown entity, -1500 for a malformed filter.
  virtual void QueryInstances(const String& entity, const String& filter, uint32_t limit,
                              uint32_t language, uint32_t mode, hv::orv::InstDaVector& found) = 0;

  virtual bool IsReadOnly() const = 0;

  /// Deletes the instance, what it owns, and every reference to it; the observer hears of each.
  /// The flags are accepted and have no effect: a deletion always does all of that.
  virtual void DeleteInstance(ToInstDa* instance, bool owned, bool references, bool notify) = 0;
  /// The value sequence of a local column: with `mode` 0 the one it has, or null; with a value
  /// type code, the one it has or a new one of that type linked through its "values".
  virtual ToInstDa* GetValueInstance(ToInstDa* localColumn, uint32_t mode) = 0;
  /// Commits the whole store (`Commit`).
  virtual void CommitInstance(ToInstDa* instance) = 0;
  /// A new instance of `entity` (null: the relation's target entity) linked to `parent` through
  /// `relation`. -1601 for an unknown relation, -1014 for an entity of another store, -1012 for
  /// one the relation does not take.
  virtual ToInstDa* CreateChild(ToInstDa* parent, ToEntityDa* entity, const String& relation) = 0;
  /// Appends `child` to the relation (a to-one relation is replaced); a child already there stays
  /// where it is.
  virtual void AddChild(ToInstDa* parent, const String& relation, ToInstDa* child) = 0;
  /// Puts `child` at 0-based `position` of the relation (past the end: appended).
  virtual void AddChildAt(ToInstDa* parent, const String& relation, ToInstDa* child,
                          uint32_t position) = 0;
  /// Takes `child` out of the relation; -1012 when it is not there.
  virtual void RemoveChild(ToInstDa* parent, const String& relation, ToInstDa* child) = 0;
  /// Removes the instances that do not match, keeping the order of the others.
  virtual void FilterInstances(hv::orv::InstDaVector& instances, const String& filter,
                               uint32_t language) = 0;
  /// An unset instance attribute of that value type code. -1007 for an empty or taken name,
  /// -4110 for a type an instance attribute cannot have.
  virtual void CreateInstanceAttribute(ToInstDa* instance, const String& name,
                                       uint32_t valueType) = 0;
  /// Replaces `names` with the instance's instance attributes, in the order they were made.
  virtual void ListInstanceAttributeNames(ToInstDa* instance, hv::tfx::Vector<String>& names) = 0;
  /// 0 without channels; 3 without submatrices; 2 when each submatrix has one local column;
  /// else 1.
  virtual uint16_t GetMatrixType(ToInstDa* measurement) = 0;

  // The store, continued.

  /// True: every store is held in a data-cache structure.
  virtual bool IsCached() const = 0;
  /// 0.
  virtual intptr_t GetFlagValue() const = 0;
  /// Text comparisons of filters respect case (else they ignore it, the default).
  virtual void SetFilterCaseSensitive(bool caseSensitive) = 0;
  /// A new instance with the store's next id. -1014 for an entity of another store.
  virtual ToInstDa* CreateInstance(ToEntityDa* entity) = 0;
  /// Writes the whole store as a new store of that type and parameter text.
  virtual void ExportParameter(const String& type, const String& parameter,
                               const String& credentials) = 0;
  /// Writes the whole store as an ORV document at the absolute path.
  virtual void Serialize(const String& path) = 0;
  /// Leaves `text` as it is: the store manager has no plug-in properties.
  virtual void GetPluginProperty(intptr_t key, String& text) = 0;
  /// The query of a path step, `entity(filter)`, for stores whose plug-in answers queries.
  virtual void TranslateQuery(String& query, const String& entity, const String& filter) = 0;

 protected:
  ~iVrk() = default;
};

/// The service of type `S` of a store, or null.
template <class S>
S* ServiceOf(iVrk& store) {
  return static_cast<S*>(store.GetService(S::kKind));
}

}  // namespace vrk
