#pragma once

#include "datacache/Plugin.hpp"
#include "tfx/StringBase.hpp"

namespace DataCache {

/// Where the installation lies, as the library tells the loaders of model files. The library
/// implements it.
class IOrvInfoDa : public ISharedDa {
 public:
  /// The program directory with a trailing separator; empty when not configured.
  virtual void GetBinDir(hv::tfx::String& directory) = 0;
  /// The directory of the installation's data, the same way.
  virtual void GetOrvDir(hv::tfx::String& directory) = 0;

 protected:
  ~IOrvInfoDa() = default;
};

}  // namespace DataCache
