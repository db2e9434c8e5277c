/*
 * Cuts a list into chunks for writing and checks that stored chunks have that layout. For
 * fixed-size values a chunk's start follows from its number; texts vary in size, so their cuts
 * depend on the content and only the starts are checked.
 */
#include "vrk/plugins/rwf/Chunks.hpp"

#include <algorithm>

#include "vrk/plugins/rwf/Bytes.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"

namespace vrk::rwf {
namespace {

/// Texts are read from the list this many at a time.
constexpr uint64_t kTextBlock = 4096;

void ForEachTextChunk(uint64_t length, const ReadRange& read,
                      const std::function<void(uint64_t, std::span<const std::byte>)>& put) {
  std::vector<std::byte> chunk;
  std::vector<std::byte> one;
  uint64_t chunkStart = 0;
  for (uint64_t first = 0; first < length; first += kTextBlock) {
    const uint64_t n = std::min(kTextBlock, length - first);
    const auto* texts = static_cast<const hv::tfx::String*>(read(first, n));
    for (uint64_t i = 0; i < n; ++i) {
      one.clear();
      // Encoded apart first, since the size that decides the cut is known only afterwards.
      ByteWriter(one).PutString(texts[i]);
      // A chunk ends before the text that would take it past its size; a larger text is alone.
      if (!chunk.empty() && chunk.size() + one.size() > kChunkBytes) {
        put(chunkStart, chunk);
        chunk.clear();
        // Counted in the whole list, not in the block: text 10 of the block at 4096 starts a chunk
        // at 4106.
        chunkStart = first + i;
      }
      chunk.insert(chunk.end(), one.begin(), one.end());
    }
  }
  if (!chunk.empty()) put(chunkStart, chunk);
}

}  // namespace

uint64_t ValuesPerChunk(std::size_t valueSize) noexcept { return kChunkBytes / valueSize; }

// With 100 values per chunk and a length of 250, chunk 2 must start at 200 and hold 50 values. A
// span that stops early still passes, so ListSource::ReadFixed counts the chunks itself.
bool FixedChunksFit(std::span<const ChunkRow> chunks, uint64_t firstChunk, uint64_t length,
                    std::size_t valueSize) noexcept {
  const uint64_t per = ValuesPerChunk(valueSize);
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    const uint64_t start = (firstChunk + k) * per;
    if (start >= length || chunks[k].start != start) return false;
    if (chunks[k].bytes != std::min(per, length - start) * valueSize) return false;
  }
  return true;
}

bool TextChunksFit(std::span<const ChunkRow> chunks, uint64_t length) noexcept {
  if (chunks.empty()) return length == 0;
  if (chunks.front().start != 0) return false;
  for (std::size_t k = 0; k < chunks.size(); ++k) {
    // The last chunk ends at the list's length, so starts 0 and 40 fit a length of 41 but not 40,
    // where the second chunk would hold no text.
    const uint64_t end = k + 1 < chunks.size() ? chunks[k + 1].start : length;
    if (chunks[k].start >= end) return false;
  }
  return true;
}

void ForEachChunk(cValTypDa type, uint64_t length, const ReadRange& read,
                  const std::function<void(uint64_t, std::span<const std::byte>)>& put) {
  const std::size_t size = FixedSize(type);
  if (size == 0) {
    ForEachTextChunk(length, read, put);
    return;
  }
  const uint64_t per = ValuesPerChunk(size);
  for (uint64_t start = 0; start < length; start += per) {
    const uint64_t n = std::min(per, length - start);
    const auto* values = static_cast<const std::byte*>(read(start, n));
    put(start, {values, static_cast<std::size_t>(n * size)});
  }
}

}  // namespace vrk::rwf
