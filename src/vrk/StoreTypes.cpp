#include "vrk/StoreTypes.hpp"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "datacache/PluginRegistry.hpp"
#include "platform/NameCaseFold.hpp"
#include "vrk/FormatPlugin.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StoreFormat.hpp"

namespace vrk {
namespace {

struct Registry {
  std::mutex mutex;
  /// Each with its folded type, by which it is found.
  std::vector<std::pair<std::u16string, StoreTypeDefinition>> types;
  ModelLoader modelLoader;
  DataFolder dataFolder;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

auto FindLocked(Registry& registry, std::u16string_view type) {
  const std::u16string key = hv::platform::FoldNameCase(type);
  return std::find_if(registry.types.begin(), registry.types.end(),
                      [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The data cache's registry is changed under this registry's lock, so that a type and its plug-in
// come and go together. The data cache never calls back into this registry.

void RegisterStoreType(StoreTypeDefinition definition) {
  if (definition.pluginName.empty()) definition.pluginName = definition.type;
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  DataCache::RegisterPlugin(definition.pluginName, MakePluginFactory(definition.format));
  auto found = FindLocked(registry, definition.type);
  if (found != registry.types.end()) {
    found->second = std::move(definition);
  } else {
    std::u16string key = hv::platform::FoldNameCase(definition.type);
    registry.types.emplace_back(std::move(key), std::move(definition));
  }
}

bool UnregisterStoreType(std::u16string_view type) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  auto found = FindLocked(registry, type);
  if (found == registry.types.end()) return false;
  const std::u16string pluginName = std::move(found->second.pluginName);
  registry.types.erase(found);
  // Another type may share the plug-in.
  const std::u16string pluginKey = hv::platform::FoldNameCase(pluginName);
  for (const auto& [key, definition] : registry.types) {
    if (hv::platform::FoldNameCase(definition.pluginName) == pluginKey) return true;
  }
  DataCache::UnregisterPlugin(pluginName);
  return true;
}

std::optional<StoreTypeDefinition> FindStoreType(std::u16string_view type) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  auto found = FindLocked(registry, type);
  if (found == registry.types.end()) return std::nullopt;
  return found->second;
}

std::shared_ptr<StoreFormat> FindStoreFormat(std::u16string_view type) {
  std::optional<StoreTypeDefinition> definition = FindStoreType(type);
  return definition ? definition->format : nullptr;
}

void UnregisterAllStoreTypes() {
  std::vector<std::u16string> types;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    for (const auto& entry : registry.types) types.push_back(entry.second.type);
  }
  for (const std::u16string& type : types) UnregisterStoreType(type);
  RegisterModelLoader(nullptr);
  RegisterDataFolder(nullptr);
}

void RegisterModelLoader(ModelLoader loader) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.modelLoader = std::move(loader);
}

void LoadModel(std::u16string_view uriOrPath, ToStructureDa& structure) {
  ModelLoader loader;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    loader = registry.modelLoader;
  }
  if (!loader) {
    ThrowStoreError(hv::orv::Status::PluginNotAvailable, uriOrPath,
                    u"no format that reads model files is installed");
  }
  loader(uriOrPath, structure);
}

void RegisterDataFolder(DataFolder folder) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.dataFolder = std::move(folder);
}

std::u16string InstalledDataFolder() {
  DataFolder folder;
  {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    folder = registry.dataFolder;
  }
  return folder ? folder() : std::u16string();
}

}  // namespace vrk
