/*
 * Answers version questions by comparing the major and minor numbers that the platform layer
 * reports.
 */
#include "tfx/osdep/OSVersion.hpp"

#include "platform/SystemVersion.hpp"

namespace hv::tfx::osdep {
namespace {

const OSVersion& RunningSystem() {
  // Built at the first call and then shared; the language makes this initialization happen once
  // even when threads race to it.
  static const OSVersion version;
  return version;
}

}  // namespace

OSVersion::OSVersion() {
  const platform::SystemVersion version = platform::CurrentSystemVersion();
  major_ = version.major;
  minor_ = version.minor;
}

bool IsWindows2000() { return RunningSystem().IsWindows2000(); }
bool IsWindowsXP() { return RunningSystem().IsWindowsXP(); }
bool IsWindowsVista() { return RunningSystem().IsWindowsVista(); }

uint32_t GetPlatform() noexcept { return kPlatformNT; }

}  // namespace hv::tfx::osdep
