#pragma once

#include "datacache/Plugin.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/Vector.hpp"

namespace vrk {

/// The file interface of a store type's plug-in (`DataCache::kFilePluginInterface`): moves and
/// lists the files of a store. Paths are absolute; failures throw `DataCache::ToIntMsgDa`. Safe
/// from any thread.
class IFilePlugin : public DataCache::ISharedDa {
 public:
  /// Moves the store's files, never over an existing file.
  virtual void Move(const hv::tfx::String& source, const hv::tfx::String& destination) = 0;
  /// Appends the names of the store's files at `path`, in the plug-in's order.
  virtual void ListFiles(const hv::tfx::String& path, hv::tfx::Vector<hv::tfx::String>& names) = 0;

 protected:
  ~IFilePlugin() = default;
};

}  // namespace vrk
