/*
 * Writes and checks the container of a store file: the header values that mark it and the tables
 * and indexes in it. `CreateSchema` and `CheckContainer` share the SQL constants, so changing one
 * character of a table's text makes files already written fail the check. The check goes from the
 * header's marks to the schema, and the version it reads decides which of the two schemas is
 * expected. The other functions set a connection up and measure the file in pages.
 */
#include "vrk/plugins/rwf/Schema.hpp"

#include <array>
#include <span>
#include <string>

#include "orv/Status.hpp"
#include "vrk/StoreError.hpp"

namespace vrk::rwf {
namespace {

// The application ids spell "orwf" and "orws".
constexpr int64_t kRwfApplicationId = 0x6F727766;
constexpr int64_t kRwfsApplicationId = 0x6F727773;

int64_t ApplicationId(StoreKind kind) {
  return kind == StoreKind::Rwf ? kRwfApplicationId : kRwfsApplicationId;
}

// The tables, written exactly as SQLite keeps their text: the schema check compares it.
constexpr const char* kCreateStore =
    "CREATE TABLE store(generation INTEGER NOT NULL, next_id INTEGER NOT NULL, "
    "model BLOB NOT NULL)";
// `id` is SQLite's own row id here, so this table gets no automatic index and the schemas below
// name none for it.
constexpr const char* kCreateInstance =
    "CREATE TABLE instance(id INTEGER PRIMARY KEY, entity INTEGER NOT NULL, "
    "record BLOB NOT NULL)";
constexpr const char* kCreateList =
    "CREATE TABLE list(instance INTEGER NOT NULL, attribute INTEGER NOT NULL, "
    "length INTEGER NOT NULL, unset BLOB, generation INTEGER NOT NULL, "
    "PRIMARY KEY(instance, attribute))";
constexpr const char* kCreateFirstChunk =
    "CREATE TABLE chunk(instance INTEGER NOT NULL, attribute INTEGER NOT NULL, "
    "start INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(instance, attribute, start))";
// `generation` is part of the key, so two versions of the piece at one `start` can lie side by
// side; `until` is null for one that no commit has superseded.
constexpr const char* kCreateChunk =
    "CREATE TABLE chunk(instance INTEGER NOT NULL, attribute INTEGER NOT NULL, "
    "start INTEGER NOT NULL, generation INTEGER NOT NULL, until INTEGER, data BLOB NOT NULL, "
    "PRIMARY KEY(instance, attribute, start, generation))";
// Few rows are superseded at any time: the index keeps finding them cheap in a large file.
constexpr const char* kCreateSuperseded =
    "CREATE INDEX chunk_superseded ON chunk(until) WHERE until IS NOT NULL";

struct SchemaObject {
  std::string_view type;
  std::string_view name;
  std::string_view table;
  const char* sql;  ///< null for the index of a primary key
};

/// Every object of a store file's schema, ordered by name.
constexpr std::array<SchemaObject, 7> kSchema{{
    {"table", "chunk", "chunk", kCreateChunk},
    {"index", "chunk_superseded", "chunk", kCreateSuperseded},
    {"table", "instance", "instance", kCreateInstance},
    {"table", "list", "list", kCreateList},
    {"index", "sqlite_autoindex_chunk_1", "chunk", nullptr},
    {"index", "sqlite_autoindex_list_1", "list", nullptr},
    {"table", "store", "store", kCreateStore},
}};

/// The schema of format 1, which differs in its chunks alone.
constexpr std::array<SchemaObject, 6> kFirstSchema{{
    {"table", "chunk", "chunk", kCreateFirstChunk},
    {"table", "instance", "instance", kCreateInstance},
    {"table", "list", "list", kCreateList},
    {"index", "sqlite_autoindex_chunk_1", "chunk", nullptr},
    {"index", "sqlite_autoindex_list_1", "list", nullptr},
    {"table", "store", "store", kCreateStore},
}};

[[noreturn]] void Refuse(const Connection& connection, std::u16string_view cause) {
  ThrowStoreError(hv::orv::Status::FileError, connection.FileName(), cause);
}

int64_t Pragma(Connection& connection, const char* sql) {
  Statement query = connection.Prepare(sql);
  return query.Step() ? query.Int(0) : 0;
}

// Walks the file's objects and the expected ones in step, both by name, so that a missing, extra
// or renamed object breaks the match. With an added table `a`, the first row is `a` where `chunk`
// is expected, and the answer is false.
bool SchemaIsOurs(Connection& connection, std::span<const SchemaObject> schema) {
  Statement objects =
      connection.Prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
  for (const SchemaObject& expected : schema) {
    if (!objects.Step()) return false;
    if (objects.Text(0) != expected.type || objects.Text(1) != expected.name ||
        objects.Text(2) != expected.table) {
      return false;
    }
    // An index that SQLite makes for a key has no text, so null is required there; elsewhere the
    // text must match to the character.
    if (expected.sql == nullptr ? !objects.IsNull(3) : objects.Text(3) != expected.sql) {
      return false;
    }
  }
  // A row left over is an object that the schema does not have.
  return !objects.Step();
}

}  // namespace

std::u16string_view TypeName(StoreKind kind) { return kind == StoreKind::Rwf ? u"RWF" : u"RWFS"; }

void CreateSchema(Connection& connection, StoreKind kind) {
  // A pragma takes no parameters: its value is written into the text, from our constants only.
  connection.Execute(("PRAGMA application_id = " + std::to_string(ApplicationId(kind))).c_str());
  connection.Execute(("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
  // These are the tables of format 2, the version just written; the chunk table of format 1 serves
  // the check only.
  for (const char* sql :
       {kCreateStore, kCreateInstance, kCreateList, kCreateChunk, kCreateSuperseded}) {
    connection.Execute(sql);
  }
}

void ConfigureConnection(Connection& connection) {
  // A commit that returned is on the disk: the journal and the file are synced at every commit.
  connection.Execute("PRAGMA synchronous = FULL");
  connection.Execute("PRAGMA cell_size_check = ON");
  connection.Execute("PRAGMA mmap_size = 0");
}

int64_t CheckContainer(Connection& connection, StoreKind kind) {
  const std::u16string type(TypeName(kind));
  // SQLite opens a file of no bytes as a valid empty database, so it is told apart here, before
  // its application id of 0 is reported as a foreign file.
  if (Pragma(connection, "PRAGMA page_count") == 0) Refuse(connection, u"the file is empty");
  const int64_t applicationId = Pragma(connection, "PRAGMA application_id");
  if (applicationId != ApplicationId(kind)) {
    const StoreKind other = kind == StoreKind::Rwf ? StoreKind::Rwfs : StoreKind::Rwf;
    if (applicationId == ApplicationId(other)) {
      Refuse(connection,
             u"the file is a store of type " + std::u16string(TypeName(other)) + u", not " + type);
    }
    Refuse(connection, u"the file is no " + type + u" store file");
  }
  const int64_t version = Pragma(connection, "PRAGMA user_version");
  if (version > kFormatVersion) {
    Refuse(connection, u"the file has a newer format than this library can read");
  }
  if (version < kFirstFormatVersion) {
    Refuse(connection, u"the file has an unknown format version");
  }
  Statement journal = connection.Prepare("PRAGMA journal_mode");
  // The mode is asked for, not set: a file in WAL mode answers `wal` and is refused.
  if (!journal.Step() || journal.Text(0) != "delete") {
    Refuse(connection, u"the file uses a journal that store files do not use");
  }
  if (!SchemaIsOurs(connection, KeepsOlderChunks(version)
                                    ? std::span<const SchemaObject>(kSchema)
                                    : std::span<const SchemaObject>(kFirstSchema))) {
    Refuse(connection, u"the file's tables are not those of a store");
  }
  return version;
}

void CheckWhole(Connection& connection, int64_t fileBytes) {
  const int64_t pages = Pragma(connection, "PRAGMA page_count");
  // With 3 pages counted, the file needs 196608 bytes. 196607 is no whole number of pages and
  // 131072 is only 2, so both are refused; 262144 passes, as bytes beyond the counted pages are
  // allowed.
  if (fileBytes % kPageSize != 0 || fileBytes / kPageSize < pages) {
    Refuse(connection, u"the file is cut short");
  }
}

uint64_t PagedBytes(Connection& connection) {
  return static_cast<uint64_t>(Pragma(connection, "PRAGMA page_count")) * kPageSize;
}

}  // namespace vrk::rwf
