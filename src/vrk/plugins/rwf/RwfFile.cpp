#include "vrk/plugins/rwf/RwfFile.hpp"

#include <limits>
#include <utility>

#include "orv/Status.hpp"
#include "platform/Writability.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"
#include "vrk/plugins/rwf/ModelBlob.hpp"
#include "vrk/plugins/rwf/NewFile.hpp"
#include "vrk/plugins/rwf/Snapshot.hpp"
#include "vrk/plugins/rwf/ValueBytes.hpp"

namespace vrk::rwf {
namespace {

using DataCache::InstanceKind;
using hv::orv::Status;

/// How often an open reads the file again when it was replaced while being read.
constexpr int kOpenAttempts = 3;

/// A list of at least this many bytes is left in the file after a commit wrote it; a smaller one
/// stays in memory, where reading it costs nothing.
constexpr uint64_t kReleaseBytes = kChunkBytes;

constexpr std::u16string_view kChanged =
    u"another store or process has committed to the file since this store read it; this "
    u"store's changes are kept but not written";
constexpr std::u16string_view kLastGeneration =
    u"the file has had as many commits as its commit counter can count; this store's changes "
    u"are kept but not written, and the file stays as it is";
constexpr std::u16string_view kReplaced =
    u"the file is no longer the one this store read (it was replaced or moved); this store's "
    u"changes are kept but not written";

void CheckExists(const FilePaths& file) {
  switch (file.Kind()) {
    case hv::platform::EntryKind::Missing:
      ThrowStoreError(Status::FileNotFound, file.path, u"the file does not exist");
    case hv::platform::EntryKind::Directory:
      ThrowStoreError(Status::FileError, file.path, u"this is a folder, not a store file");
    case hv::platform::EntryKind::File:
      break;
  }
}

/// The `store` row of a file just connected, once its container is known to be a store file of
/// `kind`, and its `format`; in the caller's read transaction.
StoreRow ReadCheckedStoreRow(Connection& connection, StoreKind kind, int64_t& format) {
  format = CheckContainer(connection, kind);
  return ReadStoreRow(connection);
}

/// The hold of a store that read `generation` of the file it opened as `stamp`, inside the read
/// transaction in which it read it; none in a file that keeps no older chunks.
std::shared_ptr<VersionHold> HoldOf(const FilePaths& file, int64_t format,
                                    const hv::platform::FileStamp& stamp, int64_t generation) {
  if (!KeepsOlderChunks(format)) return nullptr;
  return VersionHold::Take(file.library, stamp, generation);
}

}  // namespace

RwfFile::RwfFile(const FilePaths& file, StoreKind kind, bool readOnly, bool import)
    : file_(file), kind_(kind), readOnly_(readOnly), import_(import) {}

RwfFile::Opened RwfFile::Connect() const {
  CheckExists(file_);
  Opened opened;
  opened.stamp = file_.Stamp();
  const bool writes = !readOnly_ && !import_;
  opened.connection = std::make_shared<Connection>(
      file_.Host(writes), writes ? Connection::Access::Write : Connection::Access::Read,
      file_.path);
  ConfigureConnection(*opened.connection);
  return opened;
}

std::unique_ptr<RwfFile> RwfFile::Open(const FilePaths& file, StoreKind kind, bool readOnly,
                                       OpenMode mode, ToStructureDa& structure) {
  const bool import = mode == OpenMode::ImportWhole;
  std::unique_ptr<RwfFile> store(new RwfFile(file, kind, readOnly && !import, import));
  for (int attempt = 1;; ++attempt) {
    Opened opened = store->Connect();
    Connection& connection = *opened.connection;
    Transaction read(connection, Transaction::Kind::Read);
    int64_t format = 0;
    StoreRow row = ReadCheckedStoreRow(connection, kind, format);
    // Replaced while it was read: what was read may be of either file, so it is read again.
    const hv::platform::FileStamp now = file.Stamp();
    if (!SameFile(opened.stamp, now)) {
      if (attempt == kOpenAttempts) ThrowStoreError(Status::FileError, file.path, kReplaced);
      continue;
    }
    CheckWhole(connection, now.size);
    store->model_ = row.model;
    DecodeModel(store->model_, file.path, structure);
    store->generation_ = row.generation;
    store->format_ = format;
    // An import reads every value now, in this transaction.
    if (!import) store->hold_ = HoldOf(file, format, opened.stamp, row.generation);
    Snapshot snapshot = ReadSnapshot(connection, std::move(row), structure);
    snapshot.version = store->Version();
    LoadSnapshot(snapshot, opened.connection,
                 import ? InstanceKind::Loaded : InstanceKind::FromFile,
                 import ? ListLoading::Whole : ListLoading::External, structure);
    read.Commit();
    store->stamp_ = opened.stamp;
    // An import never reads the file again.
    if (!import) store->connection_ = std::move(opened.connection);
    return store;
  }
}

std::unique_ptr<RwfFile> RwfFile::Create(const FilePaths& file, StoreKind kind) {
  return std::unique_ptr<RwfFile>(new RwfFile(file, kind, false, false));
}

bool RwfFile::CanWrite() const {
  if (readOnly_ || import_) return false;
  // Every commit writes in the file's folder: a new file is made there, and a commit to an
  // existing one keeps its journal beside it.
  const hv::tfx::String folder = hv::tfx::osdep::path::Parent(hv::tfx::String(file_.path.c_str()));
  if (!folder.empty()) {
    const FilePaths place(folder.view());
    if (place.Kind() != hv::platform::EntryKind::Directory ||
        !hv::platform::MayWrite(place.library)) {
      return false;
    }
  }
  if (file_.Kind() != hv::platform::EntryKind::File) return true;
  // Asked without opening the file: closing a descriptor of it would drop every record lock of
  // the process on it, those of another store's transaction too.
  return hv::platform::MayWrite(file_.library);
}

void RwfFile::Commit(ToStructureDa& structure) {
  if (readOnly_ || import_) {
    ThrowStoreError(Status::StoreReadOnly, file_.path, u"the store is read-only");
  }
  lastCommit_ = {};
  if (!connection_) {
    CommitNewFile(structure);
  } else {
    CommitChanges(structure);
  }
}

void RwfFile::CommitNewFile(ToStructureDa& structure) {
  NewFile made = WriteNewFile(file_, kind_, structure);
  Opened opened = Connect();
  {
    // The file just made is the store's version of it, unless another one took its place.
    Transaction read(*opened.connection, Transaction::Kind::Read);
    generation_ = ReadCheckedStoreRow(*opened.connection, kind_, format_).generation;
    hold_ = HoldOf(file_, format_, opened.stamp, generation_);
    read.Commit();
  }
  connection_ = std::move(opened.connection);
  stamp_ = opened.stamp;
  model_ = std::move(made.model);
  numbers_ = std::move(made.numbers);
  lastCommit_ = made.counts;
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    for (ToInstDa* instance : structure.CollectInstances(*structure.GetEntity(e), false)) {
      instance->SetKind(InstanceKind::FromFile);
    }
  }
  Release(made.written);
}

