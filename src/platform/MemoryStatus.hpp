#pragma once

#include <cstdint>

namespace hv::platform {

/// The host's memory as the kernel reports it now, in bytes.
struct MemoryStatus {
  uint64_t totalPhysical = 0;
  /// What new allocations can take without swapping: free memory and what can be reclaimed.
  uint64_t availablePhysical = 0;
  uint64_t freeSwap = 0;
};

/// False when the system does not tell.
bool ReadMemoryStatus(MemoryStatus& status) noexcept;

}  // namespace hv::platform
