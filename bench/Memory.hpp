#pragma once

// Blocks allocated and advised as the library allocates its large value blocks, so that the
// references pay for memory what the library pays; and the process's peak memory.

#include <cstddef>
#include <memory>

namespace bench {

struct FreeBlock {
  void operator()(void* block) const noexcept;
};
using Block = std::unique_ptr<std::byte[], FreeBlock>;

/// A block of `bytes`: from 4 MiB on, on a 2 MiB boundary and advised for huge pages.
Block Allocate(std::size_t bytes);

/// Resets the process's peak resident size to what it holds now.
void ResetPeakMemory();
/// The peak resident size since the last reset, and the resident size now, in bytes.
std::size_t PeakMemory();
std::size_t ResidentMemory();

}  // namespace bench
