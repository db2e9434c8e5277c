#pragma once

#include <functional>
#include <string_view>

#include "datacache/Plugin.hpp"

namespace DataCache {

class ToStructureDa;

/// Makes a plug-in for `structure` with one reference for the caller, or null (or throws) when
/// it cannot. Called under the store's lock of `structure`.
using PluginFactory = std::function<IPluginDa*(ToStructureDa& structure)>;

// The process's plug-ins by name, which the store manager registers at start-up (and tests their
// own). Names are matched ignoring case. Safe from any thread.

/// Registers `factory` under `name`, in place of one registered under the same name.
void RegisterPlugin(std::u16string_view name, PluginFactory factory);
/// False when nothing was registered under that name.
bool UnregisterPlugin(std::u16string_view name);
/// The factory registered under that name; empty when there is none.
PluginFactory FindPlugin(std::u16string_view name);

}  // namespace DataCache
