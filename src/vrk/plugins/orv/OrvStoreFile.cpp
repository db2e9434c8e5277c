/*
 * Keeps one store in step with its document on disk. A commit hands the whole structure to the
 * document writer, and a refresh reads the changed file into a second structure and carries its
 * contents over. Both compare against the stamp in `state_`, which stands for the file contents
 * this store last agreed with, and both move it on only once their work has succeeded.
 */
#include "vrk/plugins/orv/OrvStoreFile.hpp"

#include <utility>

#include "platform/FileSystem.hpp"
#include "platform/HostPath.hpp"
#include "platform/Writability.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StructurePtr.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"
#include "vrk/plugins/orv/FileReplacement.hpp"
#include "vrk/plugins/orv/TakeUp.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

using hv::orv::Status;
namespace platform = hv::platform;

std::string FolderOf(std::u16string_view path) {
  return PlatformPath(hv::tfx::osdep::path::Parent(hv::tfx::String(path)).view());
}

}  // namespace

hv::tfx::String OrvStoreFile::FilePath() const {
  return hv::tfx::String(std::u16string_view(state_.path));
}

bool OrvStoreFile::CanWrite() const {
  if (state_.path.empty()) return false;
  const std::string folder = FolderOf(state_.path);
  // Without a folder, only a store in the user folder can be written, as its commit makes that
  // folder first.
  if (platform::KindOf(folder) != platform::EntryKind::Directory) return state_.inUserFolder;
  const std::string file = PlatformPath(state_.path);
  // A file still to be made needs only a writable folder; an existing one must be writable too.
  return platform::MayWrite(folder) &&
         (platform::KindOf(file) == platform::EntryKind::Missing || platform::MayWrite(file));
}

void OrvStoreFile::Commit(ToStructureDa& structure) {
  if (state_.readOnly)
    ThrowStoreError(Status::StoreReadOnly, state_.path, u"the store is read-only");
  if (state_.path.empty()) return;
  if (!state_.unwritten && structure.GetModifiedInstances().empty()) return;
  if (state_.inUserFolder && !platform::MakeUserFolder()) {
    ThrowStoreError(Status::FileError, state_.path, u"the user folder cannot be made");
  }
  // When this throws, `stamp` and `unwritten` keep their old values, so the commit can be
  // repeated.
  state_.stamp = ReplaceDocument(state_.path, state_.stamp, [&](const TextSink& sink) {
    WriteStoreDocument(structure, sink);
  });
  state_.unwritten = false;
  for (ToInstDa* instance : structure.GetModifiedInstances()) {
    if (!instance->IsDeleted() && instance->GetKind() == DataCache::InstanceKind::New) {
      instance->SetKind(DataCache::InstanceKind::FromFile);
    }
  }
}

void OrvStoreFile::Refresh(ToStructureDa& structure) {
  if (state_.path.empty()) return;
  const platform::FileStamp now = platform::StampOf(PlatformPath(state_.path));
  if (now == state_.stamp) return;
  if (!now.exists)
    ThrowStoreError(Status::FileNotFound, state_.path, u"the file does not exist any more");
  DocumentBytes read = ReadDocumentFile(state_.path);
  // Read apart from the live store, so a document that fails to parse leaves `structure`
  // untouched.
  const StructurePtr fresh = MakeStructure(&structure);
  ReadStoreDocument(FileDocument(state_.path, std::move(read.bytes)),
                    {DataCache::InstanceKind::FromFile, state_.schemaFiles}, *fresh);
  // `TakeUp` matches attributes by index, which holds only between equal models.
  if (ModelText(*fresh) != ModelText(structure)) {
    ThrowStoreError(Status::FileError, state_.path,
                    u"the file's newer version has another model; open the store anew");
  }
  try {
    TakeUp(structure, *fresh);
  } catch (const DocumentError& error) {
    ThrowStoreError(Status::FileError, state_.path, error.cause);
  }
  // The stamp that came with the bytes, not `now`: the file may have changed between the two
  // calls.
  state_.stamp = read.stamp;
  state_.unwritten = false;
}

}  // namespace vrk::orvdoc
