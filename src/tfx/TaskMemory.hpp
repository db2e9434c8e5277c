#pragma once

#include <cstddef>
#include <new>
#include <utility>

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

/// Owns a new block of task memory until `release` hands it to its owner, and frees it if that
/// never happens, as when a step between allocating and installing it throws.
template <class T>
class BlockHolder {
 public:
  explicit BlockHolder(T* block) noexcept : block_(block) {}
  BlockHolder(const BlockHolder&) = delete;
  BlockHolder& operator=(const BlockHolder&) = delete;
  ~BlockHolder() { Free(block_); }

  T* get() const noexcept { return block_; }
  T* release() noexcept { return std::exchange(block_, nullptr); }

 private:
  T* block_;
};

}  // namespace hv::tfx
