#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "tfx/SafeInteger.hpp"
#include "tfx/TaskMemory.hpp"

namespace hv::tfx {

/// Whether an object moved bitwise to another place, the original forgotten, is the same object:
/// true for trivially copyable types and for classes that say so with a member
/// `using Relocatable = void;` (strings, interface holders). A vector moves such elements with
/// memcpy when it grows or edits, without copying or releasing them.
template <class T>
concept Relocatable = std::is_trivially_copyable_v<T> || requires {
  typename T::Relocatable;
};

/// A growable array in one block of task memory, shared in layout with the data cache: three
/// pointers (begin, end, end of block), all null while the vector owns no block, and sizes in 32
/// bits. Growth goes to twice the capacity plus one (`NextCapacity`); a count or byte count beyond
/// 32 bits throws `OutOfRange` before anything is allocated. Indices are not tested.
///
/// Every operation that throws leaves the vector as it was.
template <class T>
class Vector {
 public:
  using value_type = T;

  Vector() noexcept = default;

  /// A block of exactly the source's size, none for an empty source.
  Vector(const Vector& other) {
    if (other.empty()) return;
    BlockHolder<T> block(NewBlock(other.size()));
    CopyInto(block.get(), other.begin_, other.end_);
    Install(block.release(), other.size(), other.size());
  }

  Vector(Vector&& other) noexcept { swap(other); }

  Vector& operator=(Vector other) noexcept {
    swap(other);
    return *this;
  }

  /// Destroys the elements in order, then frees the block.
  ~Vector() {
    Destroy(begin_, end_);
    Free(begin_);
  }

  uint32_t size() const noexcept { return static_cast<uint32_t>(end_ - begin_); }
  uint32_t capacity() const noexcept { return static_cast<uint32_t>(capEnd_ - begin_); }
  bool empty() const noexcept { return begin_ == end_; }
  T* begin() noexcept { return begin_; }
  T* end() noexcept { return end_; }
  const T* begin() const noexcept { return begin_; }
  const T* end() const noexcept { return end_; }
  T* data() noexcept { return begin_; }
  const T* data() const noexcept { return begin_; }
  T& operator[](uint32_t i) noexcept { return begin_[i]; }
  const T& operator[](uint32_t i) const noexcept { return begin_[i]; }
  T& back() noexcept { return end_[-1]; }
  const T& back() const noexcept { return end_[-1]; }

  /// When n exceeds the capacity, a block of exactly n elements; never shrinks.
  void reserve(uint32_t n) {
    if (n <= capacity()) return;
    BlockHolder<T> block(NewBlock(n));
    Replace(block.get(), n);
    block.release();
  }

  /// Appends a copy of x, growing when full. x may be an element of this vector: it is copied
  /// before the old block goes.
  void push_back(const T& x) { Emplace(x); }
  void push_back(T&& x) { Emplace(std::move(x)); }

  /// Destroys the last element.
  void pop_back() noexcept {
    --end_;
    std::destroy_at(end_);
  }

  /// Destroys the elements in order and keeps the block.
  void clear() noexcept {
    Destroy(begin_, end_);
    end_ = begin_;
  }

  /// Inserts a copy of x before element `index` (at most `size`).
  void insert(uint32_t index, const T& x) requires Relocatable<T> {
    if (end_ == capEnd_) {
      // Into a new block, which opens the gap while the elements move over.
      const uint32_t n = NextCapacity(capacity());
      BlockHolder<T> block(NewBlock(n));
      std::construct_at(block.get() + index, x);
      Relocate(block.get(), begin_, begin_ + index);
      Relocate(block.get() + index + 1, begin_ + index, end_);
      const uint32_t count = size() + 1;
      Free(begin_);
      Install(block.release(), count, n);
      return;
    }
    // The copy is made first, aside (x may be an element that the gap moves), then moved in.
    alignas(T) unsigned char aside[sizeof(T)];
    std::construct_at(reinterpret_cast<T*>(aside), x);
    std::memmove(static_cast<void*>(begin_ + index + 1), static_cast<const void*>(begin_ + index),
                 (size() - index) * kSize);
    std::memcpy(static_cast<void*>(begin_ + index), aside, kSize);
    ++end_;
  }

  /// Destroys element `index` (below `size`) and closes the gap.
  void erase(uint32_t index) noexcept requires Relocatable<T> {
    std::destroy_at(begin_ + index);
    std::memmove(static_cast<void*>(begin_ + index), static_cast<const void*>(begin_ + index + 1),
                 (size() - index - 1) * kSize);
    --end_;
  }

  void swap(Vector& other) noexcept {
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(capEnd_, other.capEnd_);
  }

  /// The capacity after c: 2c + 1, or c + 1 from 2^31 on; none beyond 0xFFFFFFFF (`OutOfRange`).
  static uint32_t NextCapacity(uint32_t c) {
    const uint32_t d = c < 0x80000000 ? 2 * c : c;
    return SafeInteger::Add(d, 1);
  }

 private:
  // T may be a pointer, which the sizeof check takes for a mistake.
  static constexpr std::size_t kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

  static T* NewBlock(uint32_t n) {
    return static_cast<T*>(Allocate(SafeInteger::Multiply(n, static_cast<uint32_t>(kSize))));
  }

  static void Destroy(T* first, T* last) noexcept {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      for (; first != last; ++first) std::destroy_at(first);
    }
  }

  /// Copies [first, last) into `block`; if a copy throws, those made are destroyed (the block is
  /// the caller's to free).
  static void CopyInto(T* block, const T* first, const T* last) {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (first != last) {
        std::memcpy(static_cast<void*>(block), static_cast<const void*>(first),
                    (last - first) * kSize);
      }
    } else {
      T* made = block;
      try {
        for (; first != last; ++first, ++made) std::construct_at(made, *first);
      } catch (...) {
        Destroy(block, made);
        throw;
      }
    }
  }

  static void Relocate(T* to, T* first, T* last) noexcept {
    if (first != last) {
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(first), (last - first) * kSize);
    }
  }

  /// Moves the elements into `block` of `n` elements and installs it; a throw leaves the vector as
  /// it was and `block` to the caller.
  void Replace(T* block, uint32_t n) {
    const uint32_t count = size();
    if constexpr (Relocatable<T>) {
      Relocate(block, begin_, end_);
    } else {
      CopyInto(block, begin_, end_);
      Destroy(begin_, end_);
    }
    Free(begin_);
    Install(block, count, n);
  }

  template <class X>
  void Emplace(X&& x) {
    if (end_ != capEnd_) {
      std::construct_at(end_, std::forward<X>(x));
      ++end_;
      return;
    }
    const uint32_t n = NextCapacity(capacity());
    BlockHolder<T> block(NewBlock(n));
    T* const made = std::construct_at(block.get() + size(), std::forward<X>(x));
    try {
      Replace(block.get(), n);
    } catch (...) {
      std::destroy_at(made);
      throw;
    }
    block.release();
    ++end_;
  }

  void Install(T* block, uint32_t count, uint32_t n) noexcept {
    begin_ = block;
    end_ = block + count;
    capEnd_ = block + n;
  }

  T* begin_ = nullptr;
  T* end_ = nullptr;
  T* capEnd_ = nullptr;
};

}  // namespace hv::tfx
