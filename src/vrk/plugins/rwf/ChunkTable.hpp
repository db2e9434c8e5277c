#pragma once

// The chunks of lists as a commit changes them. In a file that keeps older chunks, a chunk that a
// store may still read for an older version is superseded (its `until` set to the commit's
// generation) and its successor written beside it; any other is changed in place, as in a file
// that keeps none.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vrk/plugins/rwf/Chunks.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {

class VersionHold;

/// What a commit must keep of the versions before it.
struct ChunkKeeping {
  /// The file keeps older chunks: its rows carry their generations.
  bool versioned = false;
  /// The newest older version that another store or process reads; none when none does.
  std::optional<int64_t> newestRead;
};

class ChunkTable {
 public:
  /// For the commit of `generation`, inside its write transaction.
  ChunkTable(Connection& connection, int64_t generation, ChunkKeeping keeping) noexcept
      : connection_(connection), generation_(generation), keeping_(keeping) {}

  /// The list's chunks of the file's current version, ordered by start.
  std::vector<ChunkRow> Current(int64_t instance, uint32_t attribute);
  /// Whether a store may still read `chunk` for an older version: it must stay as it is.
  bool MustKeep(const ChunkRow& chunk) const noexcept;

  void Insert(int64_t instance, uint32_t attribute, uint64_t start,
              std::span<const std::byte> bytes);
  /// Gives a chunk that need not be kept new bytes.
  void Replace(const ChunkRow& chunk, std::span<const std::byte> bytes);
  /// Takes a chunk out of the current version.
  void Remove(const ChunkRow& chunk);
  void RemoveList(int64_t instance, uint32_t attribute);
  void RemoveInstance(int64_t instance);

  /// Deletes the superseded chunks that no other store or process reads any more. Without a
  /// hold nobody can be asked, and they stay.
  static void DropUnread(Connection& connection, const VersionHold* hold);

 private:
  Connection& connection_;
  int64_t generation_;
  ChunkKeeping keeping_;
};

/// What `ChunkTable` must keep in the commit of `generation`: `hold` is the committing store's own
/// (null when it has none), whose version needs no keeping, since the store moves on with the
/// commit.
ChunkKeeping KeepingFor(bool versioned, const VersionHold* hold, int64_t generation);

}  // namespace vrk::rwf
