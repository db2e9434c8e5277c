#include "store/RegistrationTool.hpp"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/FileSystem.hpp"
#include "platform/HostPath.hpp"
#include "platform/Process.hpp"
#include "store/Installation.hpp"
#include "store/RegistrationDeferred.hpp"
#include "tfx/osdep/NarrowPath.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::orv {
namespace {

bool Exists(std::u16string_view file) {
  return !file.empty() &&
         platform::KindOf(tfx::osdep::NarrowPath(file)) != platform::EntryKind::Missing;
}

// The file as the tool, a program of the host, finds it. It begins with '/' or "./", so that it
// never reads as one of the tool's options.
std::string FileArgument(std::u16string_view file) {
  std::string host = platform::HostPath(tfx::osdep::NarrowPath(file));
  if (!host.starts_with('/')) host.insert(0, "./");
  return host;
}

// The tool's exit status; `platform::kNoExitStatus` when it could not run.
uint32_t RunTool(const tfx::String& programFolder, std::initializer_list<const char*> options,
                 std::u16string_view file) {
  const tfx::String tool = tfx::osdep::path::Combine(programFolder, tfx::String(kRegistrationTool));
  std::vector<std::string> arguments(options.begin(), options.end());
  arguments.push_back(FileArgument(file));
  return platform::RunAndWait(tfx::osdep::NarrowPath(tool), arguments);
}

void Unregister(std::u16string_view file, std::initializer_list<const char*> options) {
  if (!Exists(file)) return;
  const tfx::String programFolder = GetBinDir();
  if (!programFolder.empty()) RunTool(programFolder, options, file);
}

}  // namespace

RegistrationResult RegisterWithTool(std::u16string_view name, std::u16string_view file) {
  if (!Exists(file)) return RegistrationResult::Failed;
  const tfx::String programFolder = GetBinDir();
  if (!programFolder.empty() && RunTool(programFolder, {"/o", "/i"}, file) == 0)
    return RegistrationResult::Registered;
  return WriteDeferredRegistration(name, file);
}

void UnregisterWithTool(std::u16string_view file) { Unregister(file, {"/u", "/i"}); }

void UnregisterWithToolShort(std::u16string_view file) { Unregister(file, {"/u"}); }

}  // namespace hv::orv
