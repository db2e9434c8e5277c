/*
 * Reads the installation's directories from the machine part of the registry. The named getters
 * differ only in the value name they hand to `GetInstallDir`, and nothing is cached, so each call
 * reads the registry again.
 */
#include "store/Installation.hpp"

#include <optional>
#include <string>

#include "platform/Registry.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::orv {

tfx::String GetInstallDir(std::string_view valueName) {
  const std::optional<std::string> recorded =
      platform::RegistryKey(platform::RegistryRoot::Machine, kInstallationKey).Text(valueName);
  // Returns before the separator is appended; otherwise a directory that is not recorded would
  // come back as a lone separator instead of the empty text.
  if (!recorded || recorded->empty()) return {};
  tfx::String directory(recorded->data(), recorded->data() + recorded->size());
  tfx::osdep::path::AppendSeparator(directory);
  return directory;
}

tfx::String GetOrvDir() { return GetInstallDir("orvDir"); }
tfx::String GetConfigDirEx() { return GetInstallDir("configDirEx"); }
tfx::String GetConfigDir() { return GetInstallDir("configDir"); }
tfx::String GetBinDir() { return GetInstallDir("binDir"); }
tfx::String GetPluginDirEx() { return GetInstallDir("pluginDirEx"); }
tfx::String GetPluginDir() { return GetInstallDir("pluginDir"); }

tfx::String LoadDefaultTimeFormat() { return u"dd.mm.yyyy hh:nn:ss"; }

}  // namespace hv::orv
