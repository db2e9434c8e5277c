/*
 * Checks that the system reports platform 2 and a major version above 6, so the questions about
 * older Windows versions are all answered with no.
 */
#include "tfx/osdep/OSVersion.hpp"

#include <gtest/gtest.h>

namespace hv::tfx::osdep {
namespace {

TEST(OSVersion, IsLaterThanEveryVersionThatIsSingledOut) {
  const OSVersion version;
  EXPECT_GT(version.Major(), 6u);
  EXPECT_FALSE(version.IsWindows2000() || version.IsWindowsXP() || version.IsWindowsVista());
  EXPECT_FALSE(IsWindows2000() || IsWindowsXP() || IsWindowsVista());
  EXPECT_EQ(GetPlatform(), 2u);
}

}  // namespace
}  // namespace hv::tfx::osdep
