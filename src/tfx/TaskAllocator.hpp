#pragma once

#include <cstddef>
#include <limits>

#include "tfx/TaskMemory.hpp"

// A standard allocator over task memory, so that a container's large blocks are placed and
// advised as every other large block of the library.
namespace hv::tfx {

template <class T>
struct TaskAllocator {
  using value_type = T;

  TaskAllocator() noexcept = default;
  template <class U>
  TaskAllocator(const TaskAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding converts

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw BadAllocation();
    return static_cast<T*>(Allocate(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t /*n*/) noexcept { Free(block); }

  friend bool operator==(const TaskAllocator&, const TaskAllocator&) noexcept { return true; }
};

}  // namespace hv::tfx
