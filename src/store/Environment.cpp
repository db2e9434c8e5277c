#include "store/Environment.hpp"

#include <algorithm>
#include <bit>
#include <string>

#include "datacache/Structure.hpp"
#include "store/Authentication.hpp"
#include "store/EnvironmentVersion.hpp"
#include "store/Registration.hpp"
#include "store/Store.hpp"
#include "store/StoreList.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/StoreManager.hpp"

namespace hv::orv {
namespace {

/// The no-value markers of clients 0.0.0 and 0.0.1: 1.111111e30 and 9.9e34.
constexpr uint32_t kEarliestNoValueFloatBits = 0x71606318;
constexpr uint64_t kEarliestNoValueDoubleBits = 0x47331113AC82BFEF;

tfx::String Decimal(uint32_t number) {
  const std::string digits = std::to_string(number);
  return tfx::String(digits.c_str());
}

}  // namespace

CEnvironment::CEnvironment(uint32_t environmentId, uint32_t clientVersion)
    : template_(CreateDataCacheTemplate()),
      environmentId_(environmentId),
      clientVersion_(clientVersion) {
  const uint32_t client = GetClientOrvVersion();
  if (IsEarliestClient(client)) {
    DataCache::ToConvertDa& converter = template_->GetConverter();
    converter.noValueFloat = std::bit_cast<float>(kEarliestNoValueFloatBits);
    converter.noValueDouble = std::bit_cast<double>(kEarliestNoValueDoubleBits);
  }
  if (UsesLegacyTimeRules(client)) {
    SetGlobal(*template_, DataCache::GlobalSetting::LegacyClient, 0);
  }
  // The source manager is one for the process: the environment made last sets these.
  const PackedVersion version = PackedVersion::From(client);
  PlgCfg::iSourceManager& sources = *vrk::PluginConfig();
  sources.SetClientSetting(PlgCfg::iSourceManager::kClientMajor, Decimal(version.major));
  sources.SetClientSetting(PlgCfg::iSourceManager::kClientMinor, Decimal(version.minor));
  sources.SetClientSetting(PlgCfg::iSourceManager::kClientUpdate, Decimal(version.update));
}

// The stores hold references to the environment, so both lists are empty by now.
CEnvironment::~CEnvironment() = default;

IStoreList* CEnvironment::ListStores() {
  const std::scoped_lock lock(lock_);
  std::vector<IStore*> stores(openStores_.begin(), openStores_.end());
  return CStoreList::Create(stores).Detach();
}

IAuthentication* CEnvironment::CreateAuthentication() {
  const std::scoped_lock lock(lock_);
  return CreateAuthenticationObject().Detach();
}

// No lock: the registration tool may run long, and it touches nothing of the environment.
bool CEnvironment::RegisterUri(std::u16string_view path) { return RegisterUriFile(path); }

uint32_t CEnvironment::GetOrvVersion() { return kOrvVersion; }

uint32_t CEnvironment::GetEnvironmentId() { return environmentId_; }

uint32_t CEnvironment::GetClientOrvVersion() { return clientVersion_; }

CStore* CEnvironment::FindById(uint32_t storeId) const {
  const auto found = std::ranges::find_if(
      openStores_, [storeId](CStore* store) { return store->GetStoreId() == storeId; });
  return found == openStores_.end() ? nullptr : *found;
}

IStore* CEnvironment::FindOpenStore(uint32_t storeId) {
  const std::scoped_lock lock(lock_);
  return tInterfacePtr<IStore>(FindById(storeId)).Detach();
}

vrk::iVrk* CEnvironment::FindOpenPluginStore(uint32_t storeId) {
  const std::scoped_lock lock(lock_);
  CStore* const store = FindById(storeId);
  return store == nullptr ? nullptr : store->GetPluginStore();
}

IContainer* CEnvironment::GetValue(std::u16string_view /*path*/) {
  ThrowError(u"", Status::NotImplemented);
}

void CEnvironment::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) {
  ThrowError(u"", Status::NotImplemented);
}

void CEnvironment::GetPersistentKey(std::u16string& /*key*/) {
  ThrowError(u"an environment does not have a persistent key", Status::NoPersistentKey);
}

IUnknown* CEnvironment::EvalPath(std::u16string_view /*path*/) {
  ThrowError(u"", Status::NotImplemented);
}

void CEnvironment::AppendOpenStore(CStore* store) { openStores_.push_back(store); }

void CEnvironment::RemoveOpenStore(CStore* store) {
  for (std::vector<CStore*>* list : {&openStores_, &importedStores_}) {
    const auto found = std::find(list->begin(), list->end(), store);
    if (found != list->end()) {
      list->erase(found);
      return;
    }
  }
  ThrowError(u"Closing invalid store", Status::InvalidStore);
}

}  // namespace hv::orv
