/*
 * Wraps POSIX file calls on plain descriptors and C streams. Both ways of opening pass the path
 * through HostPath, telling it whether the file may be changed. Failures come back as return
 * values, and the descriptor stays the caller's to close.
 */
#include "platform/File.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/HostPath.hpp"

namespace hv::platform {
namespace {

// Applies only to a file that the open creates, and the process umask can reduce it further.
constexpr mode_t kOwnerReadWrite = 0600;

int Flags(FileOpenMode mode) {
  int flags = O_CLOEXEC;
  switch (mode.access) {
    case FileAccess::Read:
      flags |= O_RDONLY;
      break;
    case FileAccess::Write:
      flags |= O_WRONLY;
      break;
    case FileAccess::ReadWrite:
      flags |= O_RDWR;
      break;
  }
  if (mode.create) flags |= O_CREAT;
  // O_EXCL makes the open fail if the file exists; POSIX defines it only together with O_CREAT, so
  // `fresh` relies on `create`.
  if (mode.fresh) flags |= O_EXCL;
  if (mode.truncate) flags |= O_TRUNC;
  return flags;
}

// Creating or truncating changes the disk even when the descriptor itself only reads.
bool Writes(FileOpenMode mode) {
  return mode.access != FileAccess::Read || mode.create || mode.truncate;
}

}  // namespace

int OpenFile(std::string_view path, FileOpenMode mode) {
  const std::string host = HostPath(path, Writes(mode) ? Access::Write : Access::Read);
  int descriptor;
  do {
    descriptor = open(host.c_str(), Flags(mode), kOwnerReadWrite);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// The result may be less than `count`; 0 means the end of the file and -1 an error.
int64_t ReadFile(int descriptor, void* buffer, uint32_t count) {
  ssize_t result;
  do {
    result = read(descriptor, buffer, count);
  } while (result < 0 && errno == EINTR);
  return result;
}

int64_t WriteFile(int descriptor, const void* buffer, uint32_t count) {
  const char* bytes = static_cast<const char*>(buffer);
  int64_t written = 0;
  while (written < count) {
    const ssize_t result = write(descriptor, bytes + written, count - written);
    if (result < 0 && errno == EINTR) continue;
    // An error after partial progress is reported as a short count: if 100 of 300 bytes went out,
    // the result is 100, not -1. Callers must compare it with `count`.
    if (result <= 0) return written == 0 ? -1 : written;
    written += result;
  }
  return written;
}

bool SyncFile(int descriptor) { return fsync(descriptor) == 0; }

bool ResizeFile(int descriptor, int64_t size) { return ftruncate(descriptor, size) == 0; }

void CloseFile(int descriptor) { close(descriptor); }

std::FILE* OpenStream(std::string_view path, std::string_view mode) {
  // "r" and "rb" only read; "r+", "w" and "a" ask for write access.
  const bool reads = mode.starts_with('r') && mode.find('+') == std::string_view::npos;
  const std::string host = HostPath(path, reads ? Access::Read : Access::Write);
  const std::string flags = std::string(mode) + 'e';  // close-on-exec
  return std::fopen(host.c_str(), flags.c_str());
}

}  // namespace hv::platform
