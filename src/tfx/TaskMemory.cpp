/*
 * Forwards each request to the platform's block functions; the throwing variants turn a null
 * result into `BadAllocation`.
 */
#include "tfx/TaskMemory.hpp"

#include "platform/TaskMemory.hpp"

namespace hv::tfx {

void* Allocate(std::size_t bytes) {
  void* block = platform::AllocateBlock(bytes);
  if (block == nullptr) throw BadAllocation();
  return block;
}

void* AllocateNoThrow(std::size_t bytes) noexcept { return platform::AllocateBlock(bytes); }

void* Reallocate(void* block, std::size_t bytes) {
  // Size 0 returns early, since its null result means a freed block and must not reach the
  // exhaustion test below.
  if (bytes == 0) {
    platform::FreeBlock(block);
    return nullptr;
  }
  void* resized = platform::ReallocateBlock(block, bytes);
  if (resized == nullptr) throw BadAllocation();
  return resized;
}

void* ReallocateNoThrow(void* block, std::size_t bytes) noexcept {
  if (bytes == 0) {
    platform::FreeBlock(block);
    return nullptr;
  }
  return platform::ReallocateBlock(block, bytes);
}

void Free(void* block) noexcept { platform::FreeBlock(block); }

}  // namespace hv::tfx
