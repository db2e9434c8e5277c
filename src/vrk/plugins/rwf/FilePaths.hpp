#pragma once

// A store file's path in the forms its users need, and the file-system steps that making or
// moving a store file takes.

#include <string>
#include <string_view>

#include "platform/FileStamp.hpp"
#include "platform/FileSystem.hpp"

namespace vrk::rwf {

struct FilePaths {
  /// As the client wrote it: for messages.
  std::u16string path;
  /// In UTF-8, for the platform's file functions.
  std::string library;

  explicit FilePaths(std::u16string_view path);

  /// Where the system finds the file, for SQLite.
  std::string Host(bool forWriting) const;
  /// The journal that SQLite keeps beside the file while a commit runs, or after a crash.
  std::string Journal() const { return library + "-journal"; }
  hv::platform::EntryKind Kind() const { return hv::platform::KindOf(library); }
  hv::platform::FileStamp Stamp() const { return hv::platform::StampOf(library); }
};

/// Whether two stamps name one file, whatever was written to it.
inline bool SameFile(const hv::platform::FileStamp& a, const hv::platform::FileStamp& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

/// A new name beside the file for writing it whole: its name, then ".", a random part, ".tmp".
std::string TemporaryBeside(const FilePaths& file);

/// Makes the folder's entries durable (after a rename into it); false when the system refuses.
bool SyncFolderOf(const FilePaths& file);

/// The system's reason for the last failure after `what`, for a user text.
std::u16string SystemCause(std::u16string_view what);

}  // namespace vrk::rwf
