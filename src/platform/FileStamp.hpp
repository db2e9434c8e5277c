#pragma once

#include <cstdint>
#include <string_view>

namespace hv::platform {

/// What tells one version of a file from another. A file replaced by a rename has another
/// device and inode; one written in place has another size or time of change. Times are in
/// nanoseconds.
struct FileStamp {
  bool exists = false;
  /// A regular file, not a folder, device, pipe or socket.
  bool regular = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified = 0;
  int64_t changed = 0;

  bool operator==(const FileStamp&) const = default;
};

/// The stamp of what the path names, through symbolic links; one that does not exist (or cannot
/// be examined) has `exists` false and every other field 0.
FileStamp StampOf(std::string_view path);
/// The stamp of an open file.
FileStamp StampOf(int descriptor);

}  // namespace hv::platform
