#include "vrk/OpenStoreFiles.hpp"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/FileSystem.hpp"

namespace vrk {
namespace {

struct Claims {
  std::mutex mutex;
  std::list<std::string> paths;
};

// Never destroyed: the library's unload releases the stores it still holds, which may come after
// the statics of the process are gone.
Claims& TheClaims() {
  static Claims* const claims = new Claims;
  return *claims;
}

}  // namespace

OpenFileClaim::OpenFileClaim(std::string path) {
  if (path.empty()) return;
  Claims& claims = TheClaims();
  const std::lock_guard lock(claims.mutex);
  entry_ = claims.paths.insert(claims.paths.end(), std::move(path));
  claimed_ = true;
}

OpenFileClaim::~OpenFileClaim() {
  if (!claimed_) return;
  Claims& claims = TheClaims();
  const std::lock_guard lock(claims.mutex);
  claims.paths.erase(entry_);
}

bool IsOpenStoreFile(std::string_view path) {
  if (hv::platform::KindOf(path) == hv::platform::EntryKind::Missing) return false;
  std::vector<std::string> claimed;
  {
    Claims& claims = TheClaims();
    const std::lock_guard lock(claims.mutex);
    claimed.assign(claims.paths.begin(), claims.paths.end());
  }
  for (const std::string& open : claimed) {
    if (hv::platform::IsSameFile(open, path)) return true;
  }
  return false;
}

}  // namespace vrk
