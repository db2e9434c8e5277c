#pragma once

#include <string>
#include <string_view>
#include <vector>

// The file system, for paths of the library in UTF-8 (see `HostPath`). A function that answers
// false leaves the cause in errno, for the caller to report.
namespace hv::platform {

enum class EntryKind { Missing, File, Directory };

/// What the path names, through symbolic links. A path that cannot be examined is `Missing`; the
/// root of a drive is a directory even before it is made.
EntryKind KindOf(std::string_view path);

/// Whether the path itself is a symbolic link, whatever it points to (or whether it points).
bool IsSymbolicLink(std::string_view path);

/// Whether two existing paths name one file, however each is written.
bool IsSameFile(std::string_view a, std::string_view b);

bool MakeDirectory(std::string_view path);
bool RemoveDirectory(std::string_view path);
/// Removes a file, or a symbolic link without touching what it points to.
bool RemoveFile(std::string_view path);
/// Moves a file or directory, replacing a file at the destination.
bool Rename(std::string_view from, std::string_view to);
/// Moves a file, failing with EEXIST when anything is at the destination: the test and the move
/// are one step, so no file that appears meanwhile is replaced.
bool RenameNoReplace(std::string_view from, std::string_view to);

/// The current directory, as an absolute host path; empty when it cannot be told.
std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

/// The names of the entries of `directory` that match `pattern` ('*' and '?', see
/// `MatchesWildcard`), "." and ".." among them, in the order the system gives them. Names on a
/// drive or UNC path match ignoring case. A directory that cannot be read has no entries.
std::vector<std::string> ListDirectory(std::string_view directory, std::string_view pattern);

}  // namespace hv::platform
