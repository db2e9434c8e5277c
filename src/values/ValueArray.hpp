#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <ranges>
#include <string>
#include <type_traits>

#include "orv/Unknown.hpp"
#include "values/ElementType.hpp"

namespace hv::orv {

/// A type code and `count` elements of that type in one block of task memory, so that a pointer
/// into the block can go to a C caller without a copy: the content of a container, the result of
/// a node path, the values and flags a bulk reads. A plain value without locking: one thread at a
/// time.
///
/// The buffer owns its block and what the elements hold (texts, one reference per non-null
/// interface), unless the block was attached from outside. Instance (40) and store (41) elements
/// are each object's `IInstance` or `IStore` face, held as `IUnknown*`.
///
/// Besides replacing its content, a producer can write in place: `BeginWrite` allocates the final
/// block of default elements and hands it out, `EndWrite` closes the write, perhaps with fewer
/// elements. While a write is open the getters answer 0, null and false, and the other changes do
/// nothing. A change that cannot get its block leaves the content as it was and reports false.
class ValueArray {
 public:
  class WriteGuard;

  ValueArray() noexcept = default;
  ~ValueArray() { Clear(); }
  ValueArray(const ValueArray&) = delete;
  ValueArray& operator=(const ValueArray&) = delete;

  uint32_t GetType() const noexcept { return Writing() ? 0 : type_; }
  int32_t GetCount() const noexcept { return Writing() ? 0 : count_; }
  void* GetData() const noexcept { return Writing() ? nullptr : data_; }
  /// The elements as `T` (the element type of the type code, ElementType.hpp).
  template <class T>
  T* Elements() const noexcept {
    return static_cast<T*>(GetData());
  }
  bool IsEmpty() const noexcept { return !Writing() && count_ == 0; }
  bool Writing() const noexcept { return (flags_ & kWriting) != 0; }

  /// Sets the type of an empty buffer, or of one whose type is 0 or already `type`; elements are
  /// never converted.
  void SetType(uint32_t type) noexcept;
  /// A String buffer becomes an enumeration-text one.
  void MarkEnum() noexcept;
  /// Destroys the elements and frees the block (an attached block is only let go): type 0, no
  /// elements.
  void Clear() noexcept;
  /// Exchanges the whole content; nothing while either buffer has a write open.
  void Swap(ValueArray& other) noexcept;

  /// The content becomes a copy of `n` elements of the type (an enumeration is stored as String).
  /// n = 0 leaves an empty buffer of the type; a null source with n > 0 leaves it empty and
  /// untyped. False, and nothing changed, when the block cannot be had or the type has no
  /// elements. A text copy that throws leaves the content as it was.
  bool Assign(uint32_t type, const void* source, int32_t n);
  /// One element; `T` must be the type's element type, else false and nothing changed.
  template <class T>
  bool SetScalar(uint32_t type, const T& value) {
    if (!IsElementOf<T>(type)) return false;
    return Assign(type, &value, 1);
  }
  bool SetStrings(int32_t n, const std::u16string* strings) {
    return Assign(static_cast<uint32_t>(ValueType::String), strings, n);
  }
  /// `n` instances (`I` derives from `IUnknown`), each with a reference added; nulls stay null.
  template <class I>
  bool SetInstances(int32_t n, I* const* pointers) {
    return SetInterfaces(ValueType::Instance, n, pointers);
  }
  template <class I>
  bool SetStores(int32_t n, I* const* pointers) {
    return SetInterfaces(ValueType::Store, n, pointers);
  }
  /// The instances or stores of a range of holders (`tInterfacePtr`), each with a reference of
  /// the buffer's own; false, and nothing changed, also for more than 2^31 - 1 of them.
  template <std::ranges::sized_range Held>
  bool SetInstances(const Held& held) {
    return SetHeldInterfaces(ValueType::Instance, held);
  }
  template <std::ranges::sized_range Held>
  bool SetStores(const Held& held) {
    return SetHeldInterfaces(ValueType::Store, held);
  }

