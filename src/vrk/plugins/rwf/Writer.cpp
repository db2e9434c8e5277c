/*
 * Writes instances, their lists and the store row to a file under the generation given at
 * construction. `WriteInstance` decides from the change set whether the record and which lists are
 * written; `WriteList` cuts a column into chunks and merges them with the rows already there, and
 * `PutChunk` and `Patch` store as little of each as they can. Nothing here begins or commits a
 * transaction, so the caller needs one around the calls for them to take effect together.
 */
#include "vrk/plugins/rwf/Writer.hpp"

#include <algorithm>
#include <cstring>

#include "vrk/plugins/rwf/Chunks.hpp"
#include "vrk/plugins/rwf/ColumnView.hpp"
#include "vrk/plugins/rwf/Record.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"

namespace vrk::rwf {
namespace {

constexpr const char* kUpsertInstance =
    "INSERT INTO instance(id, entity, record) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(id) DO UPDATE SET entity = excluded.entity, record = excluded.record";
constexpr const char* kInsertInstance =
    "INSERT INTO instance(id, entity, record) VALUES(?1, ?2, ?3)";
constexpr const char* kDeleteInstance = "DELETE FROM instance WHERE id = ?1";
constexpr const char* kDeleteInstanceLists = "DELETE FROM list WHERE instance = ?1";
constexpr const char* kUpsertList =
    "INSERT INTO list(instance, attribute, length, unset, generation) "
    "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(instance, attribute) DO UPDATE SET "
    "length = excluded.length, unset = excluded.unset, generation = excluded.generation";
constexpr const char* kInsertList =
    "INSERT INTO list(instance, attribute, length, unset, generation) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDeleteList = "DELETE FROM list WHERE instance = ?1 AND attribute = ?2";
constexpr const char* kInsertStore =
    "INSERT INTO store(generation, next_id, model) VALUES(?1, ?2, ?3)";
// There is no WHERE clause because the table holds one row.
constexpr const char* kUpdateStore = "UPDATE store SET generation = ?1, next_id = ?2";

/// A chunk that keeps its size is compared, and written, in pieces of this many bytes: about a
/// page each, so that a changed value costs a page and not the chunk.
constexpr uint64_t kPatchBytes = 65536;

}  // namespace

Writer::Writer(Connection& connection, const EntityNumbers& numbers, int64_t generation,
               bool newFile, ChunkKeeping keeping)
    : connection_(connection),
      numbers_(numbers),
      generation_(generation),
      newFile_(newFile),
      chunks_(connection, generation, keeping) {}

// Null `changes` means that everything is written. The record is one blob, so one changed
// attribute in it rewrites it all, while lists are written one by one. Attribute numbers count
// from 1 but `GetAttributeAt` from 0, hence `index - 1`.
void Writer::WriteInstance(ToInstDa& instance, const DataCache::InstanceChanges* changes) {
  const bool whole = changes == nullptr || changes->created || changes->whole;
  const ToEntityDa& entity = *instance.GetMyEntity();
  bool recordChanged = whole || !changes->instanceAttributes.empty();
  // Stops at the first changed attribute that lives in the record; a change to a list alone leaves
  // the record's row untouched.
  for (uint32_t index = 1; !recordChanged && index <= entity.CountAttributes(); ++index) {
    recordChanged = InRecord(*entity.GetAttributeAt(index - 1)) && changes->ColumnChanged(index);
  }
  if (recordChanged) WriteRecord(instance);
  for (uint32_t index = 1; index <= entity.CountAttributes(); ++index) {
    if (IsListAttribute(*entity.GetAttributeAt(index - 1)) &&
        (whole || changes->ColumnChanged(index))) {
      WriteList(instance, index);
    }
  }
}

void Writer::WriteRecord(ToInstDa& instance) {
  EncodeRecord(instance, record_);
  // A new file has no row to replace.
  Statement upsert = connection_.Prepare(newFile_ ? kInsertInstance : kUpsertInstance);
  // `record_` is bound without a copy, so it must not change before `Run` returns.
  upsert.Bind(1, instance.GetId())
      .Bind(2, numbers_.NumberOf(*instance.GetMyEntity()))
      .BindBlob(3, record_)
      .Run();
  ++counts_.records;
}

void Writer::DeleteInstance(int64_t id) {
  for (const char* sql : {kDeleteInstance, kDeleteInstanceLists}) {
    Statement remove = connection_.Prepare(sql);
    remove.Bind(1, id).Run();
  }
  // Chunk rows are left to `chunks_`, which also knows the ones that an older version still reads.
  chunks_.RemoveInstance(id);
}

void Writer::DeleteList(int64_t id, uint32_t index) {
  Statement remove = connection_.Prepare(kDeleteList);
  remove.Bind(1, id).Bind(2, index).Run();
  chunks_.RemoveList(id, index);
}

void Writer::WriteList(ToInstDa& instance, uint32_t index) {
  const int64_t id = instance.GetId();
  ColumnView view(instance, index);
  // An empty list is stored as no row at all, so a list that became empty loses its row and
  // chunks. A new file has none to delete.
  if (view.Length() == 0) {
    if (!newFile_) DeleteList(id, index);
    return;
  }
  std::vector<ChunkRow> old;
  // The merge below walks these rows once and relies on their ascending `start`.
  if (!newFile_) old = chunks_.Current(id, index);
  std::size_t cursor = 0;
  std::vector<ChunkRow> doomed;
  ForEachChunk(
      view.Type(), view.Length(),
      [&](uint64_t first, uint64_t count) { return view.Read(first, count); },
      [&](uint64_t start, std::span<const std::byte> bytes) {
        // Old rows that the new chunks skip are dropped: with old starts 0, 100, 200 and new ones
        // 0, 200, the row at 100 is doomed when 200 arrives, and the row at 200 is left for
        // `PutChunk` to match.
        for (; cursor < old.size() && old[cursor].start < start; ++cursor) {
          doomed.push_back(old[cursor]);
        }
        PutChunk(id, index, start, bytes, old, cursor);
      });
  // Rows past the last new chunk remain when the list got shorter.
  for (; cursor < old.size(); ++cursor) doomed.push_back(old[cursor]);
  for (const ChunkRow& chunk : doomed) chunks_.Remove(chunk);
  // The row last: until it names this commit, the list's old chunks are still readable.
  const std::vector<uint64_t> unset = UnsetWords(view.UnsetMask(), view.Length());
  Statement upsert = connection_.Prepare(newFile_ ? kInsertList : kUpsertList);
  upsert.Bind(1, id).Bind(2, index).Bind(3, static_cast<int64_t>(view.Length()));
  // A list with all its values set stores NULL, not a blob of no bytes.
  if (unset.empty()) {
    upsert.BindNull(4);
  } else {
    upsert.BindBlob(4, std::as_bytes(std::span(unset)));
  }
  upsert.Bind(5, generation_).Run();
  ++counts_.lists;
  // Holds a plain pointer to the instance, so the entry is usable only while the instance lives.
  written_.push_back({&instance, index, view.Type(), view.Length(), unset});
}

void Writer::PutChunk(int64_t id, uint32_t index, uint64_t start, std::span<const std::byte> bytes,
                      std::vector<ChunkRow>& old, std::size_t& cursor) {
  if (cursor < old.size() && old[cursor].start == start) {
    // Moving the caller's cursor past the matched row keeps it from being doomed as a leftover.
    const ChunkRow& kept = old[cursor++];
    const bool mustKeep = chunks_.MustKeep(kept);
    if (kept.bytes == bytes.size()) {
      if (!mustKeep) {
        // `Patch` adds the bytes it writes to the count itself, so this path must not reach the
        // totals at the end.
        if (Patch(kept, bytes, true)) ++counts_.chunksPatched;
        return;
      }
      // Compares without writing. Equal bytes let the old row serve both versions; a difference
      // falls through to a new row.
      if (!Patch(kept, bytes, false)) return;
    }
    if (mustKeep) {
      // An older version still reads it: the new bytes go beside it.
      chunks_.Remove(kept);
      chunks_.Insert(id, index, start, bytes);
    } else {
      chunks_.Replace(kept, bytes);
    }
  } else {
    chunks_.Insert(id, index, start, bytes);
  }
  ++counts_.chunksWritten;
  counts_.chunkBytes += bytes.size();
}

// The chunk must have exactly the size of `bytes`, which `PutChunk` checks first. A chunk of
// 150000 bytes goes in pieces of 65536, 65536 and 18928; if only byte 70000 changed, just the
// second is written. Without `write`, the first difference ends the comparison.
bool Writer::Patch(const ChunkRow& chunk, std::span<const std::byte> bytes, bool write) {
  BlobHandle blob(connection_, chunk.rowid, write);
  bool differs = false;
  for (uint64_t offset = 0; offset < bytes.size(); offset += kPatchBytes) {
    const uint64_t n = std::min<uint64_t>(kPatchBytes, bytes.size() - offset);
    scratch_.resize(static_cast<std::size_t>(n));
    blob.Read(scratch_.data(), n, offset);
    if (std::memcmp(scratch_.data(), bytes.data() + offset, static_cast<std::size_t>(n)) != 0) {
      differs = true;
      if (!write) return true;
      blob.Write(bytes.data() + offset, n, offset);
      counts_.chunkBytes += n;
    }
  }
  return differs;
}

void Writer::InsertStore(int64_t nextId, std::span<const std::byte> model) {
  Statement insert = connection_.Prepare(kInsertStore);
  insert.Bind(1, generation_).Bind(2, nextId).BindBlob(3, model).Run();
}

// Leaves the stored model as it is; only `InsertStore` writes it.
void Writer::UpdateStore(int64_t nextId) {
  Statement update = connection_.Prepare(kUpdateStore);
  update.Bind(1, generation_).Bind(2, nextId).Run();
}

}  // namespace vrk::rwf
