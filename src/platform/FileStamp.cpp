#include "platform/FileStamp.hpp"

#include <sys/stat.h>

#include <string>

#include "platform/HostPath.hpp"

namespace hv::platform {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

FileStamp FromStatus(const struct stat& status) {
  return FileStamp{.exists = true,
                   .regular = S_ISREG(status.st_mode),
                   .device = static_cast<uint64_t>(status.st_dev),
                   .inode = static_cast<uint64_t>(status.st_ino),
                   .size = static_cast<int64_t>(status.st_size),
                   .modified = Nanoseconds(status.st_mtim),
                   .changed = Nanoseconds(status.st_ctim)};
}

}  // namespace

FileStamp StampOf(std::string_view path) {
  struct stat status {};
  return stat(HostPath(path).c_str(), &status) == 0 ? FromStatus(status) : FileStamp{};
}

FileStamp StampOf(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 ? FromStatus(status) : FileStamp{};
}

}  // namespace hv::platform
