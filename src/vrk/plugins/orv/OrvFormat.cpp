/*
 * Opens, creates, exports, moves and lists stores kept as documents. TargetOf first turns a
 * request's parameter text into a path and flags, and the flavour decides what an absent path or
 * file means. Open fills the structure from a document or from a model alone; Create only prepares
 * the state and writes nothing. Both hand an OrvFileState to a new OrvStoreFile, with the stamp of
 * the file as it was found. Export writes a structure straight to its target without making a
 * store.
 */
#include "vrk/plugins/orv/OrvFormat.hpp"

#include <utility>

#include "platform/FileSystem.hpp"
#include "platform/HostPath.hpp"
#include "platform/SystemError.hpp"
#include "util/ToIntMsgDa.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"
#include "vrk/plugins/orv/DocumentReader.hpp"
#include "vrk/plugins/orv/DocumentWriter.hpp"
#include "vrk/plugins/orv/FileReplacement.hpp"
#include "vrk/plugins/orv/OrvStoreFile.hpp"
#include "vrk/plugins/orv/StoreParameters.hpp"

namespace vrk::orvdoc {
namespace {

using hv::orv::Status;
namespace platform = hv::platform;

/// The code of the file interface's failures, which the library reports as -4200.
constexpr uint32_t kFileFailure = 4200;

[[noreturn]] void FailFileOperation(std::u16string_view path, std::u16string_view cause) {
  std::u16string text(path);
  text += u": ";
  text += cause;
  throw DataCache::ToIntMsgDa(kFileFailure, hv::tfx::String(std::u16string_view(text)));
}

std::u16string UserFolderFile(std::u16string_view name) {
  const std::string folder = platform::UserFolder();
  std::u16string path(hv::tfx::String(folder.c_str()).view());
  path += u'/';
  path += name;
  return path;
}

}  // namespace

OrvFormat::OrvFormat(OrvFlavour flavour, std::u16string configurationFile)
    : flavour_(flavour), configurationFile_(std::move(configurationFile)) {}

OrvFormat::Target OrvFormat::TargetOf(const StoreRequest& request) const {
  StoreParameters parameters = ReadStoreParameters(request.parameter);
  Target target{std::move(parameters.file), parameters.readOnly, false,
                std::move(parameters.schema)};
  // Other flavours keep the empty path: Open and Export refuse it, while Create accepts a store
  // without a file.
  if (target.path.empty() && flavour_ == OrvFlavour::Configuration) {
    target.path = UserFolderFile(configurationFile_);
    target.inUserFolder = true;
  }
  return target;
}

std::unique_ptr<StoreFile> OrvFormat::Open(const StoreRequest& request, OpenMode mode,
                                           ToStructureDa& structure) {
  const Target target = TargetOf(request);
  if (target.path.empty()) {
    ThrowStoreError(Status::FileNotFound, request.type, u"the parameter text names no file");
  }
  OrvFileState state;
  state.path = target.path;
  // The read-only wish counts only for a plain open, not for the other modes.
  state.readOnly = mode == OpenMode::Open && target.readOnly;
  state.inUserFolder = target.inUserFolder;
  if (flavour_ == OrvFlavour::Navigator) {
    // Without a schema the path names the model file itself. Clearing it keeps the store from
    // taking that file for its own document.
    if (target.schema.empty()) {
      // The schema alone: an empty store of its model, which has no document of its own.
      ReadModel(target.path, structure);
      state.path.clear();
      return std::make_unique<OrvStoreFile>(std::move(state));
    }
    state.schemaFiles.push_back(target.schema);
  }
  // A configuration that isn't there yet is no error: the store starts with its model and is
  // marked as unwritten.
  if (flavour_ == OrvFlavour::Configuration &&
      platform::KindOf(PlatformPath(target.path)) == platform::EntryKind::Missing) {
    ReadModel(kConfigurationModelUri, structure);
    state.unwritten = true;
    return std::make_unique<OrvStoreFile>(std::move(state));
  }
  DocumentBytes read = ReadDocumentFile(target.path);
  // The stamp comes from the same read as the bytes, so it describes exactly the content that is
  // loaded.
  state.stamp = read.stamp;
  // The document takes over the bytes and views them, so it has to live until the reading below is
  // done.
  const ModelDocument document = FileDocument(target.path, std::move(read.bytes));
  const DataCache::InstanceKind kind = mode == OpenMode::ImportWhole
                                           ? DataCache::InstanceKind::Loaded
                                           : DataCache::InstanceKind::FromFile;
  ReadStoreDocument(document, {kind, state.schemaFiles}, structure);
  return std::make_unique<OrvStoreFile>(std::move(state));
}

std::unique_ptr<StoreFile> OrvFormat::Create(const StoreRequest& request,
                                             ToStructureDa& structure) {
  (void)structure;
  const Target target = TargetOf(request);
  OrvFileState state;
  state.path = target.path;
  state.readOnly = target.readOnly;
  state.inUserFolder = target.inUserFolder;
  state.unwritten = true;
  if (!target.schema.empty()) state.schemaFiles.push_back(target.schema);
  // The path may already hold a file; its stamp records what was there when the store was created.
  if (!state.path.empty()) state.stamp = platform::StampOf(PlatformPath(state.path));
  return std::make_unique<OrvStoreFile>(std::move(state));
}

void OrvFormat::Export(ToStructureDa& source, const StoreRequest& target) {
  const Target where = TargetOf(target);
  if (where.path.empty()) {
    ThrowStoreError(Status::FileNotFound, target.type, u"the parameter text names no file");
  }
  // Only the default location is created on demand; a folder named by the parameter is left to the
  // caller.
  if (where.inUserFolder && !platform::MakeUserFolder()) {
    ThrowStoreError(Status::FileError, where.path, u"the user folder cannot be made");
  }
  ReplaceDocument(where.path, std::nullopt,
                  [&](const TextSink& sink) { WriteStoreDocument(source, sink); });
}

void OrvFormat::Move(std::u16string_view source, std::u16string_view destination) {
  const std::string from = PlatformPath(source);
  const std::string to = PlatformPath(destination);
  if (platform::KindOf(from) != platform::EntryKind::File) {
    FailFileOperation(source, u"there is no such file to move");
  }
  // The link is tested separately so that one whose target is gone still counts as something in
  // the way.
  if (platform::KindOf(to) != platform::EntryKind::Missing || platform::IsSymbolicLink(to)) {
    FailFileOperation(destination, u"something is there already, which a move never replaces");
  }
  // The checks above give clear messages, but a file may appear after them, so the rename itself
  // must also refuse to replace.
  if (!platform::RenameNoReplace(from, to)) {
    // The error number is fetched at once, before another call can overwrite it.
    const std::string reason = platform::ErrnoText(platform::LastErrno());
    FailFileOperation(source, u"the file cannot be moved: " +
                                  std::u16string(hv::tfx::String(reason.c_str()).view()));
  }
}

void OrvFormat::ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) {
  // The path is taken as one file, not a pattern; a folder or a missing path adds nothing.
  if (platform::KindOf(PlatformPath(path)) == platform::EntryKind::File) {
    names.push_back(hv::tfx::String(path));
  }
}

}  // namespace vrk::orvdoc
