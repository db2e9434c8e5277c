#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "orv/IModel.hpp"
#include "orv/IStore.hpp"
#include "orv/IStoreSorvSupport.hpp"
#include "orv/InterfacePtr.hpp"
#include "store/IStoreInternal.hpp"
#include "store/StoreLock.hpp"
#include "store/Undo.hpp"
#include "tfx/StringBase.hpp"
#include "values/Node.hpp"
#include "values/tObject.hpp"

namespace DataCache {
class IEntityDa;
class ToEntityDa;
class ToInstDa;
class ToStructureDa;
}  // namespace DataCache
namespace vrk {
class iVrk;
}

namespace hv::orv {

class CEnvironment;
class IContainer;
class IDisplayNames;
class IEntity;
class IEnvironment;
class IInstance;
class IServerStore;

/// The display-names objects of a store by language key, keys compared ignoring case; one
/// reference each, released with the store. Held as `IUnknown` faces of `IDisplayNames`
/// objects. Used under the store lock.
using DisplayNamesCache = std::map<tfx::String, tInterfacePtr<IUnknown>, tfx::LessNoCaseOrder>;

/// The library's store: one store object of the store manager, seen through the faces `IStore`,
/// `IModel`, `IUndo`, `INode`, `IStoreInternal` and `IStoreSorvSupport`, with one reference count.
///
/// Ownership: the store holds one reference to its store object and one to its environment,
/// which keeps it in one of its store lists (without a reference) until the store is destroyed.
/// Instance and entity wrappers hold references to the store; the store hands out at most one
/// wrapper per data-cache instance or entity, kept in its user parameter without a reference.
///
/// Locking: the store lock (recursive) serialises all work on the store's data cache and store
/// object. Lock order: library, environment, store. The count falls to 0 only under the
/// environment's lock, so a connect that re-uses the store (under that lock) either revives it
/// before or never sees it. The last `Release` takes the environment's lock and destroys the
/// store's own lock; made inside a store lock, it waits until its thread has left its last store
/// lock (`StoreLock`).
class CStore final
    : public tObject<IStore, IModel, CUndo, CNode, IStoreInternal, IStoreSorvSupport> {
 public:
  /// A new store with count 1 for the caller, which holds the environment's lock and then puts
  /// the store into one of the environment's lists. Takes over the caller's reference to
  /// `storeObject`, also when it fails.
  static CStore* Create(CEnvironment& environment, uint32_t storeId, vrk::iVrk* storeObject);

  uint32_t Release() override;

  /// The store lock.
  StoreLock& GetLock() noexcept { return lock_; }
  /// The environment that made the store; it outlives the store.
  CEnvironment& GetEnvironmentObject() const noexcept { return *environment_; }

  // IStore
  std::u16string GetName() override;
  std::u16string GetType() override;
  std::u16string GetParameter() override;
  void ChangeParameter(std::u16string_view parameter) override;
  std::u16string GetShortDescription() override;
  std::u16string GetLongDescription() override;
  uint32_t BeginTransaction() override;
  void RollbackTransaction(uint32_t step) override;
  void CommitTransaction() override;
  IInstance* CreateInstance(IEntity* entity) override;
  IInstance* CreateInstanceByEntityName(std::u16string_view entityName) override;
  uint32_t GetProperty(uint32_t id) override;
  void SetProperty(uint32_t id, uint32_t value) override;
  IInstance* EvalInstKey(std::u16string_view key) override;
  IModel* GetModel() override;
  void Refresh() override;
  IInstance* DuplicateInstanceTree(IInstance* root) override;
  void Serialize(std::u16string_view path) override;
  IEnvironment* GetEnvironment() override;
  void DeleteAllInstances() override;
  IStore* GetNavigatorConfig(std::u16string_view name) override;

  // IModel
  IEntityList* ListEntities() override;
  IEntity* GetEntity(std::u16string_view name) override;
  IEntity* GetEntityOfInstance(IInstance* instance) override;
  bool ContainsDatamodel(std::u16string_view model) override;
  IEntity* FindEntity(std::u16string_view name) override;
  IDisplayNames* GetDisplayNames(std::u16string_view languageKey) override;

  // INode: the store is the start of node paths.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;

  // IStoreInternal
  std::u16string GetPluginProperty(intptr_t key) override;
  vrk::iVrk* GetPluginStore() override { return store_.Get(); }
  uint32_t GetStoreId() override { return storeId_; }
  uint32_t GetGlobalStoreId() override;
  /// Called with the store lock held.
  IInstance* WrapInstDa(DataCache::ToInstDa* instance) override;
  bool IsPluginFlagClear() override;
  IInstance* FindInstanceByKey(std::u16string_view key) override;
  intptr_t CallPluginStore(intptr_t first, intptr_t second) override;
  DataCache::ToInstDa* GetInstDa(IInstance* instance) override;

  // IStoreSorvSupport
  std::u16string GetServerText() override;
  void PassServerArgument(intptr_t argument) override;
  IContainer* GetServerTextList(intptr_t argument) override;
  uint32_t GetServerNumber() override;
  uint32_t MapServerNumber(uint32_t number) override;
  uint32_t GetSecondServerNumber() override;
  void QueryByPath(std::u16string_view entityName, intptr_t first, uint32_t second, intptr_t third,
                   std::u16string_view path, uint32_t fourth, IContainer** texts,
                   IContainer** numbers, IContainer** integers, IContainer** times) override;
  IServerStore* GetSorvInterface() override;
  void ExportInstanceTree(IInstance* root) override;

  // For the environment, instances, entities and bulks; none takes the store lock, and callers
  // hold it where they touch the data cache.

  /// The one wrapper of a data-cache entity of this store, with a reference for the caller.
  IEntity* WrapEntityDa(DataCache::ToEntityDa* entity);
  /// `WrapEntityDa` of the entity behind the data cache's entity interface.
  IEntity* WrapIEntityDa(DataCache::IEntityDa* entity);
  DataCache::ToStructureDa* GetDataCache();
  uint32_t GetEnvironmentId() const;
  uint32_t GetClientOrvVersion() const;
  /// The environment's current option: instance keys handed out scrambled.
  bool GetEnableInstKeyCrypt() const;
  /// The environment's current option: the language of filters.
  uint32_t GetFilterLanguage() const;
  void SetChannelSwapEnabled(int32_t value);
  /// The store's display names by language key. Under the store lock.
  DisplayNamesCache& GetDisplayNamesCache() noexcept { return displayNames_; }
  /// The query text of a path "/#entity(filter)" for the server. Under the store lock.
  tfx::String BuildServerQuery(std::u16string_view path, std::u16string_view entityName);

 private:
  CStore(CEnvironment& environment, uint32_t storeId, tInterfacePtr<vrk::iVrk> storeObject);
  ~CStore() override;

  /// Leaves the environment's lists and lets go of the store object; under the environment's
  /// lock.
  void Destroy() noexcept;
  /// The server interface of this store's plug-in, one reference; fails for other store types.
  tInterfacePtr<IServerStore> GetServerStoreInterface();
  IInstance* EvalKey(std::u16string_view key, bool lock);
  /// The data-cache entity of that application name, or null. Under the store lock.
  DataCache::ToEntityDa* LookUpEntity(std::u16string_view name);

  const uint32_t storeId_;
  tInterfacePtr<vrk::iVrk> store_;
  StoreLock lock_;
  /// One reference, dropped only after the environment's lock is left.
  CEnvironment* environment_;
  DisplayNamesCache displayNames_;
};

}  // namespace hv::orv
