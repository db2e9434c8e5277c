#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"

// The rules of the library's file-system paths, and the whole-file and whole-directory operations
// built on them.
//
// A drive path (`C:\a`, `AB:\a`) and a UNC path (`\\server\a`) are absolute, and in them only the
// backslash separates: a slash is an ordinary character. A path that starts with a slash is
// absolute too, and in it both the slash and the backslash separate. Every other path is relative,
// a bare drive (`C:`), a drive-relative path (`C:x`) and a path with one leading backslash among
// them. The text operations never touch the file system, except for the current directory.
namespace hv::tfx::osdep::path {

// Tests. Only `FileExists` demands an absolute path; the others just answer.
bool IsAbsolute(std::u16string_view path);
bool IsAbsolute(std::string_view path);
bool IsDirectory(std::u16string_view path);
bool IsDirectory(std::string_view path);
bool IsAbsoluteDirectory(std::u16string_view path);
/// Whether a file (not a directory) is there; `InvalidArgument` for a relative path.
bool FileExists(const String& path);
/// A directory that is made may not end with this character.
constexpr bool IsDotEnd(char16_t c) { return c == u'.'; }

/// `relative` below `base`, with one separator between them; `relative` itself when it is absolute
/// or `base` is empty.
String Combine(const String& base, const String& relative);
StringBase<char> Combine(const StringBase<char>& base, const StringBase<char>& relative);
/// The current directory for ".", else `Combine` (current directory, path).
String MakeAbsolute(const String& path);
/// The current directory; empty when the system cannot tell it.
String GetCurrentDirectory();
/// Changes the current directory and answers the one before; `WinError` when it cannot.
String SetCurrentDirectory(const String& path);
/// The last component; empty for a bare drive and for a path that ends with a separator.
String FileName(const String& path);
/// The path without its last component and the separators before it; a root stays itself, a
/// relative name without a separator gives the empty text.
String Parent(const String& path);
/// Appends a separator unless the path ends with one; `InvalidArgument` for the empty path.
void AppendSeparator(String& path);
/// An absolute path with "." and ".." resolved; empty for a relative path, for one that climbs
/// above its root and for one with a "..." component. A trailing separator stays as it was.
String Normalize(const String& path);

// File and directory operations. Each throws at the first failure and undoes nothing: a
// relative path where an absolute one is needed is `InvalidArgument`, a failed system call
// `WinError` (or `PosixError` for an open).
void DeleteFile(const String& path);
/// Replaces a file at the destination.
void MoveFile(const String& source, const String& destination);
/// `FileAlreadyExists` when the destination is a file and `overwrite` is false;
/// `InvalidArgument` when both paths name one file, which is left as it is.
void CopyFile(const String& source, const String& destination, bool overwrite);
/// `ObjectAlreadyExists` when something is there, `AccessDenied` for any other failure.
void MakeDirectory(const String& path);
/// Makes every missing directory up to the last separator: what follows it is not made.
void MakeDirectoryRecursive(const String& path);
/// Removes an empty directory: `NonexistentException` when there is none, `AccessDenied` when it
/// cannot be removed.
void RemoveDirectory(const String& path);
/// Removes a directory with all it holds. A symbolic link is removed itself, never followed.
void RemoveDirectoryRecursive(const String& path);
/// Copies the files and directories of `source` into `destination`, made when missing, replacing
/// files of the same names.
void CopyDirectoryRecursive(const String& source, const String& destination);

}  // namespace hv::tfx::osdep::path
