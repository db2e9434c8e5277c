#pragma once

#include <cstdint>

#include "datacache/Structure.hpp"
#include "tfx/StringBase.hpp"
#include "vrk/SourceManager.hpp"
#include "vrk/iVrk.hpp"

// The store manager's entry points. The three ways to a store object give one with a reference
// for the caller, never null: a failure throws `hv::orv::ExceptionUserMsg` (-4125 an unknown store
// type, -1900 a missing file, -4200 a damaged or foreign file, ...). Each store gets a structure
// of its own with the settings of `templateStructure` (none: the defaults) and its format's
// data-cache plug-in attached. None of them takes a lock of the library.

/// Starts the store manager: registers the built-in store types. Once per start of the library;
/// it may start again after `vrkCleanup`. `embedded` is accepted and has no effect.
void vrkInit(uint32_t embedded);
/// Forgets every store type. Stores still open stay usable.
void vrkCleanup();

namespace vrk {

/// Opens the store of that type and parameter text. With a `model` element in the parameter the
/// store starts empty with that model (a namespace URI or a model file's path), and its first
/// commit makes or replaces the file.
iVrk* OpenStoreU(const String& name, const String& type, const String& parameter,
                 const String& credentials, const ToStructureDa* templateStructure,
                 uint32_t environmentId, uint32_t clientVersion);

/// A new, empty store with the model of `modelSource` (not kept); its first commit makes its
/// file. An empty type is taken, with an empty parameter, from the store definition of `name`.
iVrk* CreateNewWithModelImport(const String& name, const String& type, const String& parameter,
                               iVrk* modelSource, const ToStructureDa* templateStructure);

/// Import flag 1: the whole store read into memory, writable whatever the parameter says, its
/// file never written. Flag 0: the store opened as `OpenStoreU` does; a relative file name gives
/// an empty store in memory with the built-in model.
iVrk* CreateNewStoreImportParameter(const String& name, const String& type, const String& parameter,
                                    const String& credentials, uint32_t importFlag,
                                    const ToStructureDa* templateStructure);

/// The store definition of that name (ignoring case) in the user's configuration store; false
/// when there is none.
bool LookupStoreDefinitionByName(const String& name, String& type, String& parameter);

/// The navigator configuration file that the user's configuration store names for a store type
/// (its `store_type` instance of that name, ignoring case); empty when it names none.
String ConfiguredNavigatorConfig(std::u16string_view storeType);

/// The process's one source manager; it lives as long as the process.
PlgCfg::iSourceManager* PluginConfig();

}  // namespace vrk
