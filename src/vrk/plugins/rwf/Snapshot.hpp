#pragma once

// What a store file holds but its chunks, read in one read transaction and checked before any of
// it reaches a structure: a store's version of the file. Loading it into a structure happens in
// that same transaction, which reads the records and the small lists' chunks again rather than
// keep a copy of them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datacache/SetMask.hpp"
#include "datacache/Structure.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"
#include "vrk/plugins/rwf/Record.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {

/// The one row of the `store` table.
struct StoreRow {
  int64_t generation = 0;
  int64_t nextId = 0;
  std::vector<std::byte> model;
};

struct FileInstance {
  int64_t id;
  ToEntityDa* entity;
};

struct FileList {
  std::size_t instance;  ///< in `Snapshot::instances`
  uint32_t attribute;
  uint64_t length;
  DataCache::SetMask unset;
  int64_t generation;
  /// Set once the list is in memory, read whole from its one small chunk.
  bool inMemory = false;
};

struct Snapshot {
  StoreRow store;
  std::vector<FileInstance> instances;  ///< by ascending id
  std::vector<FileList> lists;          ///< by instance, then attribute
  /// How its lists are read once loaded: `ReadSnapshot` gives the generation, the caller the rest.
  ReadVersion version;
};

/// A list whose values fit in one chunk of at most this many bytes is read into memory when the
/// snapshot is loaded: reading it later costs no transaction of its own, and it is the store's
/// version for as long as the store lives. A larger one stays in the file until it is read.
inline constexpr std::size_t kSmallListBytes = 4096;

/// Reads and checks the `store` row; throws -4200 naming the file.
StoreRow ReadStoreRow(Connection& connection);

/// Reads every instance and list row against the model of `structure`, in the caller's read
/// transaction; throws -4200 naming the file.
Snapshot ReadSnapshot(Connection& connection, StoreRow store, const ToStructureDa& structure);

/// How a snapshot's lists reach the structure.
enum class ListLoading {
  External,  ///< left in the file, read on demand
  Whole,     ///< read now, in the caller's transaction; the file is not needed afterwards
};

/// Makes the snapshot's instances in `structure`, which has none yet, inside a load scope, in the
/// read transaction that read the snapshot.
/// Throws -4200 naming the file for what only the data cache can check (enumeration numbers,
/// references).
void LoadSnapshot(Snapshot& snapshot, const std::shared_ptr<Connection>& connection,
                  DataCache::InstanceKind kind, ListLoading lists, ToStructureDa& structure);

/// Brings `structure`, which has no changes, to the snapshot, in the read transaction that read
/// it: instances the file no longer holds are deleted, others are made, and every value is the
/// file's.
void RefreshToSnapshot(Snapshot& snapshot, const std::shared_ptr<Connection>& connection,
                       ToStructureDa& structure);

}  // namespace vrk::rwf
