#pragma once

#include <cstddef>
#include <cstdint>

// The blocks behind every string, vector and array that crosses the library's boundaries: the C
// heap. A block of `kLargeBlock` bytes or more starts on a 2 MiB boundary and is advised for huge
// pages, so that copying hundreds of MB into fresh blocks does not fault in 4 KiB pages one by one.
// No block is ever cleared: the callers fill what they use.
namespace hv::platform {

inline constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

/// A new block of `bytes` bytes (at least one), or null when memory is exhausted.
void* AllocateBlock(std::size_t bytes) noexcept;

/// The block resized to `bytes` bytes (at least one), its first bytes kept; null when memory is
/// exhausted, and then `block` is untouched. A null `block` allocates.
void* ReallocateBlock(void* block, std::size_t bytes) noexcept;

/// Frees a block of these functions; null is ignored.
void FreeBlock(void* block) noexcept;

/// For fault sweeps: the `n`-th allocation or reallocation of the calling thread from now on fails
/// as if memory were exhausted, and with `andAfter` every one after it too; 0 fails none.
void FailAllocation(uint64_t n, bool andAfter = false) noexcept;

/// Whether a failure that `FailAllocation` set is still to come on the calling thread.
bool AllocationFailurePending() noexcept;

}  // namespace hv::platform
