/*
 * Maps drive and UNC paths to folders below the user folder and checks how the result depends on
 * what exists there. A name that exists is found regardless of case; otherwise the given spelling
 * stays. Only access for writing creates folders, and only down to the drive or UNC host. Further
 * tests cover the environment variables that choose the user folder and the recognition of drive
 * roots.
 */
#include "platform/HostPath.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

namespace fs = std::filesystem;

std::string InHome(std::string_view below) { return test::Home().string() + std::string(below); }

void MakeFolders(std::string_view below) { fs::create_directories(InHome(below)); }

// Sets a variable for one test and puts the old value back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the setenv below may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for the duration of the test.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Mapping {
  const char* path;
  const char* host;  // below the user folder
};

TEST(HostPath, PutsDriveAndUncPathsBelowTheUserFolder) {
  // ".." cannot climb above the drive: "C:\..\..\etc" stays below "/drives/c". For a UNC path the
  // barrier is the "unc" folder, so "\\..\..\x" becomes "/drives/unc/x". A drive without a folder
  // yet gets a lower-case name.
  const Mapping cases[] = {
      {R"(C:\a\b)", "/drives/c/a/b"},
      {R"(c:\a\)", "/drives/c/a"},
      {R"(AB:\x)", "/drives/ab/x"},
      {R"(C:\)", "/drives/c"},
      {R"(C:\a\\b)", "/drives/c/a/b"},
      {R"(C:\a/b)", "/drives/c/a/b"},
      {R"(C:\a\.\b\..\c)", "/drives/c/a/c"},
      {R"(C:\..\..\etc)", "/drives/c/etc"},
      {R"(\\host\share\f.txt)", "/drives/unc/host/share/f.txt"},
      {R"(\\host)", "/drives/unc/host"},
      {R"(\\..\..\x)", "/drives/unc/x"},
  };
  for (const Mapping& c : cases) EXPECT_EQ(HostPath(c.path), InHome(c.host)) << c.path;
}

TEST(HostPath, LeavesOtherPathsToTheHostWithSlashes) {
  // Here host is the complete result, not a part below the user folder. Without a separator after
  // the colon, "C:x" is no drive path and stays as it is.
  const Mapping cases[] = {
      {R"(/usr/a\b)", "/usr/a/b"},
      {R"(rel\a)", "rel/a"},
      {R"(\x)", "/x"},
      {"C:x", "C:x"},
      {"C:", "C:"},
      {"/A/../b", "/A/../b"},
  };
  for (const Mapping& c : cases) EXPECT_EQ(HostPath(c.path), c.host) << c.path;
}

TEST(HostPath, FindsWhatExistsIgnoringCaseAndKeepsTheRestAsGiven) {
  MakeFolders("/drives/C/Data/Sub");
  // A folder despite its name, which will do because only names are looked up.
  MakeFolders("/drives/C/Data/FILE.txt");
  EXPECT_EQ(HostPath(R"(c:\DATA\sub\New.TXT)"), InHome("/drives/C/Data/Sub/New.TXT"));
  EXPECT_EQ(HostPath(R"(C:\data\file.txt)"), InHome("/drives/C/Data/FILE.txt"));
  EXPECT_EQ(HostPath(R"(C:\Missing\data)"), InHome("/drives/C/Missing/data"));
}

TEST(HostPath, PrefersTheExactSpellingThenTheFirstInByteOrder) {
  MakeFolders("/drives/c/Name");
  MakeFolders("/drives/c/NAME");
  EXPECT_EQ(HostPath(R"(C:\Name)"), InHome("/drives/c/Name"));
  // No entry is spelled "name", so byte order decides: "A" (0x41) sorts before "a" (0x61), which
  // puts "NAME" first.
  EXPECT_EQ(HostPath(R"(C:\name)"), InHome("/drives/c/NAME"));
}

TEST(HostPath, MakesTheUserFolderAndTheDriveOnlyForWriting) {
  const std::string user = InHome("/user/orv");
  setenv("ORV_HOME", user.c_str(), 1);

  // The default access only looks things up, so not even the user folder may appear.
  HostPath(R"(C:\x\y)");
  EXPECT_FALSE(fs::exists(InHome("/user")));

  EXPECT_EQ(HostPath(R"(C:\x\y)", Access::Write), user + "/drives/c/x/y");
  EXPECT_TRUE(fs::is_directory(user + "/drives/c"));
  EXPECT_FALSE(fs::exists(user + "/drives/c/x"));
  for (const std::string& folder : {InHome("/user"), user}) {
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    // The missing parent "/user" is created along the way and must be closed to other users just
    // like the user folder itself.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }

  HostPath(R"(\\Server\share\f)", Access::Write);
  EXPECT_TRUE(fs::is_directory(user + "/drives/unc/Server"));
  EXPECT_FALSE(fs::exists(user + "/drives/unc/Server/share"));
}

TEST(HostPath, UserFolderFallsBackToTheConfigurationFolders) {
  ScopedVariable config("XDG_CONFIG_HOME", "/config");
  ScopedVariable home("HOME", "/home/someone");
  EXPECT_EQ(UserFolder(), test::Home().string());

  // An empty ORV_HOME counts as unset. Next comes XDG_CONFIG_HOME with "/orv" added, and last HOME
  // with "/.config/orv".
  setenv("ORV_HOME", "", 1);
  EXPECT_EQ(UserFolder(), "/config/orv");

  unsetenv("ORV_HOME");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserFolder(), "/home/someone/.config/orv");
}

TEST(HostPath, IsDriveRootOnlyForADriveOrAUncHost) {
  // The path is resolved first, so "C:\a\.." is a root. "\\" without a host counts as one too.
  for (const char* root : {R"(C:\)", R"(ab:\.)", R"(C:\a\..)", R"(\\host\)", R"(\\)"})
    EXPECT_TRUE(IsDriveRoot(root)) << root;
  for (const char* other : {R"(C:\a)", R"(\\host\share)", "/", "C:", "rel"})
    EXPECT_FALSE(IsDriveRoot(other)) << other;
}

}  // namespace
}  // namespace hv::platform
