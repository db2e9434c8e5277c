// Creating stores from another's model, importing, exporting and deserialising them, and asking a
// store type's plug-in to compare versions.
#include <mutex>

#include "datacache/Structure.hpp"
#include "orv/IStore.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Credentials.hpp"
#include "store/DeserializeFile.hpp"
#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/PluginAttach.hpp"
#include "store/Store.hpp"
#include "store/VersionComparePlugin.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/StructurePtr.hpp"
#include "xml/ToXMLStream.hpp"

namespace hv::orv {
namespace {

/// Import mode 0 opens the store as a connect would; every other mode loads a writable copy in
/// memory whose file is never written. Without a store name only the modes up to 3 are known.
constexpr uint32_t kImportOpens = 0;
constexpr uint32_t kLastUnnamedImportMode = 3;

/// The store type of serialized stores.
constexpr std::u16string_view kSerializedStoreType = u"ORV";

/// What `CompareVersion` answers when no plug-in compares versions for the store type.
constexpr uint32_t kCannotCompare = 3;

/// The store types whose imports of mode 0 get a file name when they name none, and no lock file.
bool TakesImportTexts(std::u16string_view storeType) {
  const tfx::String type(storeType);
  return tfx::EqualsNoCase(type, tfx::String(u"RWF")) ||
         tfx::EqualsNoCase(type, tfx::String(u"ORV"));
}

}  // namespace

IStore* CEnvironment::CreateNew(std::u16string_view storeName, std::u16string_view storeType,
                                std::u16string_view parameter, IStore* modelStore) {
  const std::scoped_lock lock(lock_);
  if (storeName.empty() && storeType.empty()) {
    ThrowError(u"either storeName or storeType must have been set", Status::StoreTypeMissing);
  }
  auto* const source = dynamic_cast<CStore*>(modelStore);
  if (source == nullptr) {
    ThrowError(u"the store to take the model from is missing", Status::InvalidHandle);
  }
  // The model is read without the source's lock: a finished model no longer changes.
  return AddStore(openStores_,
                  [&] {
                    return vrk::CreateNewWithModelImport(
                        tfx::String(storeName), tfx::String(storeType), tfx::String(parameter),
                        source->GetPluginStore(), template_.get());
                  })
      .Detach();
}

IStore* CEnvironment::ImportParameter(std::u16string_view storeName, std::u16string_view storeType,
                                      std::u16string_view parameter,
                                      IAuthentication* authentication, uint32_t importMode) {
  const std::scoped_lock lock(lock_);
  if (importMode > kLastUnnamedImportMode && storeName.empty()) {
    ThrowError(u"importMode not supported", Status::ModeNotSupported);
  }
  const tfx::String credentials = AuthenticationToXml(authentication);
  tfx::String text(parameter);
  if (importMode == kImportOpens && TakesImportTexts(storeType)) {
    // A relative file name makes the store manager give an empty store in memory of the
    // built-in model; the earliest clients' texts go to the store type as they are.
    if (!IsEarliestClient(clientVersion_) && !ToXMLStream(parameter).HasElement(u"filename")) {
      text += u"<filename>dummy.orv</filename>";
    }
    text += u"<lockfile>no</lockfile>";
  }
  const uint32_t importFlag = importMode == kImportOpens ? 0 : 1;
  return AddStore(importMode == kImportOpens ? openStores_ : importedStores_,
                  [&] {
                    return vrk::CreateNewStoreImportParameter(
                        tfx::String(storeName), tfx::String(storeType), text, credentials,
                        importFlag, template_.get());
                  })
      .Detach();
}

void CEnvironment::ExportParameter(IStore* store, std::u16string_view storeType,
                                   std::u16string_view parameter, IAuthentication* authentication) {
  // A null handle, or a store that is not one of this library, writes nothing and is no error:
  // callers rely on that.
  auto* const source = dynamic_cast<CStore*>(store);
  if (source == nullptr) return;
  const std::scoped_lock environmentLock(lock_);
  const std::scoped_lock storeLock(source->GetLock());
  source->GetPluginStore()->ExportParameter(tfx::String(storeType), tfx::String(parameter),
                                            AuthenticationToXml(authentication));
}

IStore* CEnvironment::DeserializeStore(std::u16string_view serializedStore) {
  return DeserializeStoreWithTargetModels(serializedStore, u"");
}

IStore* CEnvironment::DeserializeStoreWithTargetModels(std::u16string_view serializedStore,
                                                       std::u16string_view targetModels) {
  if (serializedStore.empty()) {
    ThrowError(u"The serialized Store is invalid (empty)", Status::OperationFailed);
  }
  // Written outside the environment's lock; the import takes it. The file goes with `file`,
  // whether the import succeeds or not.
  const DeserializeFile file;
  file.Write(tfx::String(serializedStore));
  tfx::String parameter = MakeFilenameParameter(file.Path().view(), true);
  if (!targetModels.empty()) {
    // Handed on as the client wrote it: the store manager reads the element's content unescaped.
    parameter += u"<targetmodels>";
    parameter += tfx::String(targetModels);
    parameter += u"</targetmodels>";
  }
  return ImportParameter(u"", kSerializedStoreType, parameter.view(), nullptr, 1);
}

uint32_t CEnvironment::CompareVersion(std::u16string_view storeType, std::u16string_view version) {
  const tfx::String type(storeType);
  const PlgCfg::DefinitionPtr definition(vrk::PluginConfig()->FindDefinitionByStoreType(type));
  if (!definition) return kCannotCompare;
  // A structure of its own, so that no store's lock is needed.
  const vrk::StructurePtr structure(ToStructureDa::CreateDastru());
  if (!structure) ThrowError(u"cannot alloc datacache", Status::OutOfMemory);
  DataCache::IPluginDa& plugin = AttachDefinedPlugin(*structure, *definition);
  void* face = nullptr;
  if (!plugin.QueryInterface(IVersionComparePlugin::kIid, &face) || face == nullptr) {
    return kCannotCompare;
  }
  const auto comparer =
      tInterfacePtr<IVersionComparePlugin>::Adopt(static_cast<IVersionComparePlugin*>(face));
  return comparer->Compare(this, type, tfx::String(version));
}

}  // namespace hv::orv
