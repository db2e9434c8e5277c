#include "platform/FileLock.hpp"

#include <sys/file.h>

#include <cerrno>

namespace hv::platform {

bool LockExclusive(int descriptor) {
  int result;
  do {
    result = flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

void Unlock(int descriptor) { flock(descriptor, LOCK_UN); }

}  // namespace hv::platform