  /// `n` elements, the first min(n, count) kept, the others default. Resize(0) keeps the type.
  /// False, and nothing changed, when the new block cannot be had.
  bool Resize(int32_t n);
  /// Appends `n` interfaces with a reference each; an untyped buffer becomes an instance one.
  /// For untyped and interface buffers only. False, and nothing changed, when the block cannot
  /// be had.
  template <class I>
  bool AppendInterfaces(int32_t n, I* const* pointers) {
    static_assert(std::is_base_of_v<IUnknown, I>);
    const int32_t before = GetCount();
    if (!GrowForInterfaces(n)) return false;
    auto* slots = Elements<IUnknown*>() + before;
    for (int32_t i = 0; i < n; ++i) Put(slots[i], pointers[i]);
    return true;
  }

  /// Opens a write of `n` default elements: clears the buffer and returns the new block. Null
  /// (and nothing changed) when a write is open already or the block cannot be had; null also
  /// for n <= 0, and then the write is open all the same. With `overwrite`, numbers and times
  /// are not defaulted: the producer writes every element before it commits.
  void* BeginWrite(uint32_t type, int32_t n, bool overwrite = false) noexcept;
  /// Closes the open write with the first `n` elements (fewer than begun drops the rest and keeps
  /// the block; a count cannot grow here).
  void EndWrite(int32_t n) noexcept;
  /// Drops the open write: the buffer is empty and untyped.
  void AbortWrite() noexcept;
  /// Refers to the caller's block of `n` elements without owning it; false while writing.
  bool AttachExternal(uint32_t type, int32_t n, void* data) noexcept;

 private:
  static constexpr uint32_t kWriting = 1;
  static constexpr uint32_t kAttached = 2;

  template <class I>
  bool SetInterfaces(ValueType type, int32_t n, I* const* pointers) {
    static_assert(std::is_base_of_v<IUnknown, I>);
    if (Writing()) return false;
    if (n > 0 && pointers == nullptr) return Assign(static_cast<uint32_t>(type), nullptr, n);
    return FillInterfaces(type, n, [&pointers]() -> IUnknown* { return *pointers++; });
  }

  template <class Held>
  bool SetHeldInterfaces(ValueType type, const Held& held) {
    if (std::ranges::size(held) > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
      return false;
    }
    auto at = std::ranges::begin(held);
    return FillInterfaces(type, static_cast<int32_t>(std::ranges::size(held)),
                          [&at]() -> IUnknown* { return (at++)->Get(); });
  }

  /// The content becomes `n` interfaces, which `next` gives one call each, in order.
  template <class Next>
  bool FillInterfaces(ValueType type, int32_t n, Next next) {
    if (Writing()) return false;
    ValueArray fresh;
    auto* slots = static_cast<IUnknown**>(fresh.BeginWrite(static_cast<uint32_t>(type), n));
    if (slots == nullptr && n > 0) {
      fresh.AbortWrite();
      return false;
    }
    for (int32_t i = 0; i < n; ++i) Put(slots[i], next());
    fresh.EndWrite(n);
    Swap(fresh);
    return true;
  }

  /// A null slot takes `p` with a reference of its own.
  static void Put(IUnknown*& slot, IUnknown* p) noexcept {
    if (p != nullptr) p->AddRef();
    slot = p;
  }

  bool GrowForInterfaces(int32_t n);

  void* data_ = nullptr;
  uint32_t flags_ = 0;
  uint32_t type_ = 0;
  int32_t count_ = 0;
};

/// Keeps a write open for a scope: `Begin` opens it, `Commit` closes it, and one neither
/// committed nor closed is aborted when the guard goes.
class ValueArray::WriteGuard {
 public:
  explicit WriteGuard(ValueArray& buffer) noexcept : buffer_(&buffer) {}
  ~WriteGuard() {
    if (active_) buffer_->AbortWrite();
  }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;

  /// A write that was open before, or that does not open, is not the guard's to abort.
  void* Begin(uint32_t type, int32_t n) noexcept { return Open(type, n, false); }
  /// As `Begin`, for a producer that writes every element before it commits.
  void* BeginOverwrite(uint32_t type, int32_t n) noexcept { return Open(type, n, true); }
  void Commit(int32_t n) noexcept {
    active_ = false;
    buffer_->EndWrite(n);
  }

 private:
  void* Open(uint32_t type, int32_t n, bool overwrite) noexcept {
    const bool openBefore = buffer_->Writing();
    void* block = buffer_->BeginWrite(type, n, overwrite);
    active_ = !openBefore && buffer_->Writing();
    return block;
  }

  ValueArray* buffer_;
  bool active_ = false;
};

}  // namespace hv::orv
