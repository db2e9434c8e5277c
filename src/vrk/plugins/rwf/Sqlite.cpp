#include "vrk/plugins/rwf/Sqlite.hpp"

#include <limits>
#include <new>
#include <utility>

#include "orv/Status.hpp"
#include "vrk/StoreError.hpp"

namespace vrk::rwf {
namespace {

/// How long a statement waits for another process's commit before it gives up.
constexpr int kBusyTimeoutMs = 10000;

std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

int OpenFlags(Connection::Access access) {
  // No URI names and no shared cache: the path is a path, and the connection is this store's.
  // It is used under its store's lock alone, so it needs no mutex of its own.
  const int common = SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX;
  switch (access) {
    case Connection::Access::Read:
      return common | SQLITE_OPEN_READONLY;
    case Connection::Access::Write:
      return common | SQLITE_OPEN_READWRITE;
    case Connection::Access::Create:
      return common | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  }
  return common | SQLITE_OPEN_READONLY;
}

/// A file is untrusted: no code of its own may run, and no schema trick may change what a
/// statement of ours does.
void Harden(sqlite3* db) {
  static constexpr int kOff[] = {
      SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION,
      SQLITE_DBCONFIG_ENABLE_TRIGGER,
      SQLITE_DBCONFIG_ENABLE_VIEW,
      SQLITE_DBCONFIG_TRUSTED_SCHEMA,
      SQLITE_DBCONFIG_DQS_DML,
      SQLITE_DBCONFIG_DQS_DDL,
      SQLITE_DBCONFIG_WRITABLE_SCHEMA,
  };
  for (const int option : kOff) sqlite3_db_config(db, option, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
}

}  // namespace

std::u16string DescribeFailure(int code, const char* detail) {
  std::u16string cause;
  switch (code & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      cause = u"the file is damaged or is no store file";
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      cause = u"another process keeps the file locked";
      break;
    case SQLITE_FULL:
      cause = u"the disk is full";
      break;
    case SQLITE_READONLY:
      cause = u"the file cannot be written";
      break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
      cause = u"access to the file is denied";
      break;
    case SQLITE_CANTOPEN:
      cause = u"the file cannot be opened";
      break;
    case SQLITE_IOERR:
      cause = u"the file cannot be read or written";
      break;
    default:
      cause = u"the file cannot be used";
      break;
  }
  if (detail != nullptr && *detail != '\0') cause += u" (" + Widen(detail) + u")";
  return cause;
}

// Statement.

Statement::~Statement() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Statement& Statement::Bind(int parameter, int64_t value) {
  const int rc = sqlite3_bind_int64(statement_, parameter, value);
  if (rc != SQLITE_OK) connection_->Fail(rc);
  return *this;
}

Statement& Statement::BindBlob(int parameter, std::span<const std::byte> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    connection_->Fail(SQLITE_TOOBIG);
  }
  // A blob of no bytes is still a blob, not NULL.
  static constexpr std::byte kNothing{};
  const void* data = bytes.empty() ? &kNothing : bytes.data();
  const int rc =
      sqlite3_bind_blob(statement_, parameter, data, static_cast<int>(bytes.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) connection_->Fail(rc);
  return *this;
}

Statement& Statement::BindNull(int parameter) {
  const int rc = sqlite3_bind_null(statement_, parameter);
  if (rc != SQLITE_OK) connection_->Fail(rc);
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_->Fail(rc);
}

void Statement::Run() {
  while (Step()) {
  }
}

std::span<const std::byte> Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (data == nullptr) {
    if (size > 0 || sqlite3_errcode(connection_->Handle()) == SQLITE_NOMEM) throw std::bad_alloc();
    return {};
  }
  return {static_cast<const std::byte*>(data), static_cast<std::size_t>(size)};
}

std::string_view Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

// BlobHandle.

BlobHandle::BlobHandle(Connection& connection, int64_t rowid, bool writable)
    : connection_(connection) {
  const int rc =
      sqlite3_blob_open(connection.Handle(), "main", "chunk", "data", rowid, writable, &blob_);
  if (rc != SQLITE_OK) {
    sqlite3_blob_close(blob_);
    blob_ = nullptr;
    connection.Fail(rc);
  }
}

void BlobHandle::Read(void* destination, uint64_t count, uint64_t offset) {
  if (count == 0) return;
  if (count > Size() || offset > Size() - count) connection_.Fail(SQLITE_CORRUPT);
  const int rc =
      sqlite3_blob_read(blob_, destination, static_cast<int>(count), static_cast<int>(offset));
  if (rc != SQLITE_OK) connection_.Fail(rc);
}

void BlobHandle::Write(const void* source, uint64_t count, uint64_t offset) {
  if (count == 0) return;
  if (count > Size() || offset > Size() - count) connection_.Fail(SQLITE_MISUSE);
  const int rc =
      sqlite3_blob_write(blob_, source, static_cast<int>(count), static_cast<int>(offset));
  if (rc != SQLITE_OK) connection_.Fail(rc);
}

namespace {

/// Reads the schema, as every first read of a connection does.
int ProbeRead(sqlite3* db) {
  return sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
}

/// A writer that died in a commit leaves a hot journal behind, which a read-only connection may
/// not roll back, so the file could not be read until a writer came. A read-write connection, where
/// the file allows one, rolls it back on its first read; the file then holds its last committed
/// version again. Where none can be had, the read-only connection reports the failure as before.
void RollBackHotJournal(const std::string& hostPath) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(hostPath.c_str(), &db, OpenFlags(Connection::Access::Write), nullptr) ==
      SQLITE_OK) {
    Harden(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    (void)ProbeRead(db);
  }
  sqlite3_close_v2(db);
}

}  // namespace

