#pragma once

// The few parts of SQLite that a store file needs, in our own types: a connection with the
// defensive settings for untrusted files, its prepared statements, transactions and blob access.
//
// Every SQL text is a constant of this folder: values from outside are bound as parameters, never
// pasted in. A failure of SQLite is thrown as `hv::orv::ExceptionUserMsg` (-4200) whose text names
// the file and the cause.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/SharedBytes.hpp"

namespace vrk::rwf {

class Connection;

/// A prepared statement of a connection, bound and stepped by one user at a time. It is reset
/// and its bindings cleared when the handle goes, so that a cached statement never holds a read
/// lock or a pointer to the caller's data.
class Statement {
 public:
  Statement(Connection& connection, sqlite3_stmt* statement) noexcept
      : connection_(&connection), statement_(statement) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters count from 1, as SQLite counts them.
  Statement& Bind(int parameter, int64_t value);
  /// The bytes must stay until the last `Step`: SQLite does not copy them.
  Statement& BindBlob(int parameter, std::span<const std::byte> bytes);
  Statement& BindNull(int parameter);

  /// True when a row is there, false when the statement is done.
  bool Step();
  /// Runs a statement that gives no rows.
  void Run();

  // Columns count from 0.
  int64_t Int(int column) const noexcept { return sqlite3_column_int64(statement_, column); }
  bool IsNull(int column) const noexcept {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }
  /// Valid until the next `Step` or the end of the handle.
  std::span<const std::byte> Blob(int column) const;
  std::string_view Text(int column) const;

 private:
  Connection* connection_;
  sqlite3_stmt* statement_;
};

/// An incremental read or write of one blob, straight between the file and the caller's memory.
class BlobHandle {
 public:
  /// The `data` of the `chunk` row `rowid`.
  BlobHandle(Connection& connection, int64_t rowid, bool writable);
  BlobHandle(const BlobHandle&) = delete;
  BlobHandle& operator=(const BlobHandle&) = delete;
  ~BlobHandle() { sqlite3_blob_close(blob_); }

  uint64_t Size() const noexcept { return static_cast<uint64_t>(sqlite3_blob_bytes(blob_)); }
  void Read(void* destination, uint64_t count, uint64_t offset);
  void Write(const void* source, uint64_t count, uint64_t offset);

 private:
  Connection& connection_;
  sqlite3_blob* blob_ = nullptr;
};

/// One connection to a store's file. It belongs to one store and is used under that store's
/// lock (its value sources included).
class Connection {
 public:
  enum class Access { Read, Write, Create };

  /// Opens `hostPath` with the defensive settings; `fileName` is the path as the client wrote it,
  /// for messages. A missing file is the caller's to report before: here it is -4200.
  Connection(const std::string& hostPath, Access access, std::u16string fileName);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* Handle() const noexcept { return db_; }
  const std::u16string& FileName() const noexcept { return fileName_; }
  bool InTransaction() const noexcept { return sqlite3_get_autocommit(db_) == 0; }

  /// Runs a constant SQL text that gives no rows.
  void Execute(const char* sql);
  /// The statement of a constant SQL text, prepared at its first use and kept.
  Statement Prepare(const char* sql);

  /// Throws the failure `code` of SQLite as the user sees it.
  [[noreturn]] void Fail(int code) const;

 private:
  /// Before the database: it outlives the connection's descriptors and their record locks.
  hv::platform::LockingUse use_;
  sqlite3* db_ = nullptr;
  std::u16string fileName_;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

/// A transaction that rolls back unless committed. One that begins while the connection is in a
/// transaction already joins it, and leaves the end to the outer one.
class Transaction {
 public:
  /// `Exclusive` writes too, and keeps readers out from its beginning rather than from its end:
  /// no store can then read the version it replaces without the writer knowing.
  enum class Kind { Read, Write, Exclusive };

  Transaction(Connection& connection, Kind kind);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  void Commit();

 private:
  Connection& connection_;
  bool owner_;
};

/// A cause of a failed SQLite call, as the user reads it.
std::u16string DescribeFailure(int code, const char* detail);

}  // namespace vrk::rwf
