#pragma once

#include <cstddef>
#include <new>

// Task memory: the one allocator of every block that a string, a vector or an array handed to a
// client lives in, so that whichever side ends up owning a block can free it.
namespace hv::tfx {

/// Exhausted memory, as the foundation reports it.
class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

/// A new block; exhausted memory throws `BadAllocation`.
void* Allocate(std::size_t bytes);
/// A new block, or null when memory is exhausted.
void* AllocateNoThrow(std::size_t bytes) noexcept;
/// The block resized, its content kept up to the smaller size, perhaps moved; exhausted memory
/// throws `BadAllocation` and leaves the block as it was. Size 0 frees the block and gives null.
void* Reallocate(void* block, std::size_t bytes);
/// As `Reallocate`, but null when memory is exhausted (the block then stays valid).
void* ReallocateNoThrow(void* block, std::size_t bytes) noexcept;
/// Frees a block; null is ignored.
void Free(void* block) noexcept;

}  // namespace hv::tfx
