/*
 * Edits, copies and compacts a bitmap kept in 64-bit words, where 1 marks an unset value. Range
 * writes end in SetBits, which never allocates, so code that marks values unset grows words_
 * first. Bits past the column's length must stay 0, because growth with set values relies on them.
 */
#include "datacache/SetMask.hpp"

#include <algorithm>

namespace DataCache {

void SetMask::SetBits(uint64_t first, uint64_t count, bool unset) noexcept {
  const uint64_t end = std::min<uint64_t>(first + count, words_.size() * 64);
  for (uint64_t p = first; p < end;) {
    const uint64_t word = p / 64;
    const uint64_t bit = p % 64;
    const uint64_t n = std::min<uint64_t>(64 - bit, end - p);
    // A full word has its own case, since shifting by 64 is undefined. With first 60 and count 10,
    // one pass covers bits 60 to 63 and the next bits 0 to 5 of the following word.
    const uint64_t bits = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
    words_[word] = unset ? (words_[word] | bits) : (words_[word] & ~bits);
    p += n;
  }
}

bool SetMask::AnyUnset(uint64_t first, uint64_t count) const noexcept {
  bool any = false;
  ForEachUnset(first, count, [&](uint64_t) { any = true; });
  return any;
}

void SetMask::Unset(uint64_t first, uint64_t count, uint64_t length) {
  if (count == 0) return;
  if (words_.size() < Words(length)) words_.resize(Words(length), 0);
  SetBits(first, count, true);
}

void SetMask::Set(uint64_t first, uint64_t count) noexcept {
  if (!words_.empty()) SetBits(first, count, false);
}

void SetMask::Resize(uint64_t oldLength, uint64_t newLength, bool newAreSet) {
  if (words_.empty() && newAreSet) return;
  if (newLength <= oldLength) {
    if (words_.empty()) return;
    // The last word kept may still hold bits of dropped values; left there, they would show up as
    // unset after later growth.
    SetBits(newLength, words_.size() * 64 - newLength, false);
    words_.resize(Words(newLength));
    return;
  }
  words_.resize(Words(newLength), 0);
  if (!newAreSet) SetBits(oldLength, newLength - oldLength, true);
}

std::vector<uint64_t> SetMask::Extract(uint64_t first, uint64_t count) const {
  std::vector<uint64_t> bits;
  ForEachUnset(first, count, [&](uint64_t position) {
    if (bits.empty()) bits.resize(Words(count), 0);
    const uint64_t i = position - first;
    bits[i / 64] |= uint64_t{1} << (i % 64);
  });
  return bits;
}

void SetMask::Restore(uint64_t first, uint64_t count, const std::vector<uint64_t>& bits,
                      uint64_t length) {
  if (bits.empty()) {
    Set(first, count);
    return;
  }
  if (words_.size() < Words(length)) words_.resize(Words(length), 0);
  for (uint64_t i = 0; i < count; ++i) {
    SetBits(first + i, 1, ((bits[i / 64] >> (i % 64)) & 1) != 0);
  }
}

void SetMask::Erase(const std::vector<uint64_t>& erased, uint64_t length) noexcept {
  if (words_.empty() || erased.empty()) return;
  // Moves each kept bit down over the erased ones, in one pass.
  uint64_t to = erased.front();
  std::size_t next = 0;
  for (uint64_t from = erased.front(); from < length; ++from) {
    if (next < erased.size() && erased[next] == from) {
      ++next;
      continue;
    }
    // The target never passes the source, so a bit is read before it is overwritten. With
    // positions 2 and 5 of 8 erased, 3, 4, 6 and 7 move to 2, 3, 4 and 5.
    SetBits(to, 1, !IsSet(from));
    ++to;
  }
  SetBits(to, words_.size() * 64 - to, false);
}

}  // namespace DataCache
