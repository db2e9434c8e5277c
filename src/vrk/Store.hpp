#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orv/Status.hpp"
#include "vrk/ObserverRegistry.hpp"
#include "vrk/OpenStoreFiles.hpp"
#include "vrk/PropertyService.hpp"
#include "vrk/Shared.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StructurePtr.hpp"
#include "vrk/iVrk.hpp"

namespace vrk {

/// Where a store's changes go.
enum class StoreOrigin {
  File,     ///< opened from its file, which commits write
  Created,  ///< made with a model: the first commit makes (or replaces) the file
  Import,   ///< read whole from a file that is never written
  Memory,   ///< no file at all
};

/// What a store object is made of, assembled by the ways to open one.
struct StoreParts {
  String name;
  String type;
  String parameter;
  StoreTypeDefinition definition;
  StoreOrigin origin = StoreOrigin::Memory;
  std::unique_ptr<StoreFile> file;  ///< null for a store in memory; goes after the structure
  StructurePtr structure;
};

/// The store object. Its operations run under the library's store lock; it has no lock of its own.
class Store final : public Shared<iVrk> {
 public:
  /// Takes the structure over: its observer and plug-in are set here, and it is read-only when
  /// the file says so (never for an import or a store in memory).
  explicit Store(StoreParts parts);
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  iService* GetService(uint32_t kind) override;
  void ChangeParameter(const String& parameter, bool legacy) override;
  String GetType() const override { return type_; }
  String GetName() const override { return name_; }
  ToInstDa* EvalInstKey(const String& key, bool lock, bool load) override;
  String GetParameter() const override { return parameter_; }
  void GetDescriptions(String& shortText, String& longText) const override;
  ToStructureDa* GetDataCache() override { return structure_.get(); }
  void Rollback(bool toStep, uint32_t step) override;
  void Commit() override;
  intptr_t CallOperation(intptr_t, intptr_t) override { return 0; }

  void PrepareInstance(ToInstDa* instance) override;
  void AnnounceChange(ToInstDa*) noexcept override {}
  void GetInstanceKey(String& key, ToInstDa* instance, bool unused) override;
  String GetInstanceFileName(ToInstDa* instance) override;
  String GetInstanceFilePath(ToInstDa* instance) override;
  void QueryInstances(const String& entity, const String& filter, uint32_t limit, uint32_t language,
                      uint32_t mode, hv::orv::InstDaVector& found) override;
  bool IsReadOnly() const override { return readOnly_; }
  void DeleteInstance(ToInstDa* instance, bool owned, bool references, bool notify) override;
  ToInstDa* GetValueInstance(ToInstDa* localColumn, uint32_t mode) override;
  void CommitInstance(ToInstDa* instance) override;
  ToInstDa* CreateChild(ToInstDa* parent, ToEntityDa* entity, const String& relation) override;
  void AddChild(ToInstDa* parent, const String& relation, ToInstDa* child) override;
  void AddChildAt(ToInstDa* parent, const String& relation, ToInstDa* child,
                  uint32_t position) override;
  void RemoveChild(ToInstDa* parent, const String& relation, ToInstDa* child) override;
  void FilterInstances(hv::orv::InstDaVector& instances, const String& filter,
                       uint32_t language) override;
  void CreateInstanceAttribute(ToInstDa* instance, const String& name, uint32_t valueType) override;
  void ListInstanceAttributeNames(ToInstDa* instance, hv::tfx::Vector<String>& names) override;
  uint16_t GetMatrixType(ToInstDa* measurement) override;

  bool IsCached() const override { return true; }
  intptr_t GetFlagValue() const override { return 0; }
  void SetFilterCaseSensitive(bool caseSensitive) override { filterCaseSensitive_ = caseSensitive; }
  ToInstDa* CreateInstance(ToEntityDa* entity) override;
  void ExportParameter(const String& type, const String& parameter,
                       const String& credentials) override;
  void Serialize(const String& path) override;
  void GetPluginProperty(intptr_t, String&) override {}
  void TranslateQuery(String& query, const String& entity, const String& filter) override;

  /// Whether a commit could write the store's file, as far as is known: not after a commit failed
  /// to write it, until one does (for the property service).
  bool CanWrite() const;

 private:
  ~Store() override;

  /// Whether the store's changes go to its file: opened from it, or made with a model.
  bool WritesFile() const noexcept {
    return origin_ == StoreOrigin::File || origin_ == StoreOrigin::Created;
  }

  /// The path of the file that the store reads or commits to, in UTF-8; empty when there is none.
  std::string HeldFile() const;
  /// The file's path, or the store's name (or type) when it has no file: what a user text names.
  String Label() const;
  /// Throws `code` with a user text naming the store and the cause.
  [[noreturn]] void Fail(hv::orv::Status code, std::u16string_view cause) const;
  void RefuseIfReadOnly() const;
  /// Whether the instance is one of this store, deleted or not.
  bool Holds(const ToInstDa* instance) const noexcept {
    return instance != nullptr && instance->GetDastru() == structure_.get();
  }
  /// The instance: -1012 unless it is one of this store, -1600 when it was deleted.
  ToInstDa& Own(ToInstDa* instance, std::u16string_view role) const;
  /// -1014 unless the entity is one of this store.
  ToEntityDa& OwnEntity(ToEntityDa* entity) const;
  /// Throws for a status other than Ok, with the code a client expects for it.
  void Check(DataCache::cErrCodeDa status, std::u16string_view operation) const;
  /// The 1-based index of the parent's relation of that name; -1601 when there is none.
  uint32_t RelationIndex(const ToInstDa& parent, std::u16string_view relation) const;
  /// The structure's refresh: takes up the file's version in a store without changes; -4200 for a
  /// store with changes.
  void Refresh();
  /// Whether the store has changes that are not in its file. Marks that outlived their changes (a
  /// rollback, a refused write) are forgotten when it has none.
  bool HasChanges();

  const String name_;
  const String type_;
  String parameter_;
  StoreTypeDefinition definition_;
  StoreOrigin origin_;
  bool readOnly_ = false;
  bool filterCaseSensitive_ = false;
  /// The last commit that tried to write the file failed while writing (a full disk, a size
  /// limit); a conflict, which writes nothing, does not count.
  bool writeFailed_ = false;
  std::unique_ptr<StoreFile> file_;  ///< declared first, so that it goes after the structure
  StructurePtr structure_;
  ObserverRegistry observers_;
  PropertyService properties_;
  /// The file that the store reads or will commit to, held from the others' serialisations.
  OpenFileClaim fileClaim_;
};

}  // namespace vrk
