#pragma once

#include <cstdint>

namespace hv::platform {

struct SystemVersion {
  uint32_t major;
  uint32_t minor;
};

/// The version of the system as the library's version tests see it. This host has no such
/// number; it answers a constant later than every version those tests single out.
SystemVersion CurrentSystemVersion() noexcept;

}  // namespace hv::platform
