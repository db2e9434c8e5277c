#include "platform/MemoryStatus.hpp"

#include <sys/sysinfo.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

namespace hv::platform {
namespace {

/// The kernel's estimate of available memory, which counts reclaimable caches as sysinfo does
/// not; false on kernels without it.
bool ReadMemAvailable(uint64_t& bytes) noexcept {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("/proc/meminfo", "re"),
                                                             std::fclose);
  if (!file) return false;
  char line[128];
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    uint64_t kib = 0;
    if (std::sscanf(line, "MemAvailable: %" SCNu64 " kB", &kib) == 1) {
      bytes = kib * 1024;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ReadMemoryStatus(MemoryStatus& status) noexcept {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return false;
  const uint64_t unit = info.mem_unit == 0 ? 1 : info.mem_unit;
  status.totalPhysical = static_cast<uint64_t>(info.totalram) * unit;
  status.freeSwap = static_cast<uint64_t>(info.freeswap) * unit;
  if (!ReadMemAvailable(status.availablePhysical)) {
    status.availablePhysical = static_cast<uint64_t>(info.freeram + info.bufferram) * unit;
  }
  return true;
}

}  // namespace hv::platform
