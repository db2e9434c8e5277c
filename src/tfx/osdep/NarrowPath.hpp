#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"

namespace hv::tfx::osdep {

/// A path in the ANSI code page, as the system services take it.
inline StringBase<char> NarrowPath(std::u16string_view path) {
  return StringBase<char>(path.data(), path.data() + path.size());
}

}  // namespace hv::tfx::osdep
