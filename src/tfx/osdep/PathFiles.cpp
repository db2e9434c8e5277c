/*
 * Tests, deletes, moves, copies and makes files and directories, singly or as whole trees. Paths
 * are narrowed for the platform calls, and a failed removal, rename or creation becomes an
 * exception. The recursive operations are built from the single ones: CopyDirectoryRecursive
 * prepares the destination and hands over to CopyTree, which descends with MakeDirectoryRecursive
 * and CopyFile, while RemoveDirectoryRecursive empties a directory before RemoveDirectory takes
 * it.
 */
#include <array>
#include <cerrno>
#include <cstddef>
#include <vector>

#include "platform/FileSystem.hpp"
#include "platform/PathForm.hpp"
#include "tfx/Exception.hpp"
#include "tfx/osdep/BinaryFile.hpp"
#include "tfx/osdep/DirectoryIterator.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/OSException.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::tfx::osdep::path {
namespace {

using exception::WithLocation;
using platform::IsSeparator;
using platform::PathForm;

// Bytes moved per read in CopyFile, whose buffer of this size lies on the stack.
constexpr std::size_t kCopyBlock = 64 * 1024;

void RequireAbsolute(std::u16string_view path) {
  if (!IsAbsolute(path)) WithLocation(exception::InvalidArgument());
}

// The listing can contain both names; following them would make the recursive walks loop or leave
// the tree.
bool IsListedSelfOrParent(const String& name) { return name == u"." || name == u".."; }

// Copies below `destination`, which exists; `top` is where the whole copy goes, which is never
// copied into itself when it lies inside the source.
void CopyTree(const String& source, const String& destination, const String& top) {
  // List returns a finished vector, so entries made during the loop do not join it.
  for (const String& entry : DirectoryIterator().List(Combine(source, u"*"))) {
    const String name = FileName(entry);
    if (IsListedSelfOrParent(name)) continue;
    String target = Combine(destination, name);
    if (IsDirectory(entry)) {
      // When `C:\a` is copied to `C:\a\b`, the entry `C:\a\b` is the destination itself;
      // descending into it would copy the copy.
      if (platform::IsSameFile(NarrowPath(entry), NarrowPath(top))) continue;
      // MakeDirectoryRecursive stops at the last separator, so without this one the directory
      // `name` would not be made.
      AppendSeparator(target);
      MakeDirectoryRecursive(target);
      CopyTree(entry, target, top);
    } else {
      CopyFile(entry, target, true);
    }
  }
}

}  // namespace

bool IsDirectory(std::u16string_view path) { return IsDirectory(NarrowPath(path)); }

bool IsDirectory(std::string_view path) {
  return platform::KindOf(path) == platform::EntryKind::Directory;
}

bool IsAbsoluteDirectory(std::u16string_view path) { return IsAbsolute(path) && IsDirectory(path); }

bool FileExists(const String& path) {
  RequireAbsolute(path);
  return platform::KindOf(NarrowPath(path)) == platform::EntryKind::File;
}

void DeleteFile(const String& path) {
  RequireAbsolute(path);
  if (!platform::RemoveFile(NarrowPath(path))) WithLocation(WinError());
}

void MoveFile(const String& source, const String& destination) {
  RequireAbsolute(source);
  RequireAbsolute(destination);
  if (!platform::Rename(NarrowPath(source), NarrowPath(destination))) WithLocation(WinError());
}

void CopyFile(const String& source, const String& destination, bool overwrite) {
  RequireAbsolute(source);
  RequireAbsolute(destination);
  if (!overwrite && FileExists(destination)) WithLocation(exception::FileAlreadyExists());
  // Opening the destination would empty the source before it is read.
  if (platform::IsSameFile(NarrowPath(source), NarrowPath(destination)))
    WithLocation(exception::InvalidArgument());

  BinaryFile from(source, BinaryFile::ReadMode);
  // Truncation comes only with overwrite. Without it, 10 bytes copied over a file of 100 would
  // leave the last 90 old bytes in place.
  BinaryFile to(destination, BinaryFile::ReadWriteMode | BinaryFile::CreateMode |
                                 (overwrite ? BinaryFile::TruncateMode : 0u));
  std::array<std::byte, kCopyBlock> block;
  int64_t count = 0;
  while ((count = from.Read(block.data(), block.size())) > 0) {
    // A write that moves fewer bytes than were read counts as a failure; the rest is not retried.
    if (to.Write(block.data(), static_cast<std::size_t>(count)) != count)
      WithLocation(exception::FileWriteFailed());
  }
  // The loop ends on 0 at the end of the file and on -1 after a failed read; only this test tells
  // them apart.
  if (count < 0) WithLocation(exception::FileReadFailed());
}

