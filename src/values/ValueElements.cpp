/*
 * Allocates, resets, copies and destroys blocks of elements whose type is known only as a run-time
 * code. VisitElementType turns the code into a C++ type, and the operations then choose by it at
 * compile time: texts are objects, interfaces carry a reference, numbers and times are plain data.
 * Text and interface slots hold a live value from allocation on, and copying and resetting count
 * on that.
 */
#include "values/ValueElements.hpp"

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "tfx/SafeInteger.hpp"
#include "tfx/TaskMemory.hpp"
#include "values/ElementType.hpp"

namespace hv::orv {
namespace {

template <class E>
constexpr bool kIsText = std::is_same_v<E, std::u16string>;
template <class E>
constexpr bool kIsInterface = std::is_same_v<E, IUnknown*>;

}  // namespace

bool ElementsFit(uint32_t type, uint64_t n) noexcept {
  if (n == 0) return true;
  const uint32_t size = ElementSize(type);
  // The limit is checked in 64 bits before the cast below; a count of 4294967297 would otherwise
  // shrink to 1 and pass.
  if (size == 0 || n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  tfx::SafeInteger bytes(static_cast<uint32_t>(n));
  return bytes.TryMultiply(size);
}

namespace {

void* Allocate(uint32_t type, int32_t n, bool defaultNumbers) noexcept {
  // Zero is turned away here because ElementsFit accepts it.
  if (n <= 0 || !ElementsFit(type, static_cast<uint64_t>(n))) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(n) * ElementSize(type);
  return VisitElementType(type,
                          [n, bytes, defaultNumbers]<class E>(std::type_identity<E>) -> void* {
                            if constexpr (std::is_void_v<E>) {
                              return nullptr;
                            } else {
                              void* block = tfx::AllocateNoThrow(bytes);
                              if (block == nullptr) return nullptr;
                              // Text and interface slots are always made: assignment into them
                              // reads what they hold.
                              if (defaultNumbers || kIsText<E> || kIsInterface<E>) {
                                auto* elements = static_cast<E*>(block);
                                for (int32_t i = 0; i < n; ++i)
                                  std::construct_at(elements + i, E{});
                              }
                              return block;
                            }
                          });
}

}  // namespace

void* AllocateElements(uint32_t type, int32_t n) noexcept { return Allocate(type, n, true); }

void* AllocateElementsForOverwrite(uint32_t type, int32_t n) noexcept {
  // Int32 with n = 4 gives 16 bytes of unset memory, while String with n = 4 gives four empty
  // texts.
  return Allocate(type, n, false);
}

// Puts live elements back to their defaults. Texts are cleared and interfaces released, so the
// slots must already hold valid values; raw memory may not be passed.
void ConstructElements(uint32_t type, void* slots, int32_t n) noexcept {
  if (slots == nullptr || n <= 0) return;
  VisitElementType(type, [slots, n]<class E>(std::type_identity<E>) {
    if constexpr (!std::is_void_v<E>) {
      auto* elements = static_cast<E*>(slots);
      for (int32_t i = 0; i < n; ++i) {
        if constexpr (kIsText<E>) {
          elements[i].clear();
        } else if constexpr (kIsInterface<E>) {
          if (IUnknown* old = std::exchange(elements[i], nullptr)) old->Release();
        } else {
          elements[i] = E{};
        }
      }
    }
  });
}

void CopyElements(uint32_t type, void* destination, const void* source, int32_t n) {
  if (source == nullptr || destination == nullptr || n <= 0) return;
  VisitElementType(type, [destination, source, n]<class E>(std::type_identity<E>) {
    if constexpr (!std::is_void_v<E>) {
      auto* to = static_cast<E*>(destination);
      const auto* from = static_cast<const E*>(source);
      if constexpr (kIsText<E>) {
        // An assignment may throw when the slots before `i` are already replaced. Assign and
        // Resize copy into a new block, so their old content survives that.
        for (int32_t i = 0; i < n; ++i) to[i] = from[i];
      } else if constexpr (kIsInterface<E>) {
        // The new reference first: the slot may already hold the same object as its last one.
        for (int32_t i = 0; i < n; ++i) {
          IUnknown* p = from[i];
          if (p != nullptr) p->AddRef();
          // With one reference left and the same object on both sides, the count goes 1, 2, 1;
          // releasing first would take it to 0 and end the object.
          if (IUnknown* old = std::exchange(to[i], p)) old->Release();
        }
      } else {
        std::memmove(static_cast<void*>(to), static_cast<const void*>(from),
                     static_cast<std::size_t>(n) * sizeof(E));
      }
    }
  });
}

// The range includes `from` and excludes `to`. `free` is a separate choice: EndWrite drops a tail
// and keeps the block, Clear gives up both. The type code must stand for the element type the
// slots were made with.
void DestroyElements(void* block, uint32_t type, int32_t from, int32_t to, bool free) noexcept {
  VisitElementType(type, [=]<class E>(std::type_identity<E>) {
    if constexpr (!std::is_void_v<E>) {
      auto* elements = static_cast<E*>(block);
      if (elements != nullptr) {
        for (int32_t i = from; i < to; ++i) {
          if constexpr (kIsText<E>) {
            std::destroy_at(elements + i);
          } else if constexpr (kIsInterface<E>) {
            // The slot keeps its old pointer after Release, so slots in the range may not be read
            // again.
            if (elements[i] != nullptr) elements[i]->Release();
          }
        }
      }
      if (free) tfx::Free(block);
    }
  });
}

}  // namespace hv::orv
