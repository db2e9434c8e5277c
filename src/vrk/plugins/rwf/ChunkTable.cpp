/*
 * Reads, writes and removes the rows of the `chunk` table, which hold pieces of an attribute's
 * list for an instance. Files come in two layouts: one keeps just the current chunks, the other
 * stamps each with the generation that wrote it and, once superseded, with the `until` generation
 * that ended it. `KeepingFor` works out what other stores may still read, and the removals use
 * that to choose between deleting a row and stamping it. `DropUnread` later deletes stamped rows
 * that no store needs.
 */
#include "vrk/plugins/rwf/ChunkTable.hpp"

#include "vrk/plugins/rwf/VersionHold.hpp"

namespace vrk::rwf {
namespace {

// Files that keep no older chunks.
constexpr const char* kFirstCurrent =
    "SELECT rowid, start, length(data) FROM chunk "
    "WHERE instance = ?1 AND attribute = ?2 ORDER BY start";
// This layout has no generation column, so the data is parameter 4 here and parameter 5 in
// `kInsert`.
constexpr const char* kFirstInsert =
    "INSERT INTO chunk(instance, attribute, start, data) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kDeleteListChunks =
    "DELETE FROM chunk WHERE instance = ?1 AND attribute = ?2";
constexpr const char* kDeleteInstanceChunks = "DELETE FROM chunk WHERE instance = ?1";

// Files that do.
constexpr const char* kCurrent =
    "SELECT rowid, start, length(data), generation FROM chunk "
    "WHERE instance = ?1 AND attribute = ?2 AND until IS NULL ORDER BY start";
constexpr const char* kInsert =
    "INSERT INTO chunk(instance, attribute, start, generation, data) VALUES(?1, ?2, ?3, ?4, ?5)";
// `until` is the first generation that no longer reads the chunk, not the last that does.
constexpr const char* kSupersede = "UPDATE chunk SET until = ?2 WHERE rowid = ?1";
constexpr const char* kSupersedeList =
    "UPDATE chunk SET until = ?3 WHERE instance = ?1 AND attribute = ?2 AND until IS NULL "
    "AND generation <= ?4";
// The test on `until` spares the rows that are already superseded, which older versions may still
// read.
constexpr const char* kDeleteCurrentList =
    "DELETE FROM chunk WHERE instance = ?1 AND attribute = ?2 AND until IS NULL";
constexpr const char* kSupersedeInstance =
    "UPDATE chunk SET until = ?2 WHERE instance = ?1 AND until IS NULL AND generation <= ?3";
constexpr const char* kDeleteCurrentInstance =
    "DELETE FROM chunk WHERE instance = ?1 AND until IS NULL";
constexpr const char* kSuperseded =
    "SELECT rowid, generation, until FROM chunk WHERE until IS NOT NULL";

constexpr const char* kReplace = "UPDATE chunk SET data = ?2 WHERE rowid = ?1";
constexpr const char* kDelete = "DELETE FROM chunk WHERE rowid = ?1";

}  // namespace

// For generation 8 the hold is asked about 7, the version before it. An empty `newestRead` means
// that no chunk has to be kept, so removals delete outright.
ChunkKeeping KeepingFor(bool versioned, const VersionHold* hold, int64_t generation) {
  ChunkKeeping keeping{.versioned = versioned, .newestRead = std::nullopt};
  // Without a hold of its own the store cannot ask, and, on a system without such locks, no
  // other store can hold a version either.
  if (versioned && hold != nullptr) keeping.newestRead = hold->NewestHeldByOthers(generation - 1);
  return keeping;
}

// Fetches the length of the data instead of the data itself. The rows are collected before
// returning, so the caller can change the table while walking through them.
std::vector<ChunkRow> ChunkTable::Current(int64_t instance, uint32_t attribute) {
  std::vector<ChunkRow> rows;
  Statement query = connection_.Prepare(keeping_.versioned ? kCurrent : kFirstCurrent);
  query.Bind(1, instance).Bind(2, attribute);
  while (query.Step()) {
    // The unversioned query has no fourth column, so the generation is given as 0.
    rows.push_back({query.Int(0), static_cast<uint64_t>(query.Int(1)),
                    static_cast<uint64_t>(query.Int(2)), keeping_.versioned ? query.Int(3) : 0});
  }
  return rows;
}

// With `newestRead` 5, a chunk of generation 5 is kept and one of generation 6 is not. It looks at
// the generation alone and so is meant for current chunks, as `Current` returns them.
bool ChunkTable::MustKeep(const ChunkRow& chunk) const noexcept {
  // A store of version v reads the chunk when it was written at or before v.
  return keeping_.versioned && keeping_.newestRead && chunk.generation <= *keeping_.newestRead;
}

void ChunkTable::Insert(int64_t instance, uint32_t attribute, uint64_t start,
                        std::span<const std::byte> bytes) {
  Statement insert = connection_.Prepare(keeping_.versioned ? kInsert : kFirstInsert);
  insert.Bind(1, instance).Bind(2, attribute).Bind(3, static_cast<int64_t>(start));
  if (keeping_.versioned) {
    insert.Bind(4, generation_).BindBlob(5, bytes);
  } else {
    insert.BindBlob(4, bytes);
  }
  insert.Run();
}

// Overwrites the row in place, without asking `MustKeep` and without changing its generation. A
// store on an older version would see the new bytes, so a chunk that must be kept needs `Remove`
// and `Insert` instead.
void ChunkTable::Replace(const ChunkRow& chunk, std::span<const std::byte> bytes) {
  Statement replace = connection_.Prepare(kReplace);
  replace.Bind(1, chunk.rowid).BindBlob(2, bytes).Run();
}

void ChunkTable::Remove(const ChunkRow& chunk) {
  if (MustKeep(chunk)) {
    Statement supersede = connection_.Prepare(kSupersede);
    supersede.Bind(1, chunk.rowid).Bind(2, generation_).Run();
  } else {
    Statement remove = connection_.Prepare(kDelete);
    remove.Bind(1, chunk.rowid).Run();
  }
}

void ChunkTable::RemoveList(int64_t instance, uint32_t attribute) {
  if (!keeping_.versioned) {
    Statement remove = connection_.Prepare(kDeleteListChunks);
    remove.Bind(1, instance).Bind(2, attribute).Run();
    return;
  }
  if (keeping_.newestRead) {
    // Stamping has to come before the delete below, which passes over rows with `until` set. With
    // `newestRead` 5 and `generation_` 8, a chunk of generation 3 gets `until` 8 and stays, while
    // one of generation 7 is deleted. In the reverse order both would be lost.
    Statement supersede = connection_.Prepare(kSupersedeList);
    supersede.Bind(1, instance)
        .Bind(2, attribute)
        .Bind(3, generation_)
        .Bind(4, *keeping_.newestRead);
    supersede.Run();
  }
  Statement remove = connection_.Prepare(kDeleteCurrentList);
  remove.Bind(1, instance).Bind(2, attribute).Run();
}

// Works as `RemoveList` does, in the same order, but across all attributes of the instance.
void ChunkTable::RemoveInstance(int64_t instance) {
  if (!keeping_.versioned) {
    Statement remove = connection_.Prepare(kDeleteInstanceChunks);
    remove.Bind(1, instance).Run();
    return;
  }
  if (keeping_.newestRead) {
    Statement supersede = connection_.Prepare(kSupersedeInstance);
    supersede.Bind(1, instance).Bind(2, generation_).Bind(3, *keeping_.newestRead).Run();
  }
  Statement remove = connection_.Prepare(kDeleteCurrentInstance);
  remove.Bind(1, instance).Run();
}

void ChunkTable::DropUnread(Connection& connection, const VersionHold* hold) {
  // Without a hold there is no way to ask who still reads a chunk, so everything stays.
  if (hold == nullptr) return;
  // Row ids are gathered first and deleted after the query has closed, so the table does not
  // change under a running select.
  std::vector<int64_t> unread;
  {
    Statement query = connection.Prepare(kSuperseded);
    // A superseded chunk serves the versions from its generation to the one before `until`.
    while (query.Step()) {
      // A chunk of generation 3 with `until` 8 serves versions 3 to 7, so the hold is asked about
      // 3 and 7.
      if (!hold->HeldByOthers(query.Int(1), query.Int(2) - 1)) unread.push_back(query.Int(0));
    }
  }
  for (const int64_t rowid : unread) {
    Statement remove = connection.Prepare(kDelete);
    remove.Bind(1, rowid).Run();
  }
}

}  // namespace vrk::rwf