void RwfFile::CheckUnchanged() {
  if (!SameFile(stamp_, file_.Stamp())) ThrowCommitConflict(file_.path, kReplaced);
  Statement query = connection_->Prepare("SELECT generation FROM store");
  if (!query.Step() || query.Int(0) != generation_) ThrowCommitConflict(file_.path, kChanged);
}

void RwfFile::CommitChanges(ToStructureDa& structure) {
  const std::span<ToInstDa* const> modified = structure.GetModifiedInstances();
  if (modified.empty()) return;
  const bool versioned = KeepsOlderChunks(format_);
  // Exclusive from the start in a file that keeps older chunks: a store that reads the version
  // being replaced has taken its hold before the commit looks for holds.
  Transaction write(*connection_,
                    versioned ? Transaction::Kind::Exclusive : Transaction::Kind::Write);
  CheckUnchanged();
  if (generation_ == std::numeric_limits<int64_t>::max()) {
    ThrowStoreError(Status::FileError, file_.path, kLastGeneration);
  }
  const int64_t next = generation_ + 1;
  if (versioned) ChunkTable::DropUnread(*connection_, hold_.get());
  Writer writer(*connection_, numbers_, next, false, KeepingFor(versioned, hold_.get(), next));
  try {
    for (ToInstDa* instance : modified) {
      const DataCache::InstanceChanges* changes = instance->GetChanges();
      if (changes == nullptr || (changes->created && changes->deleted)) continue;
      if (changes->deleted || instance->IsDeleted()) {
        writer.DeleteInstance(instance->GetId());
      } else {
        writer.WriteInstance(*instance, changes);
      }
    }
  } catch (const Damaged& damaged) {
    ThrowStoreError(Status::FileError, file_.path, damaged.cause);
  }
  writer.UpdateStore(structure.GetNextInstanceId());
  // The new version is held before the commit ends, so that no later commit misses it; the old
  // one is let go once it is no longer this store's.
  const bool held = hold_ && hold_->Add(next);
  try {
    write.Commit();
  } catch (...) {
    if (held) hold_->Release(next);
    throw;
  }
  if (hold_) hold_->Release(generation_);
  ++generation_;
  lastCommit_ = writer.Counts();
  for (ToInstDa* instance : modified) {
    if (!instance->IsDeleted()) instance->SetKind(InstanceKind::FromFile);
  }
  Release(writer.Written());
}

void RwfFile::Release(const std::vector<WrittenList>& written) {
  for (const WrittenList& list : written) {
    const std::size_t size = FixedSize(list.type);
    if (size == 0 || list.length * size < kReleaseBytes) continue;
    auto source =
        std::make_shared<ListSource>(connection_, ListKey{list.instance->GetId(), list.index},
                                     list.type, list.length, Version());
    // Nothing is lost when this fails: the values stay in memory.
    list.instance->AttachExternalValues(list.index, list.length,
                                        MaskOfWords(list.unset, list.length), std::move(source));
  }
}

void RwfFile::Refresh(ToStructureDa& structure) {
  if (import_ || !connection_) return;
  Opened opened = Connect();
  Transaction read(*opened.connection, Transaction::Kind::Read);
  int64_t format = 0;
  StoreRow row = ReadCheckedStoreRow(*opened.connection, kind_, format);
  const hv::platform::FileStamp now = file_.Stamp();
  if (!SameFile(opened.stamp, now)) {
    ThrowStoreError(Status::FileError, file_.path, u"the file was replaced while it was read");
  }
  CheckWhole(*opened.connection, now.size);
  if (SameFile(opened.stamp, stamp_) && row.generation == generation_) return;
  if (row.model != model_) {
    ThrowStoreError(Status::FileError, file_.path,
                    u"the file now holds a store of another model; open it anew");
  }
  const int64_t generation = row.generation;
  // The new version is held before the old one goes, which stays held should the refresh fail.
  std::shared_ptr<VersionHold> hold = HoldOf(file_, format, opened.stamp, generation);
  Snapshot snapshot = ReadSnapshot(*opened.connection, std::move(row), structure);
  snapshot.version.versioned = KeepsOlderChunks(format);
  snapshot.version.hold = hold;
  RefreshToSnapshot(snapshot, opened.connection, structure);
  read.Commit();
  connection_ = std::move(opened.connection);
  stamp_ = opened.stamp;
  generation_ = generation;
  format_ = format;
  hold_ = std::move(hold);
}

}  // namespace vrk::rwf
