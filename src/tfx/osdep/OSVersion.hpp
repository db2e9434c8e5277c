#pragma once

#include <cstdint>

namespace hv::tfx::osdep {

/// The system's version, for the few places that work around an old system's behaviour.
class OSVersion {
 public:
  OSVersion();

  uint32_t Major() const noexcept { return major_; }
  uint32_t Minor() const noexcept { return minor_; }

  bool IsWindows2000() const noexcept { return major_ == 5 && minor_ == 0; }
  bool IsWindowsXP() const noexcept { return major_ == 5 && minor_ == 1; }
  bool IsWindowsVista() const noexcept { return major_ == 6 && minor_ == 0; }

 private:
  uint32_t major_;
  uint32_t minor_;
};

// The same tests of the running system, which is asked once.
bool IsWindows2000();
bool IsWindowsXP();
bool IsWindowsVista();

/// The family of the running system; every system that this library runs on is of family 2.
inline constexpr uint32_t kPlatformNT = 2;
uint32_t GetPlatform() noexcept;

}  // namespace hv::tfx::osdep
