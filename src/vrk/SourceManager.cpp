/*
 * Serves store type definitions and client settings from one object for the whole process. A
 * lookup takes the registered definition, lets the user's configuration replace its navigator
 * file, and hands the result to the caller as a new object. The settings sit in a map that is read
 * and written under one mutex; lookups never touch that map.
 */
#include "vrk/SourceManager.hpp"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "vrk/StoreManager.hpp"
#include "vrk/StoreTypes.hpp"

namespace vrk {
namespace {

class Definition final : public PlgCfg::iDefinition {
 public:
  explicit Definition(StoreTypeDefinition definition) : definition_(std::move(definition)) {}

  hv::tfx::String GetStoreType() const override {
    return hv::tfx::String(std::u16string_view(definition_.type));
  }
  hv::tfx::String GetPluginName() const override {
    return hv::tfx::String(std::u16string_view(definition_.pluginName));
  }
  hv::tfx::String GetNavigatorConfigFile() const override {
    return hv::tfx::String(std::u16string_view(definition_.navigatorConfig));
  }
  void Release() noexcept override { delete this; }

 private:
  // Private, so a definition can only live on the heap and ends through Release.
  ~Definition() = default;

  const StoreTypeDefinition definition_;
};

class SourceManager final : public PlgCfg::iSourceManager {
 public:
  PlgCfg::iDefinition* FindDefinitionByStoreType(const hv::tfx::String& type) override {
    std::optional<StoreTypeDefinition> definition = FindStoreType(type.view());
    if (!definition) return nullptr;
    // The user's configuration may name another navigator configuration for the type.
    const hv::tfx::String configured = ConfiguredNavigatorConfig(type.view());
    // An empty answer means that nothing is configured, so the registered file name stays.
    if (!configured.empty()) definition->navigatorConfig = configured.view();
    return new Definition(std::move(*definition));
  }

  void SetClientSetting(uint32_t key, const hv::tfx::String& value) override {
    const std::lock_guard lock(mutex_);
    settings_.insert_or_assign(key, value);
  }

  hv::tfx::String GetClientSetting(uint32_t key) const override {
    const std::lock_guard lock(mutex_);
    const auto found = settings_.find(key);
    return found == settings_.end() ? hv::tfx::String() : found->second;
  }

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, hv::tfx::String> settings_;
};

}  // namespace

PlgCfg::iSourceManager* PluginConfig() {
  // The language runs this initialisation once, even when several threads make the first call
  // together.
  static SourceManager manager;
  return &manager;
}

}  // namespace vrk
