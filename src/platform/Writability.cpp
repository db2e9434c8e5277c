/*
 * Converts the path to its host form, then lets access() test write permission.
 */
#include "platform/Writability.hpp"

#include <unistd.h>

#include <string>

#include "platform/HostPath.hpp"

namespace hv::platform {

bool MayWrite(std::string_view path) {
  const std::string host = HostPath(path);
  return access(host.c_str(), W_OK) == 0;
}

}  // namespace hv::platform
