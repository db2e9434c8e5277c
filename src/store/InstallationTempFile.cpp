/*
 * Turns the path of the platform's temporary file into the library's text type.
 */
#include "store/InstallationTempFile.hpp"

#include <string>

#include "platform/TempFile.hpp"

namespace hv::orv {

tfx::String MakeTempFileName() {
  const std::string path = platform::MakeTempFile();
  return tfx::String(path.data(), path.data() + path.size());
}

}  // namespace hv::orv
