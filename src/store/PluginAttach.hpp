#pragma once

namespace DataCache {
class IPluginDa;
class ToStructureDa;
}  // namespace DataCache
namespace PlgCfg {
class iDefinition;
}

namespace hv::orv {

/// Attaches the plug-in that a store type's definition names to `structure` and gives the
/// plug-in's interface, which lives as long as the structure. -4125 when the plug-in cannot be
/// attached or gives no interface.
DataCache::IPluginDa& AttachDefinedPlugin(DataCache::ToStructureDa& structure,
                                          const PlgCfg::iDefinition& definition);

}  // namespace hv::orv
