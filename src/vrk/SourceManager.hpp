#pragma once

#include <cstdint>
#include <memory>

#include "tfx/StringBase.hpp"

// The source manager: the process's store types as the library sees them.
namespace PlgCfg {

/// A store type's definition, a copy that the caller owns and releases.
class iDefinition {
 public:
  virtual hv::tfx::String GetStoreType() const = 0;
  /// The name for `ToStructureDa::AttachPlugin`.
  virtual hv::tfx::String GetPluginName() const = 0;
  /// The navigator configuration file of the type's stores; empty when none is named.
  virtual hv::tfx::String GetNavigatorConfigFile() const = 0;
  virtual void Release() noexcept = 0;

 protected:
  ~iDefinition() = default;
};

/// Owns a definition copy: it is released when the owner goes.
struct ReleaseDefinition {
  void operator()(iDefinition* definition) const noexcept { definition->Release(); }
};
using DefinitionPtr = std::unique_ptr<iDefinition, ReleaseDefinition>;

/// Safe from any thread.
class iSourceManager {
 public:
  /// The client settings the environments pass.
  enum ClientSetting : uint32_t { kClientMajor = 5, kClientMinor = 6, kClientUpdate = 7 };

  /// The definition of the type, found ignoring case, or null when no such type is registered.
  virtual iDefinition* FindDefinitionByStoreType(const hv::tfx::String& type) = 0;
  /// Keeps a setting; the last one set counts.
  virtual void SetClientSetting(uint32_t key, const hv::tfx::String& value) = 0;
  /// The setting, empty when it was never set.
  virtual hv::tfx::String GetClientSetting(uint32_t key) const = 0;

 protected:
  ~iSourceManager() = default;
};

}  // namespace PlgCfg
