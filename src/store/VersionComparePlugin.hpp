#pragma once

#include <cstdint>

#include "datacache/Plugin.hpp"
#include "tfx/StringBase.hpp"

namespace hv::orv {

class IEnvironment;

/// The interface that a store type's plug-in may give for comparing a version text with its own
/// (`DataCache::ISharedDa::QueryInterface` with `kIid`). The environment asks for it on a
/// structure of its own, holds one reference for one comparison and takes no lock of the
/// library meanwhile. What the text and the answer mean is the plug-in's; the environment hands
/// them on unchanged.
class IVersionComparePlugin : public DataCache::ISharedDa {
 public:
  static constexpr DataCache::Guid kIid = DataCache::kVersionComparePluginInterface;

  virtual uint32_t Compare(IEnvironment* environment, const tfx::String& storeType,
                           const tfx::String& text) = 0;

 protected:
  ~IVersionComparePlugin() = default;
};

}  // namespace hv::orv
