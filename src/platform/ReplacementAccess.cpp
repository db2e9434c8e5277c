#include "platform/ReplacementAccess.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/HostPath.hpp"

namespace hv::platform {
namespace {

constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kNewFile = 0666;
/// Taken when the umask cannot be read: a new file then stays its owner's alone.
constexpr mode_t kPrivateMask = 0077;

// umask() answers only by setting a new mask, which the process's other threads would see for a
// moment; the kernel reports the mask in the process's status without touching it.
mode_t CurrentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return kPrivateMask;
  constexpr std::string_view kField = "Umask:";
  mode_t mask = kPrivateMask;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, kField.data(), kField.size()) != 0) continue;
    char* end = nullptr;
    const unsigned long value = std::strtoul(line + kField.size(), &end, 8);
    if (end != line + kField.size()) mask = static_cast<mode_t>(value) & kPermissionBits;
    break;
  }
  std::fclose(status);
  return mask;
}

}  // namespace

bool GiveAccessOf(std::string_view replaced, int descriptor) {
  struct stat old {};
  if (stat(HostPath(replaced).c_str(), &old) != 0) {
    return fchmod(descriptor, kNewFile & ~CurrentUmask()) == 0;
  }
  // Only a privileged process may give a file away; any owner may give it one of its groups.
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    (void)fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
  }
  return fchmod(descriptor, old.st_mode & kPermissionBits) == 0;
}

}  // namespace hv::platform
