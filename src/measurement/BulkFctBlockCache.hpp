#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "orv/Status.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

/// One aligned block of `kCapacity` elements of a channel, read at once so that a client calling
/// a plain accessor function for consecutive positions costs one data-cache read per block.
/// The block memory is allocated on the first fill and kept until the owner goes; the owner
/// invalidates the block on every write. Guarded by the owner's store lock.
template <class T>
class tBlockCache {
 public:
  static constexpr uint64_t kCapacity = 512;

  /// The cached element at the 0-based position, null on a miss.
  T* Find(uint64_t position) noexcept {
    if (!block_ || (position & ~kOffsetMask) != start_) return nullptr;
    return &block_[position & kOffsetMask];
  }

  /// Makes the block the one holding `position` and hands it back for the caller to load, from
  /// `Start()`; `Status::BulkReadFailed` when it cannot be allocated.
  T* Fill(uint64_t position) {
    if (!block_) {
      block_.reset(new (std::nothrow) T[kCapacity]);
      if (!block_) ThrowError(u"Bulk::GetValues failed for attribute ", Status::BulkReadFailed);
    }
    start_ = position & ~kOffsetMask;
    return block_.get();
  }

  uint64_t Start() const noexcept { return start_; }
  void Invalidate() noexcept { start_ = kInvalid; }

 private:
  static constexpr uint64_t kOffsetMask = kCapacity - 1;
  static constexpr uint64_t kInvalid = ~uint64_t{0};

  std::unique_ptr<T[]> block_;
  uint64_t start_ = kInvalid;  // a multiple of kCapacity, or kInvalid
};

}  // namespace hv::orv
