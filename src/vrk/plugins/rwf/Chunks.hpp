#pragma once

// How a list's values lie in chunks of about 1 MiB: values of a fixed size in one little-endian
// array cut at every 1 MiB, texts one after another, cut between texts.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "datacache/ValueTypes.hpp"
#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// A chunk as the `chunk` table holds it, without its bytes.
struct ChunkRow {
  int64_t rowid;
  uint64_t start;  ///< the position of its first value
  uint64_t bytes;
  int64_t generation = 0;  ///< of the commit that wrote it, in files that keep older chunks
};

/// The values of a fixed-size type in one chunk.
uint64_t ValuesPerChunk(std::size_t valueSize) noexcept;

/// Whether the chunks of a list of `length` values of a fixed `valueSize`, ordered by start, are
/// exactly those the layout gives from chunk `first` on.
bool FixedChunksFit(std::span<const ChunkRow> chunks, uint64_t firstChunk, uint64_t length,
                    std::size_t valueSize) noexcept;

/// Whether the starts of a text list's chunks, ordered by start, cover its `length` values: from
/// 0 on, each chunk with at least one text.
bool TextChunksFit(std::span<const ChunkRow> chunks, uint64_t length) noexcept;

/// The values of one list in memory, read a range at a time into a buffer of the caller, as
/// elements of the list's stored type. The pointer it gives is valid until the next call.
using ReadRange = std::function<const void*(uint64_t first, uint64_t count)>;

/// Calls `put(start, bytes)` for each chunk of `length` values of `type`, in order. The bytes are
/// valid during the call.
void ForEachChunk(cValTypDa type, uint64_t length, const ReadRange& read,
                  const std::function<void(uint64_t start, std::span<const std::byte>)>& put);

}  // namespace vrk::rwf
