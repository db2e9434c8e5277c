#include "datacache/HeapCheck.hpp"

#include <algorithm>
#include <limits>

#include "datacache/ValueTypes.hpp"
#include "platform/MemoryStatus.hpp"
#include "platform/TaskMemory.hpp"

namespace hv::datacache {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

uint32_t InMiB(uint64_t bytes) {
  return static_cast<uint32_t>(
      std::min<uint64_t>(bytes / kMiB, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

bool ChannelAllocCheck(DataCache::cValTypDa type, int32_t count) noexcept {
  const std::size_t size = DataCache::ElementSize(type);
  if (count < 0 || size == 0) return false;
  // Below 2^31 values of a few bytes each: no overflow in 64 bits.
  const uint64_t bytes = static_cast<uint64_t>(count) * size;
  if (bytes == 0) return true;
  platform::MemoryStatus memory;
  if (platform::ReadMemoryStatus(memory) && bytes > memory.availablePhysical + memory.freeSwap) {
    return false;
  }
  // The kernel hands out address space without pages, so the try costs no more than a mapping.
  void* block = platform::AllocateBlock(bytes);
  platform::FreeBlock(block);
  return block != nullptr;
}

bool GetHeapRegions(hv::tfx::Vector<uint32_t>& regions) {
  regions.clear();
  platform::MemoryStatus memory;
  if (!platform::ReadMemoryStatus(memory)) return false;
  regions.reserve(2);
  regions.push_back(InMiB(memory.totalPhysical));
  regions.push_back(InMiB(memory.availablePhysical));
  return true;
}

}  // namespace hv::datacache
