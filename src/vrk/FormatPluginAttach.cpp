/*
 * Attaches the plug-in that a store type names, turning any status but `Ok` into a thrown
 * `PluginNotAvailable` store error.
 */
#include "vrk/StoreError.hpp"
#include "vrk/StoreTypes.hpp"

namespace vrk {

void AttachFormatPlugin(ToStructureDa& structure, const StoreTypeDefinition& definition) {
  if (structure.AttachPlugin(definition.pluginName) != DataCache::Err::Ok) {
    ThrowStoreError(hv::orv::Status::PluginNotAvailable, definition.type,
                    u"the store type's plug-in cannot be attached");
  }
}

}  // namespace vrk
