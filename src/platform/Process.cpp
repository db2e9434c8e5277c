#include "platform/Process.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/HostPath.hpp"

namespace hv::platform {
namespace {

constexpr uint32_t kSignalBase = 128;

// The spawn settings, released whatever happens.
class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }

  // Descriptors beyond the standard streams stay with this process, also those that the
  // application opened without close-on-exec. Ignored signals and a blocked mask would otherwise
  // pass to the program through exec.
  bool Prepare() {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    return posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) == 0 &&
           posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes_, &all) == 0 &&
           posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) ==
               0;
  }

  const posix_spawn_file_actions_t* Actions() const { return &actions_; }
  const posix_spawnattr_t* Attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

}  // namespace

uint32_t RunAndWait(std::string_view program, std::span<const std::string> arguments) {
  const std::string host = HostPath(program);
  if (!host.starts_with('/') || HoldsNul(host)) return kNoExitStatus;
  std::vector<char*> vector;
  vector.reserve(arguments.size() + 2);
  vector.push_back(const_cast<char*>(host.c_str()));  // exec takes char*, and never writes
  for (const std::string& argument : arguments) {
    if (HoldsNul(argument)) return kNoExitStatus;
    vector.push_back(const_cast<char*>(argument.c_str()));
  }
  vector.push_back(nullptr);

  SpawnSettings settings;
  if (!settings.Prepare()) return kNoExitStatus;
  pid_t child = 0;
  // posix_spawn, not posix_spawnp: the path is used as it stands. A program that cannot be
  // executed is reported here, not as an exit status.
  if (posix_spawn(&child, host.c_str(), settings.Actions(), settings.Attributes(), vector.data(),
                  environ) != 0) {
    return kNoExitStatus;
  }
  int status = 0;
  pid_t ended = 0;
  do {
    ended = waitpid(child, &status, 0);
  } while (ended < 0 && errno == EINTR);
  if (ended != child) return kNoExitStatus;
  if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return kSignalBase + static_cast<uint32_t>(WTERMSIG(status));
  return kNoExitStatus;
}

}  // namespace hv::platform
