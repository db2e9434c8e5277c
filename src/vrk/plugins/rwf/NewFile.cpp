#include "vrk/plugins/rwf/NewFile.hpp"

#include <string>

#include "orv/Status.hpp"
#include "platform/File.hpp"
#include "platform/HostPath.hpp"
#include "platform/ReplacementAccess.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StructurePtr.hpp"
#include "vrk/plugins/rwf/Damaged.hpp"
#include "vrk/plugins/rwf/ModelBlob.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/Sqlite.hpp"

namespace vrk::rwf {
namespace {

using hv::orv::Status;

/// The numbers the document gives the structure's entities, found by reading it back.
EntityNumbers NumbersOf(const NewFile& made, const FilePaths& file,
                        const ToStructureDa& structure) {
  const StructurePtr read = MakeStructure(nullptr);
  DecodeModel(made.model, file.path, *read);
  try {
    return EntityNumbers::Matching(structure, *read);
  } catch (const Damaged& damaged) {
    ThrowStoreError(Status::FileError, file.path, damaged.cause);
  }
}

/// Gives the new file at `temporary` the access of the file it replaces. Called before it is
/// written, so that the write's flush makes the access durable too.
void GiveAccessOfFile(const FilePaths& file, const std::string& temporary) {
  const int descriptor = hv::platform::OpenFile(temporary, {});
  if (descriptor < 0 || !hv::platform::GiveAccessOf(file.library, descriptor)) {
    const std::u16string cause =
        SystemCause(u"the new file cannot be given the access of the file it replaces");
    if (descriptor >= 0) hv::platform::CloseFile(descriptor);
    ThrowStoreError(Status::FileError, file.path, cause);
  }
  hv::platform::CloseFile(descriptor);
}

void WriteAll(Connection& connection, StoreKind kind, ToStructureDa& structure, NewFile& made) {
  // Nobody knows the temporary file until it is renamed: it needs no journal, only to be on the
  // disk before the rename.
  connection.Execute(("PRAGMA page_size = " + std::to_string(kPageSize)).c_str());
  connection.Execute("PRAGMA journal_mode = OFF");
  connection.Execute("PRAGMA synchronous = FULL");
  Transaction write(connection, Transaction::Kind::Write);
  CreateSchema(connection, kind);
  Writer writer(connection, made.numbers, 1, true,
                {.versioned = KeepsOlderChunks(kFormatVersion), .newestRead = std::nullopt});
  writer.InsertStore(structure.GetNextInstanceId(), made.model);
  for (uint32_t e = 1; e <= structure.CountEntities(); ++e) {
    for (ToInstDa* instance : structure.CollectInstances(*structure.GetEntity(e), false)) {
      try {
        writer.WriteInstance(*instance, nullptr);
      } catch (const Damaged& damaged) {
        ThrowStoreError(Status::FileError, connection.FileName(), damaged.cause);
      }
    }
  }
  write.Commit();
  made.counts = writer.Counts();
  made.written = writer.Written();
}

}  // namespace

NewFile WriteNewFile(const FilePaths& file, StoreKind kind, ToStructureDa& structure) {
  NewFile made;
  made.model = EncodeModel(structure);
  made.numbers = NumbersOf(made, file, structure);
  const std::string temporary = TemporaryBeside(file);
  try {
    {
      Connection connection(hv::platform::HostPath(temporary, hv::platform::Access::Write),
                            Connection::Access::Create, file.path);
      GiveAccessOfFile(file, temporary);
      WriteAll(connection, kind, structure, made);
    }
    // A journal left at the path belongs to the file being replaced: kept, SQLite would take it
    // for the new file's and roll the new file back with it.
    if (hv::platform::KindOf(file.Journal()) != hv::platform::EntryKind::Missing &&
        !hv::platform::RemoveFile(file.Journal())) {
      ThrowStoreError(Status::FileError, file.path,
                      SystemCause(u"the old file's journal cannot be removed"));
    }
    if (!hv::platform::Rename(temporary, file.library)) {
      ThrowStoreError(Status::FileError, file.path, SystemCause(u"the file cannot be replaced"));
    }
  } catch (...) {
    hv::platform::RemoveFile(temporary);
    throw;
  }
  if (!SyncFolderOf(file)) {
    ThrowStoreError(Status::FileError, file.path,
                    SystemCause(u"the file's folder cannot be synced"));
  }
  return made;
}

}  // namespace vrk::rwf
