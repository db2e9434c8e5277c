/*
 * Sets a few variables and checks that ExpandEnvironment replaces %NAME% where NAME is set, even
 * to an empty value, and leaves other text alone.
 */
#include "platform/ProcessEnvironment.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hv::platform {
namespace {

TEST(ProcessEnvironment, ExpandsSetNamesAndLeavesTheRestAsItStands) {
  setenv("ORV_TEST_DIR", "/var/tmp", 1);
  setenv("ORV_TEST_EMPTY", "", 1);
  setenv("ORV_TEST_NESTED", "%ORV_TEST_DIR%", 1);
  unsetenv("ORV_TEST_UNSET");
  struct Case {
    const char* text;
    const char* expanded;
  };
  // The closing "%" of an unset name is used up with it: in "%ORV_TEST_UNSET%ORV_TEST_DIR%" it
  // does not open a second reference, so the text stays whole.
  const Case cases[] = {
      {"%ORV_TEST_DIR%/leaks.txt", "/var/tmp/leaks.txt"},
      {"a%ORV_TEST_DIR%b%ORV_TEST_DIR%", "a/var/tmpb/var/tmp"},
      {"x%ORV_TEST_EMPTY%y", "xy"},
      {"%ORV_TEST_NESTED%", "%ORV_TEST_DIR%"},  // values are not expanded again
      {"%ORV_TEST_UNSET%/%ORV_TEST_DIR%", "%ORV_TEST_UNSET%//var/tmp"},
      {"%ORV_TEST_UNSET%ORV_TEST_DIR%", "%ORV_TEST_UNSET%ORV_TEST_DIR%"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"%A=B%", "%A=B%"},
      {"no references", "no references"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandEnvironment(c.text), c.expanded) << c.text;
  // The environment belongs to the whole process, so the names must not leak into later tests.
  for (const char* name : {"ORV_TEST_DIR", "ORV_TEST_EMPTY", "ORV_TEST_NESTED"}) unsetenv(name);
}

}  // namespace
}  // namespace hv::platform