void MakeDirectory(const String& path) {
  if (platform::MakeDirectory(NarrowPath(path))) return;
  // The errno of the failed call selects the exception, so nothing that may change it should come
  // between.
  if (errno == EEXIST) WithLocation(exception::ObjectAlreadyExists());
  WithLocation(exception::AccessDenied(path));
}

void MakeDirectoryRecursive(const String& path) {
  RequireAbsolute(path);
  const std::u16string_view text = path.view();
  const PathForm form = platform::FormOf(text);
  std::size_t end = text.size();
  while (end > 0 && !IsSeparator(form, text[end - 1])) --end;
  const std::u16string_view directories = text.substr(0, end);  // the name after is no directory
  if (directories.empty()) WithLocation(exception::InvalidArgument());

  // The directories to make start after the drive, or after a UNC path's server name.
  std::size_t start = 0;
  // The server name is no directory that can be made, so the scan passes over it. In
  // `\\server\a\`, start moves from 2 to 8, the separator after the name, and the first prefix is
  // the whole `\\server\a\`.
  if (form == PathForm::Unc) {
    start = 2;
    while (start < directories.size() && !IsSeparator(form, directories[start])) ++start;
    if (start == directories.size()) WithLocation(exception::InvalidArgument());
  }
  while (!IsSeparator(form, directories[start])) ++start;

  // Each prefix ends with a separator; all of them are checked before any is made.
  std::vector<std::size_t> ends;
  // For `C:\a\b\c`, directories is `C:\a\b\` and start is 2, so the ends are 5 and 7: first
  // `C:\a\`, then `C:\a\b\`. Parents come before children, as making them requires.
  for (std::size_t i = start + 1; i < directories.size(); ++i) {
    if (!IsSeparator(form, directories[i])) continue;
    // Refuses a component that ends with a dot, which covers "." and ".." as well, so the path
    // must be normalized beforehand.
    if (IsDotEnd(directories[i - 1])) WithLocation(exception::InvalidArgument());
    ends.push_back(i + 1);
  }
  for (const std::size_t prefixEnd : ends) {
    const String prefix(directories.substr(0, prefixEnd));
    if (!IsDirectory(prefix)) MakeDirectory(prefix);
  }
}

void RemoveDirectory(const String& path) {
  if (!IsAbsoluteDirectory(path)) WithLocation(exception::NonexistentException());
  if (!platform::RemoveDirectory(NarrowPath(path))) WithLocation(exception::AccessDenied(path));
}

void RemoveDirectoryRecursive(const String& path) {
  if (!IsAbsoluteDirectory(path)) WithLocation(exception::NonexistentException());
  // A link goes, and what it points to stays: that may be anyone's data.
  if (platform::IsSymbolicLink(NarrowPath(path))) return DeleteFile(path);
  for (const String& entry : DirectoryIterator().List(Combine(path, u"*"))) {
    if (IsListedSelfOrParent(FileName(entry))) continue;
    // A link to a directory goes to DeleteFile, so the recursion does not enter its target.
    if (IsAbsoluteDirectory(entry) && !platform::IsSymbolicLink(NarrowPath(entry))) {
      RemoveDirectoryRecursive(entry);
    } else {
      DeleteFile(entry);
    }
  }
  // The directory must be empty by now. One that could not be listed gave no entries, so if it
  // still holds something, this call throws AccessDenied.
  RemoveDirectory(path);
}

void CopyDirectoryRecursive(const String& source, const String& destination) {
  RequireAbsolute(source);
  RequireAbsolute(destination);
  if (!IsDirectory(source)) WithLocation(exception::NonexistentException());
  // A destination without its final separator is made whole, not only up to its parent.
  String top = destination;
  AppendSeparator(top);
  if (!IsDirectory(top)) MakeDirectoryRecursive(top);
  // The first argument pair changes with each level of the recursion, while the last stays the
  // root of the copy. It exists by now, which IsSameFile needs to recognize it among the entries.
  CopyTree(source, top, top);
}

}  // namespace hv::tfx::osdep::path
