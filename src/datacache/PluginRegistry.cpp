/*
 * Keeps plug-in factories in one process-wide map keyed by case-folded name. Each function folds
 * the name before taking the mutex, so the lock covers only the map access.
 */
#include "datacache/PluginRegistry.hpp"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/NameCaseFold.hpp"

namespace DataCache {
namespace {

struct Registry {
  std::mutex mutex;
  /// By the folded name.
  std::unordered_map<std::u16string, PluginFactory> factories;
};

Registry& TheRegistry() {
  // Constructed on first use, which the language makes thread-safe, so registration may also
  // happen during static initialisation.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterPlugin(std::u16string_view name, PluginFactory factory) {
  std::u16string key = hv::platform::FoldNameCase(name);
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.factories.insert_or_assign(std::move(key), std::move(factory));
}

bool UnregisterPlugin(std::u16string_view name) {
  const std::u16string key = hv::platform::FoldNameCase(name);
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  // Copies that FindPlugin handed out earlier keep working after the erase.
  return registry.factories.erase(key) != 0;
}

PluginFactory FindPlugin(std::u16string_view name) {
  const std::u16string key = hv::platform::FoldNameCase(name);
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto found = registry.factories.find(key);
  // A copy: the factory runs outside the lock, so that it may register or look up others.
  return found == registry.factories.end() ? PluginFactory() : found->second;
}

}  // namespace DataCache
