#include "platform/TaskMemory.hpp"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace hv::platform {
namespace {

// The fault sweep of the calling thread: requests still to pass before one fails (0: none fails),
// whether it has failed, and whether the failures go on after the first.
struct FaultSweep {
  uint64_t countdown = 0;
  bool failed = false;
  bool failingOn = false;
};
thread_local FaultSweep sweep;

bool FailNow() noexcept {
  FaultSweep& s = sweep;
  if (s.failed) return s.failingOn;
  if (s.countdown == 0 || --s.countdown != 0) return false;
  s.failed = true;
  return true;
}

// A large block on a huge-page boundary. The advice covers the whole huge pages of the block; the
// kernel ignores it where transparent huge pages are off.
void* AllocateLarge(std::size_t bytes) noexcept {
  void* block = nullptr;
  if (posix_memalign(&block, kHugePage, bytes) != 0) return nullptr;
  madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
  return block;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) noexcept {
  if (FailNow()) return nullptr;
  bytes = std::max<std::size_t>(bytes, 1);
  return bytes >= kLargeBlock ? AllocateLarge(bytes) : std::malloc(bytes);
}

void* ReallocateBlock(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return AllocateBlock(bytes);
  if (FailNow()) return nullptr;
  bytes = std::max<std::size_t>(bytes, 1);
  // realloc would give up the alignment of a large block, so a large result is a new block.
  if (bytes < kLargeBlock) return std::realloc(block, bytes);
  void* grown = AllocateLarge(bytes);
  if (grown == nullptr) return nullptr;
  std::memcpy(grown, block, std::min(malloc_usable_size(block), bytes));
  std::free(block);
  return grown;
}

void FreeBlock(void* block) noexcept { std::free(block); }

void FailAllocation(uint64_t n, bool andAfter) noexcept { sweep = {n, false, andAfter}; }

bool AllocationFailurePending() noexcept { return sweep.countdown != 0 && !sweep.failed; }

}  // namespace hv::platform
