#pragma once

#include <cstdint>

// The elements of a value buffer, by the kind that the type code gives them (ElementType.hpp).
// Numbers and times are plain bytes; strings are constructed objects; instance and store slots
// each hold one reference. A code without elements makes every operation do nothing.
namespace hv::orv {

/// Whether `n` elements of the type can exist: none always can; otherwise the type has elements,
/// n is at most 2^31 - 1 and the block's byte size fits in 32 bits. A larger count is refused
/// rather than wrapped.
bool ElementsFit(uint32_t type, uint64_t n) noexcept;

/// A block of `n` default elements (zero, empty text, the zero time, null) from task memory;
/// null for n <= 0, a code without elements, a count that does not fit, or exhausted memory.
void* AllocateElements(uint32_t type, int32_t n) noexcept;
/// As `AllocateElements`, but numbers and times are left as the memory holds them, for a caller
/// that writes every element before anyone reads one: a large block is then touched once.
void* AllocateElementsForOverwrite(uint32_t type, int32_t n) noexcept;

/// Puts the default element into `n` constructed slots; an instance slot releases what it held.
void ConstructElements(uint32_t type, void* slots, int32_t n) noexcept;

/// Copies `n` elements into constructed slots: numbers and times bytewise (the ranges may
/// overlap), texts by assignment, interfaces with a reference added for the copy and the
/// destination's old one released. Nothing for n <= 0 or a null source. A text copy may throw
/// `std::bad_alloc`; the slots copied so far keep their new values.
void CopyElements(uint32_t type, void* destination, const void* source, int32_t n);

/// Destroys the elements [from, to) and, when `free` is set, frees the block.
void DestroyElements(void* block, uint32_t type, int32_t from, int32_t to, bool free) noexcept;

}  // namespace hv::orv