// Connection.

Connection::Connection(const std::string& hostPath, Access access, std::u16string fileName)
    : use_(hostPath), fileName_(std::move(fileName)) {
  const int rc = sqlite3_open_v2(hostPath.c_str(), &db_, OpenFlags(access), nullptr);
  if (rc != SQLITE_OK) {
    if (db_ == nullptr) throw std::bad_alloc();
    const std::u16string cause = DescribeFailure(rc, sqlite3_errmsg(db_));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    ThrowStoreError(hv::orv::Status::FileError, fileName_, cause);
  }
  Harden(db_);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  // The read-only connection looks for the journal again at its next read.
  if (access == Access::Read && ProbeRead(db_) == SQLITE_READONLY_ROLLBACK) {
    RollBackHotJournal(hostPath);
  }
}

Connection::~Connection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

void Connection::Execute(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(rc);
}

Statement Connection::Prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    found = statements_.emplace(sql, statement).first;
  }
  return Statement(*this, found->second);
}

void Connection::Fail(int code) const {
  if ((code & 0xFF) == SQLITE_NOMEM) throw std::bad_alloc();
  const char* detail = sqlite3_errcode(db_) == code ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  ThrowStoreError(hv::orv::Status::FileError, fileName_, DescribeFailure(code, detail));
}

// Transaction.

Transaction::Transaction(Connection& connection, Kind kind)
    : connection_(connection), owner_(!connection.InTransaction()) {
  // Prepared once: a read of a list begins and ends a transaction every time.
  if (!owner_) return;
  switch (kind) {
    case Kind::Read:
      connection_.Prepare("BEGIN").Run();
      break;
    case Kind::Write:
      connection_.Prepare("BEGIN IMMEDIATE").Run();
      break;
    case Kind::Exclusive:
      connection_.Prepare("BEGIN EXCLUSIVE").Run();
      break;
  }
}

Transaction::~Transaction() {
  if (owner_ && connection_.InTransaction()) {
    sqlite3_exec(connection_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void Transaction::Commit() {
  if (!owner_) return;
  connection_.Prepare("COMMIT").Run();
  owner_ = false;
}

}  // namespace vrk::rwf
