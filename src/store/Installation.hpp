#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"

// Where the installation put its parts, as the machine's registry records them. Each directory
// comes back as recorded, with a separator appended when it has none at its end; a directory that
// is not recorded is the empty text.
namespace hv::orv {

/// The machine's key that holds the installation's directories.
inline constexpr std::string_view kInstallationKey = R"(Software\Halvarn\Common\ORV)";

/// The directory recorded under `valueName` in `kInstallationKey`.
tfx::String GetInstallDir(std::string_view valueName);

tfx::String GetOrvDir();       // `orvDir`: the installation's data
tfx::String GetConfigDirEx();  // `configDirEx`
tfx::String GetConfigDir();    // `configDir`
tfx::String GetBinDir();       // `binDir`: the programs, the registration tool among them
tfx::String GetPluginDirEx();  // `pluginDirEx`: the readlets
tfx::String GetPluginDir();    // `pluginDir`

/// The library's default time format, "dd.mm.yyyy hh:nn:ss" in the data cache's letters (n for
/// minutes). It ships with the library, not with the installation, so nothing can be missing.
tfx::String LoadDefaultTimeFormat();

}  // namespace hv::orv
