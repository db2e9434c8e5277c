#include <new>

#include "datacache/PluginRegistry.hpp"
#include "datacache/Structure.hpp"

namespace DataCache {

cErrCodeDa ToStructureDa::AttachPlugin(std::u16string_view name) {
  IPluginDa* made = nullptr;
  try {
    const PluginFactory factory = FindPlugin(name);
    if (!factory) return Err::UnknownPlugin;
    made = factory(*this);
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  } catch (...) {
    // A factory's own failure, whatever its type: the structure keeps the plug-in it had.
    return Err::PluginFailed;
  }
  if (made == nullptr) return Err::PluginFailed;
  DetachPlugin();
  plugin_ = hv::orv::tInterfacePtr<IPluginDa>::Adopt(made);
  return Err::Ok;
}

void ToStructureDa::DetachPlugin() noexcept {
  if (!plugin_) return;
  plugin_->OnDetach();
  plugin_.Reset();
}

}  // namespace DataCache
