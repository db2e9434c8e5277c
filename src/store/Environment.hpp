#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orv/IEnvironment.hpp"
#include "orv/InterfacePtr.hpp"
#include "store/IEnvironmentInternal.hpp"
#include "tfx/CriticalSection.hpp"
#include "tfx/StringBase.hpp"
#include "values/Node.hpp"
#include "values/tObject.hpp"

namespace DataCache {
class ToStructureDa;
enum class GlobalSetting : int32_t;
}  // namespace DataCache

namespace hv::orv {

class CStore;

/// The settings that a client gives an environment by name (see `SetParameter`). The ones that
/// change how stores are opened or read can be set only while the environment has no store, so
/// a store reads them without the environment's lock.
struct EnvironmentOptions {
  bool performAlreadyOpenCheck = true;
  bool filterCaseSensitive = false;
  bool enableInstKeyCrypt = true;
  uint32_t filterLanguage = 0;
  bool guiHideRegisterComments = false;
};

/// Frees a data-cache template (`ToStructureDa::DeleteDastru`).
struct DataCacheTemplateDeleter {
  void operator()(DataCache::ToStructureDa* structure) const noexcept;
};
using DataCacheTemplate = std::unique_ptr<DataCache::ToStructureDa, DataCacheTemplateDeleter>;

/// The settings every store of an environment starts from: filtering on, "%g" for numbers, the
/// default time format, NaN as the no-value of Float32 and Float64, and the external block size
/// of the user's configuration. -800 when the data cache has no memory for it.
DataCacheTemplate CreateDataCacheTemplate();

/// Sets one of a data cache's global settings, which takes a number or a text.
void SetGlobal(DataCache::ToStructureDa& structure, DataCache::GlobalSetting setting,
               int32_t number, const tfx::String& text = tfx::String());

/// A client's environment. The registry makes one per environment id and keeps a reference;
/// every store keeps one too, so the environment outlives its stores.
///
/// Lock: the environment's lock (`GetLock`, recursive) guards the two store lists, the store-id
/// counter, the options and the template. Every road that makes a store holds it for its whole
/// run, store manager included. Lock order: the environment's before any store's.
class CEnvironment final
    : public tObject<IEnvironment, IEnvironmentInfo, IEnvironmentInternal, CNode> {
 public:
  /// -800 when the template cannot be made. `clientVersion` is the packed version of the client
  /// that asked for the environment first.
  CEnvironment(uint32_t environmentId, uint32_t clientVersion);

  // IEnvironment
  IStoreList* ListStores() override;
  void SetParameter(std::u16string_view name, IContainer* value) override;
  IContainer* GetParameter(std::u16string_view name) override;
  IStore* ConnectStoreName(std::u16string_view storeName, IAuthentication* authentication) override;
  IStore* ConnectParameter(std::u16string_view storeName, std::u16string_view storeType,
                           std::u16string_view parameter, IAuthentication* authentication) override;
  IAuthentication* CreateAuthentication() override;
  IContainer* EvalPersistentKey(std::u16string_view persistentKey) override;
  IStore* CreateNew(std::u16string_view storeName, std::u16string_view storeType,
                    std::u16string_view parameter, IStore* modelStore) override;
  IStore* ImportParameter(std::u16string_view storeName, std::u16string_view storeType,
                          std::u16string_view parameter, IAuthentication* authentication,
                          uint32_t importMode) override;
  void ExportParameter(IStore* store, std::u16string_view storeType, std::u16string_view parameter,
                       IAuthentication* authentication) override;
  IStore* DeserializeStore(std::u16string_view serializedStore) override;
  bool RegisterUri(std::u16string_view path) override;
  IStore* ConnectFile(std::u16string_view fileName, std::u16string_view storeType, uint32_t mode,
                      std::u16string_view model, IAuthentication* authentication) override;
  IFileControl* GetFileControl(std::u16string_view storeType) override;
  IStore* DeserializeStoreWithTargetModels(std::u16string_view serializedStore,
                                           std::u16string_view targetModels) override;
  IToolbox* GetToolbox() override;
  uint32_t CompareVersion(std::u16string_view storeType, std::u16string_view version) override;

  // IEnvironmentInfo
  uint32_t GetOrvVersion() override;
  uint32_t GetEnvironmentId() override;
  uint32_t GetClientOrvVersion() override;

  // IEnvironmentInternal
  IStore* FindOpenStore(uint32_t storeId) override;
  vrk::iVrk* FindOpenPluginStore(uint32_t storeId) override;
  IContainer* EvalPersistentKeyWithOpenCheck(std::u16string_view persistentKey) override;

  // INode: an environment has no values and no persistent key.
  IContainer* GetValue(std::u16string_view path) override;
  void SetValue(std::u16string_view path, IContainer* value) override;
  void GetPersistentKey(std::u16string& key) override;
  IUnknown* EvalPath(std::u16string_view path) override;

  // For the stores and the roads that make them.

  tfx::CriticalSection& GetLock() const noexcept { return lock_; }
  /// The next store id: 1 for the first store, never given out twice. Caller holds the lock.
  uint32_t NextStoreId() noexcept { return ++lastStoreId_; }
  /// A new store joins the end of a list. The lists hold no reference: a store leaves its list
  /// when it is destroyed. Caller holds the lock.
  void AppendOpenStore(CStore* store);
  /// Unlinks the store from whichever list holds it; -1011 when neither does. Called by the
  /// store's destruction with the lock held.
  void RemoveOpenStore(CStore* store);
  /// The stores connected or created, then those imported, in order. Caller holds the lock.
  std::span<CStore* const> OpenStores() const noexcept { return openStores_; }
  std::span<CStore* const> ImportedStores() const noexcept { return importedStores_; }

  /// Options read by the stores: fixed while any store exists, so no lock is needed.
  bool GetEnableInstKeyCrypt() const noexcept { return options_.enableInstKeyCrypt; }
  uint32_t GetFilterLanguage() const noexcept { return options_.filterLanguage; }
  bool GetFilterCaseSensitive() const noexcept { return options_.filterCaseSensitive; }

  /// The structure whose settings every store of this environment starts from. Caller holds
  /// the lock.
  DataCache::ToStructureDa* GetDataCacheTemplate() const noexcept { return template_.get(); }

  /// The open store of that name, type and parameter text (each ignoring case), with a reference
  /// for the caller, when `reuse` is set and there is one; otherwise a store newly opened.
  /// Takes the lock.
  tInterfacePtr<IStore> FindOrOpenStore(const tfx::String& storeName, const tfx::String& storeType,
                                        const tfx::String& parameter,
                                        IAuthentication* authentication, bool reuse);
  /// The open store of that name, type and parameter text, each ignoring case but for a file
  /// name in the text, which follows `IsSameStoreFile`, with a reference for the caller; null
  /// when none is. Caller holds the lock.
  tInterfacePtr<IStore> FindReusableStore(const tfx::String& storeName,
                                          const tfx::String& storeType,
                                          const tfx::String& parameter) const;

 private:
  ~CEnvironment() override;

  tInterfacePtr<IStore> ConnectConfigStore(const tfx::String& storeName,
                                           const tfx::String& parameter);
  /// The open store of `ConnectFile` that may serve this request, or null.
  tInterfacePtr<IStore> FindOpenFileStore(std::u16string_view fileName,
                                          const tfx::String& storeType, uint32_t mode);
  /// The open store (not an imported one) of that id, or null. Caller holds the lock.
  CStore* FindById(uint32_t storeId) const;
  /// Opens through the store manager and appends the new store to the open stores.
  tInterfacePtr<IStore> OpenStore(const tfx::String& storeName, const tfx::String& storeType,
                                  const tfx::String& parameter, IAuthentication* authentication);
  /// Wraps the store object that `make` gets from the store manager (a new reference) as a new
  /// store and appends it to `list`. Room in the list is made before `make` runs, so that a
  /// store, once it exists, cannot fail to join it. Caller holds the lock.
  tInterfacePtr<IStore> AddStore(std::vector<CStore*>& list,
                                 const std::function<vrk::iVrk*()>& make);

  std::vector<CStore*> openStores_;
  std::vector<CStore*> importedStores_;
  DataCacheTemplate template_;
  uint32_t lastStoreId_ = 0;
  const uint32_t environmentId_;
  const uint32_t clientVersion_;
  EnvironmentOptions options_;
  mutable tfx::CriticalSection lock_;
};

}  // namespace hv::orv
