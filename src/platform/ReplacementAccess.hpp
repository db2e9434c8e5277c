#pragma once

#include <string_view>

// Who may use a file that the library writes anew in place of another. A commit writes its file
// beside the old one, privately, and renames it over the old one: without this the other users of
// a shared file would lose their access to it with every commit.
namespace hv::platform {

/// Gives the new file open at `descriptor` the access of what `replaced` names now (through
/// symbolic links): its permission bits and, where this process may set them, its owner and group.
/// When nothing is there, the permissions that any program's new file gets: 0666 less the umask.
/// Set-id bits are never passed on. False, with the cause in errno, when the permissions cannot be
/// set; an owner or group that the process may not give is left as it is.
bool GiveAccessOf(std::string_view replaced, int descriptor);

}  // namespace hv::platform
