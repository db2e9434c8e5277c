#include "vrk/plugins/rwf/ListSource.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "orv/Exception.hpp"
#include "vrk/plugins/rwf/Bytes.hpp"
#include "vrk/plugins/rwf/Chunks.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"
#include "vrk/plugins/rwf/VersionHold.hpp"

namespace vrk::rwf {
namespace {

namespace Err = DataCache::Err;

/// The list is not the store's version any more.
struct Changed {};

constexpr const char* kListRow =
    "SELECT length, generation FROM list WHERE instance = ?1 AND attribute = ?2";
// A small chunk comes with the row, which costs less than a blob handle; a large one is read
// through a handle, straight into the caller's buffer.
constexpr const char* kChunkRange =
    "SELECT rowid, start, length(data), CASE WHEN length(data) <= ?5 THEN data END FROM chunk "
    "WHERE instance = ?1 AND attribute = ?2 AND start >= ?3 AND start <= ?4 ORDER BY start";
constexpr int64_t kInlineChunkBytes = 65536;
constexpr const char* kAllChunks =
    "SELECT rowid, start, length(data) FROM chunk "
    "WHERE instance = ?1 AND attribute = ?2 ORDER BY start";
// The same in a file that keeps older chunks, for the chunks of one version, bound last.
constexpr const char* kVersionChunkRange =
    "SELECT rowid, start, length(data), CASE WHEN length(data) <= ?5 THEN data END FROM chunk "
    "WHERE instance = ?1 AND attribute = ?2 AND start >= ?3 AND start <= ?4 AND generation <= ?6 "
    "AND (until IS NULL OR until > ?6) ORDER BY start";
constexpr const char* kVersionAllChunks =
    "SELECT rowid, start, length(data) FROM chunk WHERE instance = ?1 AND attribute = ?2 "
    "AND generation <= ?3 AND (until IS NULL OR until > ?3) ORDER BY start";

/// The chunk of a row that starts with its rowid, start and byte count.
ChunkRow ChunkOf(const Statement& row) {
  if (row.Int(1) < 0 || row.Int(2) < 0) ThrowDamaged(u"a chunk has a negative position");
  return {row.Int(0), static_cast<uint64_t>(row.Int(1)), static_cast<uint64_t>(row.Int(2))};
}

}  // namespace

ListSource::ListSource(std::shared_ptr<Connection> connection, ListKey key, cValTypDa type,
                       uint64_t length, ReadVersion version)
    : connection_(std::move(connection)),
      key_(key),
      type_(type),
      length_(length),
      version_(std::move(version)) {}

cErrCodeDa ListSource::ReadValues(uint64_t first, uint64_t count, void* destination,
                                  cValTypDa storedType) {
  if (storedType != type_ || first > length_ || count > length_ - first) return Err::NoData;
  if (count == 0) return Err::Ok;
  try {
    Read(first, count, destination);
    return Err::Ok;
  } catch (const Changed&) {
    return Err::SourceChanged;
  } catch (const Damaged&) {
    return Err::SourceDamaged;
  } catch (const std::bad_alloc&) {
    return Err::OutOfMemory;
  } catch (const hv::orv::Exception&) {
    const int code = sqlite3_extended_errcode(connection_->Handle()) & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Err::PluginTimeout : Err::SourceDamaged;
  } catch (...) {
    return Err::SourceDamaged;
  }
}

void ListSource::Read(uint64_t first, uint64_t count, void* destination) {
  // One read transaction: what the list row promises holds for the chunks read after it.
  Transaction read(*connection_, Transaction::Kind::Read);
  // A held version's chunks stay, and the list row, which may be newer, has nothing to say.
  if (!version_.versioned || !version_.hold || !version_.hold->Holds()) {
    Statement row = connection_->Prepare(kListRow);
    row.Bind(1, key_.instance).Bind(2, key_.attribute);
    if (!row.Step() || row.Int(1) > version_.generation) throw Changed();
    if (row.Int(0) != static_cast<int64_t>(length_)) ThrowDamaged(u"a list changed its length");
  }
  if (type_ == cValTypDa::Text) {
    ReadTexts(first, count, static_cast<hv::tfx::String*>(destination));
  } else {
    ReadFixed(first, count, static_cast<std::byte*>(destination));
  }
  read.Commit();
}

void ListSource::ReadFixed(uint64_t first, uint64_t count, std::byte* destination) {
  const std::size_t size = FixedSize(type_);
  const uint64_t per = ValuesPerChunk(size);
  const uint64_t firstChunk = first / per;
  const uint64_t lastChunk = (first + count - 1) / per;
  Statement query = connection_->Prepare(version_.versioned ? kVersionChunkRange : kChunkRange);
  query.Bind(1, key_.instance)
      .Bind(2, key_.attribute)
      .Bind(3, static_cast<int64_t>(firstChunk * per))
      .Bind(4, static_cast<int64_t>(lastChunk * per))
      .Bind(5, kInlineChunkBytes);
  if (version_.versioned) query.Bind(6, version_.generation);
  uint64_t k = firstChunk;
  for (; query.Step(); ++k) {
    const ChunkRow chunk = ChunkOf(query);
    if (k > lastChunk || !FixedChunksFit({&chunk, 1}, k, length_, size)) {
      ThrowDamaged(u"a list's chunks do not fit its length");
    }
    const uint64_t from = std::max(first, chunk.start);
    const uint64_t to = std::min(first + count, chunk.start + chunk.bytes / size);
    std::byte* into = destination + (from - first) * size;
    const uint64_t offset = (from - chunk.start) * size;
    if (query.IsNull(3)) {
      BlobHandle blob(*connection_, chunk.rowid, false);
      if (blob.Size() != chunk.bytes) ThrowDamaged(u"a chunk changed its size");
      blob.Read(into, (to - from) * size, offset);
    } else {
      const std::span<const std::byte> bytes = query.Blob(3);
      if (bytes.size() != chunk.bytes) ThrowDamaged(u"a chunk changed its size");
      std::memcpy(into, bytes.data() + offset, static_cast<std::size_t>((to - from) * size));
    }
  }
  if (k != lastChunk + 1) ThrowDamaged(u"a list's chunks do not fit its length");
}

void ListSource::ReadTexts(uint64_t first, uint64_t count, hv::tfx::String* destination) {
  std::vector<ChunkRow> chunks;
  {
    Statement query = connection_->Prepare(version_.versioned ? kVersionAllChunks : kAllChunks);
    query.Bind(1, key_.instance).Bind(2, key_.attribute);
    if (version_.versioned) query.Bind(3, version_.generation);
    while (query.Step()) chunks.push_back(ChunkOf(query));
  }
  if (!TextChunksFit(chunks, length_)) ThrowDamaged(u"a list's chunks do not fit its length");
  const uint64_t fileBytes = PagedBytes(*connection_);
  // The chunk that holds `first`, and those after it up to the end of the range.
  auto chunk = std::upper_bound(chunks.begin(), chunks.end(), first,
                                [](uint64_t p, const ChunkRow& c) { return p < c.start; }) -
               1;
  std::vector<std::byte> bytes;
  for (; chunk != chunks.end() && chunk->start < first + count; ++chunk) {
    const uint64_t end = chunk + 1 != chunks.end() ? (chunk + 1)->start : length_;
    if (chunk->bytes > fileBytes) ThrowDamaged(u"a chunk is larger than its file");
    bytes.resize(static_cast<std::size_t>(chunk->bytes));
    BlobHandle blob(*connection_, chunk->rowid, false);
    if (blob.Size() != chunk->bytes) ThrowDamaged(u"a chunk changed its size");
    blob.Read(bytes.data(), bytes.size(), 0);
    // Every text of the chunk is walked, so that a chunk that holds more or fewer is found.
    ByteReader in(bytes);
    for (uint64_t position = chunk->start; position < end; ++position) {
      if (position >= first && position < first + count) {
        destination[position - first] = in.GetString();
      } else {
        in.Take(in.Get<uint32_t>(), 1);
      }
    }
    if (!in.AtEnd()) ThrowDamaged(u"a chunk holds more texts than its list says");
  }
}

}  // namespace vrk::rwf
