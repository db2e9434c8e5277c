/*
 * Checks where temporary files are made, that they start out empty and private to the user, and
 * who owns their descriptor. TempDirectory picks the folder from TMPDIR, MakeTempFile gives back
 * just a name, and TempFile keeps path and descriptor together. Because TMPDIR is shared by the
 * whole process, tests change it through a guard that restores it on leaving the scope.
 */
#include "platform/TempFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

namespace fs = std::filesystem;

// Sets TMPDIR for one test and puts the old value back after it.
class ScopedTempDir {
 public:
  explicit ScopedTempDir(const char* value) {
    // The text is copied because setenv may invalidate the pointer from getenv. An empty optional
    // means the variable was unset, which differs from set to an empty string.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    value ? setenv("TMPDIR", value, 1) : unsetenv("TMPDIR");
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir() { old_ ? setenv("TMPDIR", old_->c_str(), 1) : unsetenv("TMPDIR"); }

 private:
  std::optional<std::string> old_;
};

TEST(TempFile, EachNameIsNewEmptyAndPrivate) {
  const ScopedTempDir tmp(test::Home().c_str());
  const std::string first = MakeTempFile();
  const std::string second = MakeTempFile();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    EXPECT_EQ(fs::path(name).parent_path(), test::Home());
    struct stat status {};
    // lstat does not follow links, so a symbolic link under this name would fail the regular file
    // check.
    ASSERT_EQ(lstat(name.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(status.st_uid, getuid());
  }
}

TEST(TempFile, TheFolderIsTmpUnlessTmpdirIsAbsoluteAndPlain) {
  struct Case {
    const char* tmpdir;
    std::string folder;
  };
  const std::string home = test::Home().string();
  // A real folder, inside the test's own, that the library would read as another path.
  const std::string backslashed = home + "/with\\backslash";
  fs::create_directories(backslashed);
  // The cases keep bare pointers into home and backslashed, so both strings have to outlive the
  // loop.
  const Case cases[] = {
      {home.c_str(), home},          {nullptr, "/tmp"}, {"", "/tmp"}, {"relative/dir", "/tmp"},
      {backslashed.c_str(), "/tmp"},
  };
  for (const Case& c : cases) {
    const ScopedTempDir tmp(c.tmpdir);
    EXPECT_EQ(TempDirectory(), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
  }
}

TEST(TempFile, CreateOwnsTheDescriptorAndFailsWithoutAFolder) {
  std::optional<TempFile> file = TempFile::Create(test::Home().string(), ".user.ini.");
  ASSERT_TRUE(file);
  EXPECT_TRUE(fs::path(file->Path()).filename().string().starts_with(".user.ini."));
  ASSERT_EQ(write(file->Descriptor(), "abc", 3), 3);
  TempFile moved = std::move(*file);
  EXPECT_TRUE(moved.Close());
  // Close gives up the descriptor and leaves -1, yet path and file remain.
  EXPECT_EQ(moved.Descriptor(), -1);
  EXPECT_EQ(fs::file_size(moved.Path()), 3u);  // the file outlives its descriptor

  // Cleared first so that the ENOENT below can only come from the failed Create.
  errno = 0;
  EXPECT_FALSE(TempFile::Create((test::Home() / "missing").string(), "x"));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace hv::platform
