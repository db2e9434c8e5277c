// What instances, bulks, the environment and plug-ins ask of a store.
#include <mutex>

#include "model/Instance.hpp"
#include "store/Store.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

/// The environment id takes the bits above the store id in a global store id.
constexpr uint32_t kEnvironmentIdShift = 24;

}  // namespace

std::u16string CStore::GetPluginProperty(intptr_t key) {
  const std::scoped_lock lock(lock_);
  tfx::String text;
  store_->GetPluginProperty(key, text);
  return std::u16string(std::u16string_view(text));
}

uint32_t CStore::GetGlobalStoreId() {
  return static_cast<uint32_t>(GetEnvironmentId() << kEnvironmentIdShift) + storeId_;
}

bool CStore::IsPluginFlagClear() { return store_->GetFlagValue() == 0; }

intptr_t CStore::CallPluginStore(intptr_t first, intptr_t second) {
  return store_->CallOperation(first, second);
}

DataCache::ToInstDa* CStore::GetInstDa(IInstance* instance) {
  CInstance* const wrapper = CInstance::From(instance);
  return wrapper == nullptr ? nullptr : wrapper->CheckInstanceAlive();
}

}  // namespace hv::orv
