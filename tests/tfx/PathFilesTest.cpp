/*
 * Runs the path functions on real files and checks the outcome from the host's side. Drive C: lies
 * in drives/c below the test's folder and \\Server\share in drives/unc/Server/share. InHome and
 * HostPath name one place for the host and for the library, and Tree turns a folder into a map, so
 * whole trees compare in one step. Many tests also check what a refused call leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/TestHome.hpp"
#include "tfx/Exception.hpp"
#include "tfx/osdep/OSException.hpp"
#include "tfx/osdep/Path.hpp"

namespace hv::tfx::osdep::path {
namespace {

namespace fs = std::filesystem;
using exception::InvalidArgument;

fs::path InHome(std::string_view below) { return test::Home() / below; }

// The path of the library for a place in the test's folder, as the host names it.
String HostPath(std::string_view below) { return String(test::HomePath(below).c_str()); }

// Every file below a folder by its relative path, with its bytes; a directory maps to "/".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    // The entry's path is absolute here, so ReadFile takes it as it stands.
    tree[name] = entry.is_directory() ? "/" : test::ReadFile(entry.path());
  }
  return tree;
}

// The tree that the copying and removing tests start from, in C:\src.
void MakeSourceTree() {
  test::WriteFile("drives/c/src/a.txt", "A");
  // The length of 3 keeps the NUL, so a copy that stopped there would be noticed.
  test::WriteFile("drives/c/src/Sub/b.bin", std::string("B\0B", 3));
  test::WriteFile("drives/c/src/Sub/deeper/c", "");
  fs::create_directories(InHome("drives/c/src/empty"));
}

TEST(PathFiles, TestsFilesAndDirectories) {
  test::WriteFile("drives/c/d/f.txt", "x");
  EXPECT_TRUE(FileExists(uR"(c:\D\F.txt)"));
  EXPECT_FALSE(FileExists(uR"(C:\d)"));
  EXPECT_FALSE(FileExists(uR"(C:\d\missing)"));
  // A relative path is an error here, not simply a file that does not exist.
  EXPECT_THROW(FileExists(u"f.txt"), InvalidArgument);

  EXPECT_TRUE(IsDirectory(uR"(C:\d)"));
  EXPECT_TRUE(IsDirectory(R"(C:\d\)"));
  EXPECT_TRUE(IsDirectory(uR"(C:\)"));
  EXPECT_FALSE(IsDirectory(uR"(C:\d\f.txt)"));
  EXPECT_TRUE(IsAbsoluteDirectory(HostPath("drives")));
  // The working directory is a directory, as the next check shows, but its relative name fails the
  // test for an absolute one.
  EXPECT_FALSE(IsAbsoluteDirectory(u"."));
  EXPECT_TRUE(IsDirectory(u"."));
}

TEST(PathFiles, MakesOneDirectory) {
  MakeDirectory(uR"(C:\made)");
  EXPECT_TRUE(fs::is_directory(InHome("drives/c/made")));
  EXPECT_THROW(MakeDirectory(uR"(C:\MADE)"), exception::ObjectAlreadyExists);
  // A missing parent is reported as denied access. The try block is needed because EXPECT_THROW
  // cannot look at the text.
  try {
    MakeDirectory(uR"(C:\missing\made)");
    FAIL() << "made a directory in a missing one";
  } catch (const exception::AccessDenied& e) {
    EXPECT_STREQ(e.what(), R"(Access denied: C:\missing\made)");
  }
}

TEST(PathFiles, MakesTheDirectoriesUpToTheLastSeparator) {
  // No separator follows b, so b counts as a file's name and only a is made.
  MakeDirectoryRecursive(uR"(C:\a\b)");
  EXPECT_TRUE(fs::is_directory(InHome("drives/c/a")));
  EXPECT_FALSE(fs::exists(InHome("drives/c/a/b")));

  // The closing separator makes c a directory as well, and the existing a is used although it is
  // spelled A.
  MakeDirectoryRecursive(uR"(c:\A\b\c\)");
  EXPECT_TRUE(fs::is_directory(InHome("drives/c/a/b/c")));
  MakeDirectoryRecursive(uR"(\\Server\share\dir\)");
  EXPECT_TRUE(fs::is_directory(InHome("drives/unc/Server/share/dir")));
  // Slash and backslash both separate, even mixed in one path.
  MakeDirectoryRecursive(HostPath("host") + uR"(\x/)");
  EXPECT_TRUE(fs::is_directory(InHome("host/x")));
  EXPECT_NO_THROW(MakeDirectoryRecursive(uR"(D:\file.txt)"));
  EXPECT_FALSE(fs::exists(InHome("drives/d/file.txt")));  // the name after the last separator

  // Refused are elements that end in a dot, a network path without a share, and a relative path.
  for (const char16_t* refused : {uR"(C:\n.\b\)", uR"(C:\n\b.\c\)", uR"(\\server)", u"rel\\"})
    EXPECT_THROW(MakeDirectoryRecursive(refused), InvalidArgument);
  EXPECT_FALSE(fs::exists(InHome("drives/c/n.")));
  EXPECT_FALSE(fs::exists(InHome("drives/c/n")));  // refused before anything was made

  test::WriteFile("drives/c/file", "x");
  // A file stands where a directory is needed, and it is reported as an object that already
  // exists.
  EXPECT_THROW(MakeDirectoryRecursive(uR"(C:\file\sub\)"), exception::ObjectAlreadyExists);
}

TEST(PathFiles, RemovesOnlyAnEmptyDirectory) {
  test::WriteFile("drives/c/d/f", "x");
  try {
    RemoveDirectory(uR"(C:\d)");
    FAIL() << "removed a directory that is not empty";
  } catch (const exception::AccessDenied& e) {
    EXPECT_STREQ(e.what(), R"(Access denied: C:\d)");
  }
  EXPECT_THROW(RemoveDirectory(uR"(C:\missing)"), exception::NonexistentException);
  // A file, and below even the relative name of an existing directory, count as a directory that
  // does not exist.
  EXPECT_THROW(RemoveDirectory(uR"(C:\d\f)"), exception::NonexistentException);
  EXPECT_THROW(RemoveDirectory(u"."), exception::NonexistentException);
  fs::remove(InHome("drives/c/d/f"));
  RemoveDirectory(uR"(C:\D)");
  EXPECT_FALSE(fs::exists(InHome("drives/c/d")));
}

TEST(PathFiles, CopiesAndRemovesDirectoryTrees) {
  MakeSourceTree();
  const auto source = Tree(InHome("drives/c/src"));
  // The six are a.txt, Sub, Sub/b.bin, Sub/deeper, Sub/deeper/c and empty. The count keeps the
  // comparisons below from passing on two empty maps.
  ASSERT_EQ(source.size(), 6u);

  // Makes the missing copy and of on the way, and src too, although no separator follows it,
  // unlike in MakeDirectoryRecursive.
  CopyDirectoryRecursive(uR"(C:\src)", uR"(C:\copy\of\src)");
  EXPECT_EQ(Tree(InHome("drives/c/copy/of/src")), source);

  // The longer text would leave a tail behind if the second copy overwrote the file without
  // shortening it.
  test::WriteFile("drives/c/copy/of/src/a.txt", "changed and longer");
  CopyDirectoryRecursive(uR"(C:\src\)", HostPath("drives/c/copy/of/src"));
  EXPECT_EQ(Tree(InHome("drives/c/copy/of/src")), source);

  RemoveDirectoryRecursive(uR"(c:\COPY)");
  EXPECT_FALSE(fs::exists(InHome("drives/c/copy")));
  EXPECT_EQ(Tree(InHome("drives/c/src")), source);

  EXPECT_THROW(RemoveDirectoryRecursive(uR"(C:\copy)"), exception::NonexistentException);
  EXPECT_THROW(RemoveDirectoryRecursive(uR"(C:\src\a.txt)"), exception::NonexistentException);
  EXPECT_THROW(CopyDirectoryRecursive(uR"(C:\missing)", uR"(C:\x\)"),
               exception::NonexistentException);
  EXPECT_THROW(CopyDirectoryRecursive(u"src", uR"(C:\x\)"), InvalidArgument);
}

TEST(PathFiles, CopiesATreeIntoADirectoryOfItsOwn) {
  MakeSourceTree();
  const auto source = Tree(InHome("drives/c/src"));
  // The target lies inside the source, so a copy that met its own output would nest without end.
  // The map was taken before, so backup must hold the original six entries and no backup of its
  // own.
  CopyDirectoryRecursive(uR"(C:\src)", uR"(C:\src\backup\)");
  EXPECT_EQ(Tree(InHome("drives/c/src/backup")), source);
}

TEST(PathFiles, RemovesSymbolicLinksWithoutFollowingThem) {
  test::WriteFile("drives/c/kept/keep.txt", "mine");
  fs::create_directories(InHome("drives/c/tree/sub"));
  fs::create_directory_symlink(InHome("drives/c/kept"), InHome("drives/c/tree/dirlink"));
  fs::create_symlink(InHome("drives/c/kept/keep.txt"), InHome("drives/c/tree/sub/filelink"));
  // The target does not exist, so a removal that asked about the target instead of the link would
  // leave this entry and fail to empty the folder.
  fs::create_symlink(InHome("nowhere"), InHome("drives/c/tree/dangling"));
  fs::create_directory_symlink(InHome("drives/c/kept"), InHome("drives/c/toplink"));

  RemoveDirectoryRecursive(uR"(C:\tree)");
  // symlink_status looks at a link itself, so one left behind would count as existing even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(InHome("drives/c/tree"))));
  // A closing separator makes the host follow a link to its directory. Here the link must go and
  // kept must stay.
  RemoveDirectoryRecursive(uR"(C:\toplink\)");
  EXPECT_FALSE(fs::exists(fs::symlink_status(InHome("drives/c/toplink"))));

  EXPECT_EQ(test::ReadFile("drives/c/kept/keep.txt"), "mine");
}

TEST(PathFiles, CopiesFiles) {
  // These 200003 bytes end differently from how they begin, so a copy that drops its last part is
  // noticed.
  test::WriteFile("drives/c/d/big", std::string(200000, 'b') + "end");
  test::WriteFile("drives/c/d/small", "s");
  test::WriteFile("drives/c/d/empty", "");

  CopyFile(uR"(C:\d\big)", uR"(C:\d\copy)", false);
  EXPECT_EQ(test::ReadFile("drives/c/d/copy"), test::ReadFile("drives/c/d/big"));
  EXPECT_THROW(CopyFile(uR"(C:\d\small)", uR"(C:\d\copy)", false), exception::FileAlreadyExists);
  // One byte replaces 200003, so the target has to be cut to the new length and not just
  // overwritten at its start.
  CopyFile(uR"(C:\d\small)", uR"(C:\d\copy)", true);
  EXPECT_EQ(test::ReadFile("drives/c/d/copy"), "s");
  CopyFile(uR"(C:\d\empty)", uR"(C:\d\copy)", true);
  EXPECT_EQ(test::ReadFile("drives/c/d/copy"), "");

  EXPECT_THROW(CopyFile(u"small", uR"(C:\d\x)", true), InvalidArgument);
  EXPECT_THROW(CopyFile(uR"(C:\d\missing)", uR"(C:\d\x)", true), PosixError);
  // A missing source must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(InHome("drives/c/d/x")));
}

TEST(PathFiles, RefusesToCopyAFileOntoItself) {
  test::WriteFile("drives/c/d/f.txt", "keep");
  fs::create_symlink(InHome("drives/c/d/f.txt"), InHome("drives/c/d/link"));
  // Each of these reaches f.txt: by the same name, in another case, through a parent folder and
  // through a link. Emptying the target first would destroy the source, so the content is read
  // after each refusal.
  for (const char16_t* same :
       {uR"(C:\d\f.txt)", uR"(c:\D\F.TXT)", uR"(C:\d\..\d\f.txt)", uR"(C:\d\link)"}) {
    EXPECT_THROW(CopyFile(uR"(C:\d\f.txt)", same, true), InvalidArgument);
    EXPECT_EQ(test::ReadFile("drives/c/d/f.txt"), "keep");
  }
  // A host path and a drive path for one file share no common spelling, so comparing the texts
  // would not be enough.
  EXPECT_THROW(CopyFile(HostPath("drives/c/d/f.txt"), uR"(C:\d\f.txt)", true), InvalidArgument);
  EXPECT_EQ(test::ReadFile("drives/c/d/f.txt"), "keep");
}

TEST(PathFiles, DeletesAndMovesFiles) {
  test::WriteFile("drives/c/d/a", "A");
  test::WriteFile("drives/c/d/b", "B");
  // Replaces the existing b without asking, where CopyFile needs its last argument to be true.
  MoveFile(uR"(C:\d\a)", uR"(C:\D\B)");
  EXPECT_FALSE(fs::exists(InHome("drives/c/d/a")));
  EXPECT_EQ(test::ReadFile("drives/c/d/b"), "A");
  MoveFile(uR"(C:\d\b)", uR"(D:\moved)");  // the root of a drive is there before it is made
  EXPECT_EQ(test::ReadFile("drives/d/moved"), "A");

  DeleteFile(uR"(d:\MOVED)");
  EXPECT_FALSE(fs::exists(InHome("drives/d/moved")));
  try {
    DeleteFile(uR"(D:\moved)");
    FAIL() << "deleted a missing file";
  } catch (const WinError& e) {
    // The library's code for a missing file, as for Windows number 2.
    EXPECT_EQ(e.code(), 7u);
  }
  EXPECT_THROW(MoveFile(uR"(D:\missing)", uR"(D:\x)"), WinError);
  EXPECT_THROW(MoveFile(u"a", uR"(D:\x)"), InvalidArgument);
  EXPECT_THROW(DeleteFile(u"a"), InvalidArgument);
}

}  // namespace
}  // namespace hv::tfx::osdep::path
