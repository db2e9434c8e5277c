/*
 * Checks that installation directories are read from the machine's registry key and returned with
 * a closing separator, and that temporary file names stand for files already created. The
 * directory tests write values through the registry and read them back through the getters, so a
 * getter has to see the value recorded last.
 */
#include "store/Installation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Registry.hpp"
#include "store/InstallationTempFile.hpp"
#include "support/TestHome.hpp"

namespace hv::orv {
namespace {

namespace fs = std::filesystem;

platform::RegistryKey MachineInstallationKey() {
  return {platform::RegistryRoot::Machine, kInstallationKey};
}

std::u16string Wide(const tfx::String& text) { return std::u16string(text.view()); }

// The separator added matches those in the path, and an existing one of either kind is kept. An
// empty value stays empty instead of becoming a root "/".
TEST(Installation, EachDirectoryComesBackWithOneSeparatorAtItsEnd) {
  struct Case {
    platform::RegistryValue recorded;
    std::u16string directory;
  };
  const Case cases[] = {
      {R"(C:\Prog\bin)", uR"(C:\Prog\bin\)"},
      {R"(C:\Prog\bin\)", uR"(C:\Prog\bin\)"},
      {"/opt/orv/bin", u"/opt/orv/bin/"},
      {"/opt/orv/bin/", u"/opt/orv/bin/"},
      {R"(/opt/orv/bin\)", uR"(/opt/orv/bin\)"},
      {"/opt/gr\xC3\xBC\xC3\x9F", u"/opt/gr\u00FC\u00DF/"},
      {"", u""},
      {1u, u""},  // a number is no directory
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(MachineInstallationKey().SetValue("binDir", c.recorded));
    EXPECT_EQ(Wide(GetBinDir()), c.directory);
  }
}

// The order matters: nothing recorded, then user values, then machine values. Had a user value
// been read, "/user/" would come back.
TEST(Installation, EachDirectoryReadsItsOwnValueOfTheMachine) {
  struct Getter {
    tfx::String (*get)();
    const char* value;
  };
  const Getter getters[] = {
      {GetOrvDir, "orvDir"}, {GetConfigDirEx, "configDirEx"}, {GetConfigDir, "configDir"},
      {GetBinDir, "binDir"}, {GetPluginDirEx, "pluginDirEx"}, {GetPluginDir, "pluginDir"},
  };
  for (const Getter& g : getters) EXPECT_EQ(Wide(g.get()), u"") << g.value;  // nothing recorded

  // Recorded for the user only, a directory is not the installation's.
  platform::RegistryKey user(platform::RegistryRoot::User, kInstallationKey);
  for (const Getter& g : getters) ASSERT_TRUE(user.SetValue(g.value, "/user"));
  for (const Getter& g : getters) EXPECT_EQ(Wide(g.get()), u"") << g.value;

  // Each value gets a different path, so a getter that reads a neighbour's value is noticed.
  for (const Getter& g : getters)
    ASSERT_TRUE(MachineInstallationKey().SetValue(g.value, std::string("/opt/") + g.value));
  for (const Getter& g : getters) {
    const std::string expected = std::string("/opt/") + g.value + "/";
    // Widening character by character is enough because these paths are plain ASCII.
    EXPECT_EQ(Wide(g.get()), std::u16string(expected.begin(), expected.end()));
  }
}

TEST(Installation, TempFileNamesAreNewFilesOfTheirOwn) {
  const tfx::String first = MakeTempFileName();
  const tfx::String second = MakeTempFileName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(Wide(first), Wide(second));
  for (const tfx::String& name : {first, second}) {
    const fs::path path(Wide(name));
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The file exists as soon as its name is returned, so the test has to remove it.
    fs::remove(path);
  }
}

}  // namespace
}  // namespace hv::orv
