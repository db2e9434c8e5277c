#pragma once

// The formats that ship with the library, each registering its store types (and the ORV format
// the model loader) with `RegisterStoreType`. `vrkInit` calls them.
namespace vrk {

/// `RWF` and `RWFS`.
void RegisterRwfFormat();
/// `ORV`, `orvConfig`, `orvConfig64`, `VuvaDozuzaz`, and the loader of model files.
void RegisterOrvFormats();

}  // namespace vrk
