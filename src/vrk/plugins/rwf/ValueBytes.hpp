#pragma once

// Values of the stored types as a store file keeps them: fixed-size values in their own bytes
// (little-endian, a time as its fraction, then its seconds), texts as serialised strings.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "datacache/SetMask.hpp"
#include "datacache/ValueTypes.hpp"
#include "vrk/plugins/rwf/Bytes.hpp"
#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// The bytes of one value of `type`; 0 for texts, whose size is their own.
std::size_t FixedSize(cValTypDa type) noexcept;

/// Appends `count` values of `type`, elements of the stored type at `values`.
void PutValues(ByteWriter& out, cValTypDa type, const void* values, uint64_t count);

/// Reads `count` values of `type` into `destination`, elements of the stored type (texts are
/// assigned).
void GetValues(ByteReader& in, cValTypDa type, uint64_t count, void* destination);

/// Which of `length` values are unset, as the file keeps it: u64 words, bit i of word w for
/// position 64 w + i, without trailing zero words; empty when all are set.
std::vector<uint64_t> UnsetWords(const DataCache::SetMask& mask, uint64_t length);

/// Throws `Damaged` unless `words` can describe `length` values: no more words than they take,
/// and no bit at or beyond the length.
void CheckUnsetWords(std::span<const uint64_t> words, uint64_t length);

/// The mask of `length` values that `words` describe, checked as `CheckUnsetWords` does.
DataCache::SetMask MaskOfWords(std::span<const uint64_t> words, uint64_t length);

/// The words of an unset blob, which must be whole words.
std::vector<uint64_t> WordsOfBlob(std::span<const std::byte> blob);

}  // namespace vrk::rwf
