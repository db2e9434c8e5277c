#include "platform/SharedBytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileStamp.hpp"

namespace hv::platform {
namespace {

using FileId = std::pair<uint64_t, uint64_t>;  // device, inode

/// Descriptors that no holder uses, by file, for the next holder of the file, and the number of
/// locking uses of each file. One lock for both: a file's last use closes its spares, and a use
/// that begins meanwhile must find them closed or still there, never half closed.
struct Spares {
  std::mutex mutex;
  std::map<FileId, std::vector<int>> byFile;
  std::map<FileId, uint64_t> uses;
};

// Never destroyed: the library's unload releases the stores it still holds, and with them their
// holders, which may come after the statics of the process are gone.
Spares& SpareDescriptors() {
  static Spares* const spares = new Spares;
  return *spares;
}

bool Lock(int descriptor, short type, int64_t offset, int64_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = offset;
  lock.l_len = length;
  int result;
  do {
    result = fcntl(descriptor, F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

/// Closes the spare descriptors of a file that nothing of the process may hold record locks on
/// any more. Under the spares' lock.
void CloseSparesOfUnused(Spares& spares, const FileId& id) {
  if (spares.uses.contains(id)) return;
  const auto file = spares.byFile.find(id);
  if (file == spares.byFile.end()) return;
  for (const int descriptor : file->second) CloseFile(descriptor);
  spares.byFile.erase(file);
}

}  // namespace

std::unique_ptr<SharedBytes> SharedBytes::Open(std::string_view path) {
  Spares& spares = SpareDescriptors();
  const FileStamp named = StampOf(path);
  if (!named.exists) return nullptr;
  int descriptor = -1;
  FileId id{named.device, named.inode};
  {
    std::lock_guard lock(spares.mutex);
    auto spare = spares.byFile.find(id);
    if (spare != spares.byFile.end() && !spare->second.empty()) {
      descriptor = spare->second.back();
      spare->second.pop_back();
    }
  }
  if (descriptor < 0) {
    descriptor = OpenFile(path, {.access = FileAccess::Read});
    if (descriptor < 0) return nullptr;
    // The path may name another file by now: the descriptor belongs to the one it opened.
    const FileStamp opened = StampOf(descriptor);
    id = {opened.device, opened.inode};
  }
  std::unique_ptr<SharedBytes> holder(new SharedBytes(descriptor, id.first, id.second));
  // A system or file system without such locks says so at the first question.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_len = 1;
  if (fcntl(descriptor, F_OFD_GETLK, &probe) != 0) return nullptr;
  return holder;
}

SharedBytes::~SharedBytes() {
  Lock(descriptor_, F_UNLCK, 0, 0);
  Spares& spares = SpareDescriptors();
  std::lock_guard lock(spares.mutex);
  const FileId id{device_, inode_};
  spares.byFile[id].push_back(descriptor_);
  CloseSparesOfUnused(spares, id);
}

bool SharedBytes::Share(int64_t offset) { return Lock(descriptor_, F_RDLCK, offset, 1); }

void SharedBytes::Unshare(int64_t offset) { Lock(descriptor_, F_UNLCK, offset, 1); }

std::optional<int64_t> SharedBytes::HighestSharedByOthers(int64_t first, int64_t last) const {
  std::optional<int64_t> highest;
  // Each answer names one lock in the range; the search goes on above it until none is left.
  while (first <= last) {
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = first;
    query.l_len = last - first + 1;
    // Unanswered, the range counts as shared: the caller then keeps what it would remove.
    if (fcntl(descriptor_, F_OFD_GETLK, &query) != 0) return last;
    if (query.l_type == F_UNLCK) break;
    const int64_t end = query.l_len == 0 ? last : query.l_start + query.l_len - 1;
    highest = std::min(end, last);
    first = *highest + 1;
  }
  return highest;
}

LockingUse::LockingUse(std::string_view path) {
  // A file that is not there yet has no spares to keep open.
  const FileStamp named = StampOf(path);
  if (!named.exists) return;
  device_ = named.device;
  inode_ = named.inode;
  Spares& spares = SpareDescriptors();
  const std::lock_guard lock(spares.mutex);
  ++spares.uses[{device_, inode_}];
  counted_ = true;
}

LockingUse::~LockingUse() {
  if (!counted_) return;
  Spares& spares = SpareDescriptors();
  const std::lock_guard lock(spares.mutex);
  const FileId id{device_, inode_};
  const auto use = spares.uses.find(id);
  if (use != spares.uses.end() && --use->second == 0) spares.uses.erase(use);
  CloseSparesOfUnused(spares, id);
}

}  // namespace hv::platform
