/*
 * Serves requests on store files: opening and creating go to `RwfFile` and an export to
 * `WriteNewFile`, while moving and listing act on the paths directly. A store file may have a
 * journal beside it, and the move and the listing treat the two as a pair. Registration makes one
 * format object for each of the two store types, which differ only in `kind_`.
 */
#include "vrk/plugins/rwf/RwfFormat.hpp"

#include <memory>
#include <string>

#include "platform/FileSystem.hpp"
#include "util/ToIntMsgDa.hpp"
#include "vrk/BuiltInFormats.hpp"
#include "vrk/plugins/rwf/FilePaths.hpp"
#include "vrk/plugins/rwf/NewFile.hpp"
#include "vrk/plugins/rwf/Parameter.hpp"
#include "vrk/plugins/rwf/RwfFile.hpp"

namespace vrk::rwf {
namespace {

using hv::platform::EntryKind;

/// The code of a failed move, which the file control reports as -4200 with the text.
constexpr uint32_t kFileControlFailure = 4200;

[[noreturn]] void FailFileControl(const FilePaths& file, std::u16string_view cause) {
  const std::u16string text = file.path + u": " + std::u16string(cause);
  throw DataCache::ToIntMsgDa(kFileControlFailure, hv::tfx::String(text.c_str()));
}

}  // namespace

std::unique_ptr<StoreFile> RwfFormat::Open(const StoreRequest& request, OpenMode mode,
                                           ToStructureDa& structure) {
  const StoreParameter parameter = ReadParameter(request.parameter);
  const FilePaths file(RequireFileName(parameter));
  return RwfFile::Open(file, kind_, parameter.readOnly, mode, structure);
}

std::unique_ptr<StoreFile> RwfFormat::Create(const StoreRequest& request,
                                             ToStructureDa& /*structure*/) {
  return RwfFile::Create(FilePaths(RequireFileName(request.parameter)), kind_);
}

void RwfFormat::Export(ToStructureDa& source, const StoreRequest& target) {
  WriteNewFile(FilePaths(RequireFileName(target.parameter)), kind_, source);
}

void RwfFormat::Move(std::u16string_view source, std::u16string_view destination) {
  const FilePaths from(source);
  const FilePaths to(destination);
  // These checks give a refusal its exact cause. `RenameNoReplace` below still refuses a
  // destination that appears after them.
  if (from.Kind() != EntryKind::File) FailFileControl(from, u"there is no store file to move");
  if (to.Kind() != EntryKind::Missing) FailFileControl(to, u"the destination exists already");
  // A journal beside the destination would be taken for the moved file's.
  if (hv::platform::KindOf(to.Journal()) != EntryKind::Missing) {
    FailFileControl(to, u"another file's journal lies at the destination");
  }
  if (!hv::platform::RenameNoReplace(from.library, to.library)) {
    FailFileControl(from, SystemCause(u"the file cannot be moved"));
  }
  // A journal left by a crash belongs to the file: without it the file would stay half
  // committed.
  if (hv::platform::KindOf(from.Journal()) != EntryKind::Missing &&
      !hv::platform::Rename(from.Journal(), to.Journal())) {
    // The cause is built before the rename back, because that further system call may change the
    // error it reports.
    const std::u16string cause = SystemCause(u"the file's journal cannot be moved");
    // Tries to undo the first rename, so that the store file and its journal lie under one name
    // again.
    hv::platform::Rename(to.library, from.library);
    FailFileControl(from, cause);
  }
  // The destination's folder gained names and the source's lost them, so both are synced.
  SyncFolderOf(to);
  SyncFolderOf(from);
}

void RwfFormat::ListFiles(std::u16string_view path, std::vector<hv::tfx::String>& names) {
  const FilePaths file(path);
  if (file.Kind() == EntryKind::File) names.emplace_back(file.path.c_str());
  // The journal is looked for on its own, so it is listed even when the store file is missing;
  // with neither there, `names` stays as it was.
  if (hv::platform::KindOf(file.Journal()) == EntryKind::File) {
    names.emplace_back((file.path + u"-journal").c_str());
  }
}

}  // namespace vrk::rwf

namespace vrk {

void RegisterRwfFormat() {
  for (const rwf::StoreKind kind : {rwf::StoreKind::Rwf, rwf::StoreKind::Rwfs}) {
    RegisterStoreType(
        {std::u16string(rwf::TypeName(kind)), {}, {}, std::make_shared<rwf::RwfFormat>(kind)});
  }
}

}  // namespace vrk
