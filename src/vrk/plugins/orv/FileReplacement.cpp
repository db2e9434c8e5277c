/*
 * Replaces a document by writing a temporary file beside it and renaming that over the old one, so
 * that a failure while writing leaves the old file as it was. The folder is locked first, then the
 * file is compared with the stamp the caller expects, and only then is anything written. The text
 * comes from the caller's `produce`, which is handed a sink that writes UTF-16 in little-endian
 * order. Each failure after the temporary file is made removes it again before the error goes on.
 */
#include "vrk/plugins/orv/FileReplacement.hpp"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileLock.hpp"
#include "platform/FileSystem.hpp"
#include "platform/ReplacementAccess.hpp"
#include "platform/SystemError.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"
#include "vrk/plugins/orv/FileDescriptor.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

using hv::orv::Status;
namespace platform = hv::platform;

constexpr std::u16string_view kTemporarySuffix = u".tmp";
constexpr char16_t kByteOrderMark = 0xFEFF;

// Carries the error number out of the sink, taken at the failed call, before closing and removing
// the temporary file can change it.
struct WriteFailure {
  int error;
};

/// `error` 0: the cause alone, without a system reason.
[[noreturn]] void Fail(std::u16string_view path, std::u16string cause, int error = 0) {
  ThrowStoreError(Status::FileError, path,
                  error != 0 ? WithSystemReason(std::move(cause), error) : cause);
}

/// Writes UTF-16 units as little-endian bytes.
void WriteUnits(int descriptor, std::u16string_view text) {
  std::vector<char16_t> swapped;
  const char16_t* units = text.data();
  // On a big-endian machine the bytes are swapped in a copy: 0xFEFF becomes 0xFFFE and is stored
  // as FF FE, the same bytes a little-endian machine writes without a copy.
  if constexpr (std::endian::native != std::endian::little) {
    swapped.assign(text.begin(), text.end());
    for (char16_t& unit : swapped) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
    units = swapped.data();
  }
  const auto* bytes = reinterpret_cast<const char*>(units);
  std::size_t left = text.size() * sizeof(char16_t);
  while (left > 0) {
    const auto piece = static_cast<uint32_t>(std::min<std::size_t>(left, uint32_t{1} << 30));
    // A short write counts as a failure too; it is not continued.
    if (platform::WriteFile(descriptor, bytes, piece) != static_cast<int64_t>(piece)) {
      throw WriteFailure{platform::LastErrno()};
    }
    bytes += piece;
    left -= piece;
  }
}

}  // namespace

platform::FileStamp ReplaceDocument(std::u16string_view path,
                                    const std::optional<platform::FileStamp>& expected,
                                    const std::function<void(const TextSink&)>& produce) {
  const hv::tfx::String folder = hv::tfx::osdep::path::Parent(hv::tfx::String(path));
  const std::string hostFolder = PlatformPath(folder.view());
  if (platform::KindOf(hostFolder) != platform::EntryKind::Directory) {
    Fail(path, u"the folder of the file does not exist");
  }
  // Held open to the end of the function: its descriptor carries the lock, and is needed again to
  // flush the folder after the rename.
  const FileDescriptor folderHandle(platform::OpenFile(hostFolder, {}));
  if (folderHandle.get() < 0)
    Fail(path, u"the folder of the file cannot be opened", platform::LastErrno());
  if (!platform::LockExclusive(folderHandle.get())) {
    Fail(path, u"the folder of the file cannot be locked", platform::LastErrno());
  }
  const std::string host = PlatformPath(path);
  // Compared under the lock, so that no other writer that takes the lock can slip in between this
  // check and the rename. Without `expected` the file is replaced whatever its state; a stamp that
  // says the file does not exist demands that there still be none.
  if (expected && platform::StampOf(host) != *expected) {
    ThrowCommitConflict(
        path, expected->exists
                  ? u"another store or process has changed the file since this store read it; "
                    u"nothing was written"
                  : u"another store or process has made the file since this store was made; "
                    u"nothing was written");
  }
  const std::string temporary =
      PlatformPath(std::u16string(path) + std::u16string(kTemporarySuffix));
  // Made anew, never opened through whatever has the name: in a folder that others may write, a
  // symbolic link planted there would have the document written into another file. What a
  // crashed commit left there is ours to remove, under the folder's lock.
  platform::RemoveFile(temporary);
  FileDescriptor file(
      platform::OpenFile(temporary, {platform::FileAccess::Write, true, true, true}));
  if (file.get() < 0)
    Fail(path, u"a temporary file beside it cannot be made", platform::LastErrno());
  // Before the text, so that flushing the file makes its access durable too.
  if (!platform::GiveAccessOf(host, file.get())) {
    const int error = platform::LastErrno();
    file.Close();
    platform::RemoveFile(temporary);
    Fail(path, u"the new file cannot be given the access of the file it replaces", error);
  }
  try {
    // The byte order mark goes first, so that a reader can tell the byte order of the units that
    // follow.
    WriteUnits(file.get(), std::u16string_view(&kByteOrderMark, 1));
    produce([&](std::u16string_view text) { WriteUnits(file.get(), text); });
    // Flushed before the rename, or a crash could leave the document's name on a file whose text
    // never reached the disk.
    if (!platform::SyncFile(file.get())) throw WriteFailure{platform::LastErrno()};
  } catch (const WriteFailure& failure) {
    file.Close();
    platform::RemoveFile(temporary);
    Fail(path, u"the file cannot be written", failure.error);
  } catch (const DocumentError& refusal) {
    file.Close();
    platform::RemoveFile(temporary);
    Fail(path, refusal.cause);
  } catch (...) {
    file.Close();
    platform::RemoveFile(temporary);
    throw;
  }
  // Closed before the rename, since Windows can refuse to rename a file that is still open.
  file.Close();
  if (!platform::Rename(temporary, host)) {
    const int error = platform::LastErrno();
    platform::RemoveFile(temporary);
    Fail(path, u"the file cannot be replaced", error);
  }
  // The rename itself is durable once the folder is.
  platform::SyncFile(folderHandle.get());
  // The stamp of the new file, which the caller can give as `expected` the next time.
  return platform::StampOf(host);
}

}  // namespace vrk::orvdoc
