#pragma once

#include <string>
#include <string_view>

namespace hv::platform {

/// The user's own folder: `$ORV_HOME`, else `$XDG_CONFIG_HOME/orv`, else `~/.config/orv`. It need
/// not exist yet.
std::string UserFolder();

/// Makes the user folder, and the folders that lead to it, readable by the user alone. False,
/// with errno set, when it cannot be made.
bool MakeUserFolder();

/// What a path is needed for: a path to be written may need its drive made first.
enum class Access { Read, Write };

/// The host path at which the system finds a path of the library (UTF-8).
///
/// A drive path `C:\a\b` lies at `drives/c/a/b` in the user folder and a UNC path `\\host\a` at
/// `drives/unc/host/a`. Their components are case-blind: each one is matched against the entries
/// that exist, and one that does not exist yet keeps its spelling (a drive letter in lower case).
/// "." and ".." are resolved in the text and never climb above the drive, or above `drives/unc`.
/// For `Access::Write` the user folder and the drive's folder (the host's for a UNC path) are
/// made first, as a drive root always exists.
///
/// Any other path is the host's own: its backslashes become slashes.
std::string HostPath(std::string_view path, Access access = Access::Read);

/// Whether the path names the root of a drive or of a UNC host, which exists even before the
/// user folder is made.
bool IsDriveRoot(std::string_view path);

}  // namespace hv::platform
