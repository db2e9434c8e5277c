#include "platform/FileSystem.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/CodePage.hpp"
#include "platform/HostPath.hpp"
#include "platform/NameCaseFold.hpp"
#include "platform/PathForm.hpp"
#include "platform/Wildcard.hpp"

// errno of a failed call survives the destruction of the host path texts: free leaves it alone.
namespace hv::platform {
namespace {

constexpr mode_t kFolder = 0777;  // narrowed by the umask

// lstat and unlink resolve a link that is followed by a slash, so those go first.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A name of a case-blind drive as the wildcard matches it: UTF-16 with its case folded.
std::u16string FoldedName(std::string_view name) {
  std::u16string units(name.size(), u'\0');  // never more units than UTF-8 has bytes
  const Converted converted = DecodeText(Charset::Utf8, name, units.data(), units.size());
  units.resize(converted.ok ? converted.length : 0);
  return FoldNameCase(units);
}

}  // namespace

EntryKind KindOf(std::string_view path) {
  struct stat status {};
  if (stat(HostPath(path).c_str(), &status) != 0)
    return IsDriveRoot(path) ? EntryKind::Directory : EntryKind::Missing;
  return S_ISDIR(status.st_mode) ? EntryKind::Directory : EntryKind::File;
}

bool IsSymbolicLink(std::string_view path) {
  struct stat status {};
  return lstat(WithoutTrailingSlashes(HostPath(path)).c_str(), &status) == 0 &&
         S_ISLNK(status.st_mode);
}

bool IsSameFile(std::string_view a, std::string_view b) {
  struct stat first {};
  struct stat second {};
  return stat(HostPath(a).c_str(), &first) == 0 && stat(HostPath(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool MakeDirectory(std::string_view path) {
  return mkdir(HostPath(path, Access::Write).c_str(), kFolder) == 0;
}

bool RemoveDirectory(std::string_view path) { return rmdir(HostPath(path).c_str()) == 0; }

bool RemoveFile(std::string_view path) {
  return unlink(WithoutTrailingSlashes(HostPath(path)).c_str()) == 0;
}

bool Rename(std::string_view from, std::string_view to) {
  const std::string source = HostPath(from);
  return rename(source.c_str(), HostPath(to, Access::Write).c_str()) == 0;
}

bool RenameNoReplace(std::string_view from, std::string_view to) {
  const std::string source = HostPath(from);
  const std::string destination = HostPath(to, Access::Write);
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link never replaces either; then the old name goes.
  if (link(source.c_str(), destination.c_str()) != 0) return false;
  if (unlink(source.c_str()) == 0) return true;
  const int error = errno;
  unlink(destination.c_str());
  errno = error;
  return false;
}

std::string CurrentDirectory() {
  std::string buffer(256, '\0');
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

bool SetCurrentDirectory(std::string_view path) { return chdir(HostPath(path).c_str()) == 0; }

std::vector<std::string> ListDirectory(std::string_view directory, std::string_view pattern) {
  const std::string host = HostPath(directory.empty() ? std::string_view(".") : directory);
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(host.c_str()), closedir);
  if (!listing) return {};
  const PathForm form = FormOf(directory);
  const bool ignoreCase = form == PathForm::Drive || form == PathForm::Unc;
  const std::u16string folded = ignoreCase ? FoldedName(pattern) : std::u16string();
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (ignoreCase ? MatchesWildcard(folded, FoldedName(name)) : MatchesWildcard(pattern, name))
      names.emplace_back(name);
  }
  return names;
}

}  // namespace hv::platform
