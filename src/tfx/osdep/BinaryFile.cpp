/*
 * Wraps one platform file descriptor in an object that opens, reads, writes, syncs, resizes and
 * closes it. Open turns the mode bits into platform options and stores the descriptor, which the
 * other operations test through IsOpen before they use it. On a closed file the transfers answer
 * -1, and Commit and SetSize do nothing. A failed open, sync or resize throws PosixError built
 * from errno.
 */
#include "tfx/osdep/BinaryFile.hpp"

#include <cerrno>

#include "platform/File.hpp"
#include "tfx/NumericCast.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/OSException.hpp"

namespace hv::tfx::osdep {
namespace {

platform::FileOpenMode OpenMode(uint32_t mode) {
  using enum BinaryFile::Mode;
  platform::FileOpenMode open;
  const bool reads = (mode & ReadMode) != 0;
  const bool writes = (mode & WriteMode) != 0;
  // ReadMode | WriteMode (3) asks for the same access as ReadWriteMode (4). With none of the three
  // bits set, access keeps the default of FileOpenMode.
  if ((mode & ReadWriteMode) != 0 || (reads && writes)) {
    open.access = platform::FileAccess::ReadWrite;
  } else if (writes) {
    open.access = platform::FileAccess::Write;
  }
  open.create = (mode & CreateMode) != 0;
  open.truncate = (mode & TruncateMode) != 0;
  return open;
}

}  // namespace

BinaryFile::BinaryFile(const String& path, uint32_t mode) { Open(path, mode); }

void BinaryFile::Open(const String& path, uint32_t mode) {
  if (IsOpen()) exception::WithLocation(PosixError("The file is open already", EBUSY));
  descriptor_ = platform::OpenFile(NarrowPath(path), OpenMode(mode));
  if (!IsOpen()) exception::WithLocation(PosixError());
}

int64_t BinaryFile::Read(void* buffer, std::size_t count) {
  // Narrowed before the open test, so an oversized count throws even when the file is closed.
  const uint32_t bytes = NumericCast<uint32_t>(count);
  return IsOpen() ? platform::ReadFile(descriptor_, buffer, bytes) : -1;
}

int64_t BinaryFile::Write(const void* buffer, std::size_t count) {
  const uint32_t bytes = NumericCast<uint32_t>(count);
  return IsOpen() ? platform::WriteFile(descriptor_, buffer, bytes) : -1;
}

void BinaryFile::Commit() {
  if (IsOpen() && !platform::SyncFile(descriptor_)) exception::WithLocation(PosixError());
}

void BinaryFile::SetSize(int32_t size) {
  if (IsOpen() && !platform::ResizeFile(descriptor_, size)) exception::WithLocation(PosixError());
}

void BinaryFile::Close() noexcept {
  if (!IsOpen()) return;
  platform::CloseFile(descriptor_);
  // Makes a second Close, such as the destructor's, do nothing, and lets Open be called again.
  descriptor_ = kClosed;
}

}  // namespace hv::tfx::osdep
