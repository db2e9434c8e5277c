#pragma once

#include <cstdint>
#include <vector>

namespace DataCache {

/// Which values of a column are unset: one bit a value, 1 for unset. It costs nothing while every
/// value is set; the bits come into being at the first unset value. When it has bits, they cover
/// the column's length and every bit beyond the length is 0.
///
/// Operations that allocate may throw std::bad_alloc and then leave the mask as it was.
class SetMask {
 public:
  /// Whether no value can be unset (the mask has no bits).
  bool AllSet() const noexcept { return words_.empty(); }
  bool IsSet(uint64_t position) const noexcept {
    const uint64_t word = position / 64;
    return word >= words_.size() || ((words_[word] >> (position % 64)) & 1) == 0;
  }
  /// Whether any of [first, first + count) is unset.
  bool AnyUnset(uint64_t first, uint64_t count) const noexcept;

  /// Unsets [first, first + count) of a column of `length` values.
  void Unset(uint64_t first, uint64_t count, uint64_t length);
  /// Sets [first, first + count).
  void Set(uint64_t first, uint64_t count) noexcept;
  /// Follows the column from `oldLength` to `newLength`; values that come into being are set or
  /// unset as `newAreSet` says.
  void Resize(uint64_t oldLength, uint64_t newLength, bool newAreSet);
  /// Every value set.
  void Clear() noexcept { words_.clear(); }

  /// The bits of [first, first + count), bit i for position first + i; empty when all are set.
  std::vector<uint64_t> Extract(uint64_t first, uint64_t count) const;
  /// Puts back bits that `Extract` gave, in a column of `length` values.
  void Restore(uint64_t first, uint64_t count, const std::vector<uint64_t>& bits, uint64_t length);
  /// Drops the ascending positions `erased` of a column of `length` values; later bits move down.
  void Erase(const std::vector<uint64_t>& erased, uint64_t length) noexcept;

  /// Calls `f(position)` for each unset position of [first, first + count), in order.
  template <class F>
  void ForEachUnset(uint64_t first, uint64_t count, F&& f) const {
    if (words_.empty() || count == 0) return;
    const uint64_t end = first + count;
    for (uint64_t word = first / 64; word < words_.size() && word * 64 < end; ++word) {
      uint64_t bits = words_[word];
      while (bits != 0) {
        const uint64_t position = word * 64 + static_cast<uint64_t>(__builtin_ctzll(bits));
        bits &= bits - 1;
        if (position >= first && position < end) f(position);
      }
    }
  }

 private:
  static uint64_t Words(uint64_t length) noexcept { return (length + 63) / 64; }
  void SetBits(uint64_t first, uint64_t count, bool unset) noexcept;

  std::vector<uint64_t> words_;
};

}  // namespace DataCache
