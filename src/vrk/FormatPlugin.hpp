#pragma once

#include <memory>

#include "datacache/PluginRegistry.hpp"
#include "vrk/StoreFormat.hpp"

namespace vrk {

/// The data-cache plug-in of a format: attached to a structure, it gives the file interface
/// (through the format's `Move` and `ListFiles`) and whatever further interface the format has.
DataCache::PluginFactory MakePluginFactory(std::shared_ptr<StoreFormat> format);

}  // namespace vrk
