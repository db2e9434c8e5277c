/*
 * Converts values and unset masks between memory and the bytes of a store file. `PutValues` and
 * `GetValues` mirror each other: both dispatch on the stored type, move texts one by one, copy
 * other values as one block and refuse references. For masks, `UnsetWords` gives the words to
 * write; `WordsOfBlob` and then `MaskOfWords` bring them back, the latter checking them against
 * the length first.
 */
#include "vrk/plugins/rwf/ValueBytes.hpp"

#include <cstring>
#include <type_traits>

namespace vrk::rwf {
namespace {

using DataCache::VisitStoredType;
using hv::tfx::String;

// A time is kept as its two words in the order the value holds them.
static_assert(std::is_trivially_copyable_v<hv::util::Timestamp> &&
              sizeof(hv::util::Timestamp) == 16);

[[noreturn]] void NotStorable() { ThrowDamaged(u"a value has a type that a file cannot hold"); }

}  // namespace

// A reference gives 0 as well as a text, so 0 means only that no fixed size applies.
std::size_t FixedSize(cValTypDa type) noexcept {
  if (type == cValTypDa::Text || type == cValTypDa::Instance) return 0;
  return DataCache::ElementSize(type);
}

void PutValues(ByteWriter& out, cValTypDa type, const void* values, uint64_t count) {
  VisitStoredType(
      type,
      [&](auto t) {
        using T = typename decltype(t)::type;
        const T* typed = static_cast<const T*>(values);
        if constexpr (std::is_same_v<T, String>) {
          for (uint64_t i = 0; i < count; ++i) out.PutString(typed[i]);
        } else if constexpr (std::is_same_v<T, DataCache::ToInstDa*>) {
          NotStorable();
        } else {
          out.PutBytes(typed, static_cast<std::size_t>(count) * sizeof(T));
        }
      },
      [] { NotStorable(); });
}

void GetValues(ByteReader& in, cValTypDa type, uint64_t count, void* destination) {
  VisitStoredType(
      type,
      [&](auto t) {
        using T = typename decltype(t)::type;
        T* typed = static_cast<T*>(destination);
        if constexpr (std::is_same_v<T, String>) {
          for (uint64_t i = 0; i < count; ++i) typed[i] = in.GetString();
        } else if constexpr (std::is_same_v<T, DataCache::ToInstDa*>) {
          NotStorable();
        } else {
          const std::span<const std::byte> bytes = in.Take(count, sizeof(T));
          // Copied rather than read through a cast pointer, because a position in the byte stream
          // need not be aligned for `T`.
          std::memcpy(typed, bytes.data(), bytes.size());
        }
      },
      [] { NotStorable(); });
}

std::vector<uint64_t> UnsetWords(const DataCache::SetMask& mask, uint64_t length) {
  std::vector<uint64_t> words = mask.Extract(0, length);
  while (!words.empty() && words.back() == 0) words.pop_back();
  return words;
}

void CheckUnsetWords(std::span<const uint64_t> words, uint64_t length) {
  if (words.size() > (length + 63) / 64) ThrowDamaged(u"an unset mask is longer than its list");
  const uint64_t tailBits = length % 64;
  // Only a partly used last word can mark too much: for 70 values `tailBits` is 6, so word 1 may
  // use bits 0 to 5. A shorter mask ends before that word.
  if (!words.empty() && words.size() == (length + 63) / 64 && tailBits != 0 &&
      (words.back() >> tailBits) != 0) {
    ThrowDamaged(u"an unset mask marks values beyond its list");
  }
}

DataCache::SetMask MaskOfWords(std::span<const uint64_t> words, uint64_t length) {
  CheckUnsetWords(words, length);
  DataCache::SetMask mask;
  // Each run of unset values at once: the cost follows the unset values, not the length.
  for (std::size_t w = 0; w < words.size(); ++w) {
    uint64_t bits = words[w];
    while (bits != 0) {
      const auto first = static_cast<uint64_t>(__builtin_ctzll(bits));
      const uint64_t rest = bits >> first;
      // The ones at the bottom of `rest` are counted as trailing zeros of its complement. A full
      // word makes the complement 0, for which the builtin is undefined, hence the separate case.
      const uint64_t run = ~rest == 0 ? 64 - first : static_cast<uint64_t>(__builtin_ctzll(~rest));
      mask.Unset(w * 64 + first, run, length);
      // Clears the run just handled: 0b1101100 gives first 2, run 2, then first 5, run 2. A run
      // that reaches bit 63 ends the word, which also avoids an undefined shift by 64.
      bits = run + first >= 64 ? 0 : bits & ~(((uint64_t{1} << run) - 1) << first);
    }
  }
  return mask;
}

std::vector<uint64_t> WordsOfBlob(std::span<const std::byte> blob) {
  if (blob.size() % sizeof(uint64_t) != 0) ThrowDamaged(u"an unset mask is not whole words");
  std::vector<uint64_t> words(blob.size() / sizeof(uint64_t));
  if (!blob.empty()) std::memcpy(words.data(), blob.data(), blob.size());
  return words;
}

}  // namespace vrk::rwf
