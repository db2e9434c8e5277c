#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "datacache/ChangeSet.hpp"
#include "datacache/Instance.hpp"
#include "vrk/plugins/rwf/ChunkTable.hpp"
#include "vrk/plugins/rwf/Chunks.hpp"
#include "vrk/plugins/rwf/EntityNumbers.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {

/// What a commit wrote, for the tests that it writes only what changed.
struct WriteCounts {
  uint64_t records = 0;
  uint64_t lists = 0;
  /// Chunks inserted or replaced whole.
  uint64_t chunksWritten = 0;
  /// Chunks of the same size whose changed pieces were written in place.
  uint64_t chunksPatched = 0;
  /// Bytes of chunk data written, whole or in pieces.
  uint64_t chunkBytes = 0;
};

/// A list the commit wrote, which the store may leave in the file from now on.
struct WrittenList {
  ToInstDa* instance;
  uint32_t index;
  cValTypDa type;
  uint64_t length;
  std::vector<uint64_t> unset;  ///< as the file keeps them
};

/// Writes instances into a store file as the commit of `generation`, inside the caller's write
/// transaction. In a new file nothing is compared; in an existing one a chunk is written only
/// where its bytes change, and `keeping` says which chunks older versions still read.
class Writer {
 public:
  Writer(Connection& connection, const EntityNumbers& numbers, int64_t generation, bool newFile,
         ChunkKeeping keeping);

  /// Writes what `changes` says changed of a live instance; all of it without changes.
  void WriteInstance(ToInstDa& instance, const DataCache::InstanceChanges* changes);
  /// Removes an instance's rows.
  void DeleteInstance(int64_t id);
  /// The new file's `store` row.
  void InsertStore(int64_t nextId, std::span<const std::byte> model);
  /// Moves an existing file's `store` row to this commit.
  void UpdateStore(int64_t nextId);

  const WriteCounts& Counts() const noexcept { return counts_; }
  const std::vector<WrittenList>& Written() const noexcept { return written_; }

 private:
  void WriteRecord(ToInstDa& instance);
  void WriteList(ToInstDa& instance, uint32_t index);
  void DeleteList(int64_t id, uint32_t index);
  void PutChunk(int64_t id, uint32_t index, uint64_t start, std::span<const std::byte> bytes,
                std::vector<ChunkRow>& old, std::size_t& cursor);
  /// Writes the pieces of a chunk of the same size whose bytes differ, in place; or, when it
  /// must be kept, only says whether any do.
  bool Patch(const ChunkRow& chunk, std::span<const std::byte> bytes, bool write);

  Connection& connection_;
  const EntityNumbers& numbers_;
  int64_t generation_;
  bool newFile_;
  ChunkTable chunks_;
  WriteCounts counts_;
  std::vector<WrittenList> written_;
  std::vector<std::byte> scratch_;
  std::vector<std::byte> record_;  ///< the record being written, one buffer for all
};

}  // namespace vrk::rwf
