#pragma once

#include <string_view>

namespace hv::orv {

/// Whether anything, a file or a directory, is at the library path (drive paths included).
bool PathExists(std::u16string_view path);

}  // namespace hv::orv
