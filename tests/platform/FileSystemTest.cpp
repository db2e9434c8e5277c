/*
 * Checks entry kinds, symbolic links and file identity for drive paths. The files are set up with
 * host paths below the test home, where "drives/c" stands for C:\, and then asked for by their
 * drive spelling.
 */
#include "platform/FileSystem.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

namespace fs = std::filesystem;

std::string InHome(std::string_view below) { return test::Home().string() + std::string(below); }

TEST(FileSystem, ADriveRootIsADirectoryBeforeItIsMade) {
  EXPECT_EQ(KindOf(R"(C:\)"), EntryKind::Directory);
  EXPECT_EQ(KindOf(R"(\\host)"), EntryKind::Directory);
  EXPECT_EQ(KindOf(R"(C:\a)"), EntryKind::Missing);
  // Asking for a root's kind must not create its folder.
  EXPECT_FALSE(fs::exists(InHome("/drives")));
}

TEST(FileSystem, TellsLinksFromWhatTheyPointTo) {
  test::WriteFile("drives/c/d/file", "x");
  fs::create_directory_symlink(InHome("/drives/c/d"), InHome("/drives/c/link"));
  // The target is missing on purpose: the link must be recognised by itself, without following it.
  fs::create_symlink(InHome("/nowhere"), InHome("/drives/c/dangling"));

  EXPECT_EQ(KindOf(R"(C:\link)"), EntryKind::Directory);
  EXPECT_EQ(KindOf(R"(C:\LINK\file)"), EntryKind::File);
  EXPECT_TRUE(IsSymbolicLink(R"(C:\link\)"));
  EXPECT_TRUE(IsSymbolicLink(R"(C:\dangling)"));
  EXPECT_FALSE(IsSymbolicLink(R"(C:\d)"));
  EXPECT_FALSE(IsSymbolicLink(R"(C:\missing)"));
}

TEST(FileSystem, IsSameFileSeesThroughSpellingLinksAndHardLinks) {
  test::WriteFile("drives/c/d/One.txt", "1");
  test::WriteFile("drives/c/d/two.txt", "2");
  // A hard link has a path of its own but is the same file, so comparing resolved paths would not
  // be enough.
  fs::create_hard_link(InHome("/drives/c/d/One.txt"), InHome("/hard"));
  fs::create_symlink(InHome("/drives/c/d/One.txt"), InHome("/soft"));

  EXPECT_TRUE(IsSameFile(R"(c:\D\one.TXT)", InHome("/drives/c/d/One.txt")));
  EXPECT_TRUE(IsSameFile(R"(C:\d\..\d\One.txt)", InHome("/hard")));
  EXPECT_TRUE(IsSameFile(InHome("/soft"), R"(C:\d\One.txt)"));
  EXPECT_FALSE(IsSameFile(R"(C:\d\One.txt)", R"(C:\d\two.txt)"));
  // Without a file there is no identity to compare, so even equal spellings are not the same file.
  EXPECT_FALSE(IsSameFile(R"(C:\d\missing)", R"(C:\d\missing)"));
}

}  // namespace
}  // namespace hv::platform
