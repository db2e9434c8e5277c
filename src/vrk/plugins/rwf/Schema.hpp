#pragma once

// The container of a store file: its SQLite settings, its tables, and the checks that a file is
// one of ours before anything in it is believed.

#include <cstdint>
#include <string_view>

#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {

/// The two store types of this format: one layout, two application ids, so that a file is of one
/// type only.
enum class StoreKind { Rwf, Rwfs };

/// The store type's name, as the client writes it.
std::u16string_view TypeName(StoreKind kind);

/// The format this library writes; a file of a higher one is refused as newer. Format 1 kept one
/// row for each chunk and changed it in place; its files are still read and committed to, as
/// format 1.
inline constexpr int64_t kFormatVersion = 2;
inline constexpr int64_t kFirstFormatVersion = 1;

/// Whether the files of a format keep a chunk that a commit replaces for as long as a store may
/// still read the version it belongs to.
inline constexpr bool KeepsOlderChunks(int64_t format) { return format >= 2; }
inline constexpr int kPageSize = 65536;
/// A list's values are kept in pieces of this many bytes.
inline constexpr uint64_t kChunkBytes = 1048576;

/// Gives a new, empty database the settings and the tables of a store file, inside a write
/// transaction of the caller's.
void CreateSchema(Connection& connection, StoreKind kind);

/// Sets the connection's own settings on an opened file: durable commits, checked cells, no
/// mapping of the file into memory (a file cut short under a mapping would crash the reader).
void ConfigureConnection(Connection& connection);

/// Throws -4200 with the cause unless the file is a store file of `kind` in a format this library
/// reads: the application id, the format version, the journal mode and every object of the
/// schema. Gives the file's format. Runs in a read transaction of the caller's.
int64_t CheckContainer(Connection& connection, StoreKind kind);

/// Throws -4200 when the file is shorter than its pages: a file cut short reads as zeros where
/// its end is missing. `fileBytes` is the file's size, taken in the caller's read transaction.
void CheckWhole(Connection& connection, int64_t fileBytes);

/// The bytes of the file's pages as the file itself counts them: no row or chunk of it is
/// larger, which bounds what a damaged count may make a reader allocate.
uint64_t PagedBytes(Connection& connection);

}  // namespace vrk::rwf
