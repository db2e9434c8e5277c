/*
 * Converts a store file's path for the platform functions and SQLite, and gives the steps around
 * writing a file whole: a fresh name beside it, a durable folder entry, and the system's reason
 * when a step fails.
 */
#include "vrk/plugins/rwf/FilePaths.hpp"

#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/File.hpp"
#include "platform/HostPath.hpp"
#include "platform/SystemError.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"

namespace vrk::rwf {

using orvdoc::PlatformPath;

FilePaths::FilePaths(std::u16string_view p) : path(p), library(PlatformPath(p)) {}

std::string FilePaths::Host(bool forWriting) const {
  return hv::platform::HostPath(
      library, forWriting ? hv::platform::Access::Write : hv::platform::Access::Read);
}

std::string TemporaryBeside(const FilePaths& file) {
  // One generator per thread, so concurrent calls need no lock.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  // Sixteen hex digits and the closing null.
  char part[17];
  std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(random()));
  return file.library + "." + part + ".tmp";
}

bool SyncFolderOf(const FilePaths& file) {
  const hv::tfx::String folder = hv::tfx::osdep::path::Parent(hv::tfx::String(file.path));
  const int descriptor =
      hv::platform::OpenFile(folder.empty() ? "." : PlatformPath(folder.view()), {});
  if (descriptor < 0) return false;
  const bool synced = hv::platform::SyncFile(descriptor);
  hv::platform::CloseFile(descriptor);
  return synced;
}

std::u16string SystemCause(std::u16string_view what) {
  // Read before anything else here, since a later call could overwrite the last error; callers
  // must likewise come here straight after the failure.
  const std::string reason = hv::platform::ErrnoText(hv::platform::LastErrno());
  std::u16string cause(what);
  if (!reason.empty()) {
    cause += u" (";
    cause += hv::tfx::String(reason.c_str()).view();
    cause += u")";
  }
  return cause;
}

}  // namespace vrk::rwf
