#include "store/PluginAttach.hpp"

#include "datacache/Structure.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/SourceManager.hpp"

namespace hv::orv {

DataCache::IPluginDa& AttachDefinedPlugin(DataCache::ToStructureDa& structure,
                                          const PlgCfg::iDefinition& definition) {
  if (structure.AttachPlugin(definition.GetPluginName().view()) != DataCache::Err::Ok) {
    ThrowError(u"error while attaching plugin", Status::PluginNotAvailable);
  }
  DataCache::IPluginDa* const plugin = structure.GetPluginInterface();
  if (plugin == nullptr) {
    ThrowError(u"error while retrieving plugin interface", Status::PluginNotAvailable);
  }
  return *plugin;
}

}  // namespace hv::orv
