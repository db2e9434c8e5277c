#pragma once

#include <string_view>

namespace hv::platform {

/// Whether this process may write the file, or make and remove entries in the folder, that the
/// path names; false for one that does not exist.
bool MayWrite(std::string_view path);

}  // namespace hv::platform
