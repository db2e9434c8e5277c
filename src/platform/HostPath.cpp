#include "platform/HostPath.hpp"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Collation.hpp"
#include "platform/PathForm.hpp"

namespace hv::platform {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kFolder = 0777;  // narrowed by the umask

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string UserHome() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return found->pw_dir;
  return ".";  // no home at all: the current directory is the least surprising place
}

// A drive or UNC path split into the names below the user folder's `drives`, "." and ".."
// resolved. The first `rootNames` names are the drive (or `unc` and the host), which ".." never
// leaves.
struct DriveNames {
  std::vector<std::string> names;
  std::size_t rootNames;
};

std::optional<DriveNames> SplitDrivePath(std::string_view path) {
  const PathForm form = FormOf(path);
  DriveNames drive;
  std::string_view rest;
  if (form == PathForm::Drive) {
    const std::size_t length = DriveLength(path);
    std::string letters(path.substr(0, length - 1));
    for (char& c : letters) c = static_cast<char>(c | 0x20);  // drive letters are ASCII
    drive.names.push_back(std::move(letters));
    rest = path.substr(length);
  } else if (form == PathForm::Unc) {
    drive.names.emplace_back("unc");
    rest = path.substr(2);
  } else {
    return std::nullopt;
  }
  // At the system call '/' separates too: no host file name can hold one.
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const std::string_view name = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (drive.names.size() > 1) drive.names.pop_back();
      continue;
    }
    drive.names.emplace_back(name);
  }
  drive.rootNames = form == PathForm::Unc ? std::min<std::size_t>(2, drive.names.size()) : 1;
  return drive;
}

// The entry of `folder` that is `name` ignoring case: the exact spelling when it exists, else
// the first match in byte order, so that the answer does not depend on the listing's order.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  struct stat status {};
  if (lstat((folder + '/' + name).c_str(), &status) == 0) return name;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if ((!found || candidate < *found) && EqualIgnoringCase(candidate, name))
      found = std::string(candidate);
  }
  return found;
}

void MakeFolder(const std::string& path) { mkdir(path.c_str(), kFolder); }

}  // namespace

std::string UserFolder() {
  if (std::string home = Environment("ORV_HOME"); !home.empty()) return home;
  if (std::string config = Environment("XDG_CONFIG_HOME"); !config.empty()) return config + "/orv";
  return UserHome() + "/.config/orv";
}

bool MakeUserFolder() {
  const std::string folder = UserFolder();
  for (std::size_t end = folder.find('/', 1); end != std::string::npos;
       end = folder.find('/', end + 1)) {
    mkdir(folder.substr(0, end).c_str(), kPrivateFolder);
  }
  if (mkdir(folder.c_str(), kPrivateFolder) == 0) return true;
  const int error = errno;
  struct stat status {};
  if (error == EEXIST && stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
  errno = error;
  return false;
}

std::string HostPath(std::string_view path, Access access) {
  std::optional<DriveNames> drive = SplitDrivePath(path);
  if (!drive) {
    std::string host(path);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
  }
  const int error = errno;  // a lookup that fails is no failure of the caller's call
  std::string host = UserFolder() + "/drives";
  if (access == Access::Write && MakeUserFolder()) MakeFolder(host);
  bool exists = true;  // while every folder so far exists, the next name is looked up
  for (std::size_t i = 0; i < drive->names.size(); ++i) {
    const std::string& name = drive->names[i];
    std::optional<std::string> found;
    if (exists) found = FindIgnoringCase(host, name);
    exists = found.has_value();
    host += '/';
    host += found ? *found : name;
    if (access == Access::Write && i < drive->rootNames) MakeFolder(host);
  }
  errno = error;
  return host;
}

bool IsDriveRoot(std::string_view path) {
  const std::optional<DriveNames> drive = SplitDrivePath(path);
  return drive && drive->names.size() == drive->rootNames;
}

}  // namespace hv::platform
