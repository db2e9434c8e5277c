/*
 * Keeps a typed block of elements together with flags that say whether a write is open and whether
 * the block belongs to someone else. Assign, Resize and BeginWrite get the new block before the
 * old one goes, so a failed allocation costs no content. The attached flag travels with the block
 * through Swap, and Clear reads it to choose between destroying the block and letting go of it.
 */
#include "values/ValueArray.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

constexpr uint32_t kString = static_cast<uint32_t>(ValueType::String);
constexpr uint32_t kEnum = static_cast<uint32_t>(ValueType::Enum);

/// A block not yet handed to a buffer: destroyed with its elements unless released.
class TypedBlock {
 public:
  TypedBlock(void* data, uint32_t type, int32_t count) noexcept
      : data_(data), type_(type), count_(count) {}
  // After Release the pointer is null, so no element is touched here. If the copy in Assign
  // throws, the block goes together with its elements.
  ~TypedBlock() { DestroyElements(data_, type_, 0, count_, true); }
  TypedBlock(const TypedBlock&) = delete;
  TypedBlock& operator=(const TypedBlock&) = delete;

  void* Get() const noexcept { return data_; }
  void* Release() noexcept { return std::exchange(data_, nullptr); }

 private:
  void* data_;
  uint32_t type_;
  int32_t count_;
};

}  // namespace

void ValueArray::SetType(uint32_t type) noexcept {
  if (Writing()) return;
  if (count_ != 0 && type_ != 0 && type_ != type) return;
  type_ = type;
}

void ValueArray::MarkEnum() noexcept {
  if (!Writing() && type_ == kString) type_ = kEnum;
}

void ValueArray::Clear() noexcept {
  if ((flags_ & kAttached) != 0) {
    flags_ &= ~kAttached;
  } else if (data_ != nullptr) {
    DestroyElements(data_, type_, 0, count_, true);
  }
  data_ = nullptr;
  type_ = 0;
  count_ = 0;
}

void ValueArray::Swap(ValueArray& other) noexcept {
  if (Writing() || other.Writing()) return;
  std::swap(data_, other.data_);
  std::swap(flags_, other.flags_);
  std::swap(type_, other.type_);
  std::swap(count_, other.count_);
}

bool ValueArray::Assign(uint32_t type, const void* source, int32_t n) {
  if (Writing() || ElementSize(type) == 0) return false;
  const uint32_t stored = type == kEnum ? kString : type;
  if (n <= 0) {
    Clear();
    type_ = stored;
    return true;
  }
  if (source == nullptr) {
    Clear();
    return true;
  }
  // The new block is complete before the old content goes, so a failure changes nothing.
  TypedBlock block(AllocateElementsForOverwrite(type, n), type, n);
  if (block.Get() == nullptr) return false;
  // The copy ends before Clear runs, so `source` may point into this buffer's own block.
  CopyElements(type, block.Get(), source, n);
  Clear();
  data_ = block.Release();
  type_ = stored;
  count_ = n;
  return true;
}

bool ValueArray::Resize(int32_t n) {
  if (Writing()) return false;
  n = std::max(n, 0);
  ValueArray fresh;
  // If a text copy below throws, the guard aborts the write on `fresh`; this buffer is not touched
  // until the swap.
  WriteGuard guard(fresh);
  void* block = guard.Begin(type_, n);
  if (block == nullptr && n != 0) return false;
  if (n != 0) {
    const int32_t kept = std::min(n, count_);
    CopyElements(type_, block, data_, kept);
    // New slots already hold default elements.
  }
  // The commit must come before Swap, which does nothing while either side has a write open. Going
  // from 3 elements to 5, slots 0 to 2 are copies and slots 3 and 4 are defaults.
  guard.Commit(n);
  Swap(fresh);
  return true;
}

bool ValueArray::GrowForInterfaces(int32_t n) {
  if (Writing()) return false;
  if (type_ == 0) type_ = static_cast<uint32_t>(ValueType::Instance);
  if (!IsElementOf<IUnknown*>(type_)) return false;
  if (n <= 0) return true;
  // Added in 64 bits: 2147483647 + 1 would overflow int32_t, but here it gives 2147483648 and is
  // refused.
  if (static_cast<int64_t>(count_) + n > std::numeric_limits<int32_t>::max()) return false;
  return Resize(count_ + n);
}

void* ValueArray::BeginWrite(uint32_t type, int32_t n, bool overwrite) noexcept {
  if (Writing()) return nullptr;
  void* block = nullptr;
  if (n > 0) {
    block = overwrite ? AllocateElementsForOverwrite(type, n) : AllocateElements(type, n);
    if (block == nullptr) return nullptr;
  }
  Clear();
  flags_ |= kWriting;
  data_ = block;
  type_ = type;
  count_ = std::max(n, 0);
  return block;
}

void ValueArray::EndWrite(int32_t n) noexcept {
  if (!Writing()) return;
  n = std::max(n, 0);
  if (n < count_) {
    // With 5 elements begun and n = 3, slots 3 and 4 are destroyed and the block stays; n = 7
    // leaves the count at 5.
    DestroyElements(data_, type_, n, count_, false);
    count_ = n;
  }
  flags_ &= ~kWriting;
}

void ValueArray::AbortWrite() noexcept {
  if (!Writing()) return;
  Clear();
  flags_ &= ~kWriting;
}

bool ValueArray::AttachExternal(uint32_t type, int32_t n, void* data) noexcept {
  if (Writing()) return false;
  Clear();
  // Set after Clear, which removes this flag when it lets go of a block attached earlier.
  flags_ |= kAttached;
  data_ = data;
  type_ = type;
  count_ = std::max(n, 0);
  return true;
}

}  // namespace hv::orv
