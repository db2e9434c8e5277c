/*
 * Turns a document's path into its bytes, refusing whatever is not a regular file or exceeds
 * `kMaxDocumentBytes`. `ReadDocumentFile` checks the path first, opens it, then measures the open
 * file again and reads until the system reports the end. The two text helpers are shared with the
 * code that replaces documents: one converts a path for system calls, the other adds the system's
 * reason to a cause.
 */
#include "vrk/plugins/orv/DocumentFile.hpp"

#include <algorithm>
#include <string>

#include "platform/File.hpp"
#include "platform/SystemError.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/plugins/orv/FileDescriptor.hpp"

namespace vrk::orvdoc {
namespace {

using hv::orv::Status;

/// `what`, with the system's reason for the last failure.
std::u16string SystemCause(std::u16string_view what) {
  return WithSystemReason(std::u16string(what), hv::platform::LastErrno());
}

}  // namespace

std::string PlatformPath(std::u16string_view path) {
  const hv::tfx::StringBase<char> narrow = hv::tfx::osdep::NarrowPath(path);
  return std::string(narrow.c_str(), narrow.length());
}

// The error number is passed in, so that a caller can save it before its cleanup makes further
// system calls.
std::u16string WithSystemReason(std::u16string cause, int error) {
  const std::string reason = hv::platform::ErrnoText(error);
  if (!reason.empty()) {
    cause += u": ";
    cause += hv::tfx::String(reason.c_str()).view();
  }
  return cause;
}

DocumentBytes ReadDocumentFile(std::u16string_view path) {
  const std::string host = PlatformPath(path);
  // Only a regular file is opened: a pipe or a device could block or never end.
  const hv::platform::FileStamp found = hv::platform::StampOf(host);
  if (!found.exists) ThrowStoreError(Status::FileNotFound, path, u"the file does not exist");
  if (!found.regular) ThrowStoreError(Status::FileError, path, u"this is no regular file");
  const FileDescriptor file(hv::platform::OpenFile(host, {}));
  if (file.get() < 0) {
    ThrowStoreError(Status::FileError, path, SystemCause(u"the file cannot be opened"));
  }
  DocumentBytes document;
  // Taken from the descriptor, not from the path: the stamp then belongs to the file being read,
  // even if the path has come to name another since the first check.
  document.stamp = hv::platform::StampOf(file.get());
  if (!document.stamp.regular) ThrowStoreError(Status::FileError, path, u"this is no regular file");
  if (document.stamp.size > kMaxDocumentBytes) {
    ThrowStoreError(Status::FileError, path, u"the document is larger than 1 GiB");
  }
  document.bytes.resize(static_cast<std::size_t>(document.stamp.size));
  std::size_t filled = 0;
  for (;;) {
    // A full buffer does not prove the end; only a read of 0 bytes does. A file of 100 bytes fills
    // its buffer, which grows to 65636; the next read gives 0, and the last resize cuts it back to
    // 100.
    if (filled == document.bytes.size()) {
      // The file may have grown since it was measured; read on to its end, within the limit.
      if (static_cast<int64_t>(filled) >= kMaxDocumentBytes) {
        ThrowStoreError(Status::FileError, path, u"the document is larger than 1 GiB");
      }
      document.bytes.resize(filled + 65536);
    }
    const auto room = static_cast<uint32_t>(
        std::min<std::size_t>(document.bytes.size() - filled, uint32_t{1} << 30));
    const int64_t read = hv::platform::ReadFile(file.get(), document.bytes.data() + filled, room);
    if (read < 0) ThrowStoreError(Status::FileError, path, SystemCause(u"the file cannot be read"));
    if (read == 0) break;
    filled += static_cast<std::size_t>(read);
  }
  document.bytes.resize(filled);
  return document;
}

}  // namespace vrk::orvdoc
