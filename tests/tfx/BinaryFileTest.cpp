/*
 * Exercises opening, reading, writing, resizing and closing on real files in the test's folder.
 * Drive paths such as C:\new.bin land in drives/c below it, whatever their case, while InHome
 * yields a host path. A failed open or resize throws, whereas Read and Write report a refusal as
 * -1.
 */
#include "tfx/osdep/BinaryFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/TestHome.hpp"
#include "tfx/Exception.hpp"
#include "tfx/osdep/OSException.hpp"

namespace hv::tfx::osdep {
namespace {

String InHome(std::string_view name) { return String(test::HomePath(name).c_str()); }

// Reads at most 16 bytes with one call. An empty result means the end of the file, and the failure
// text keeps -1 apart from it.
std::string ReadSome(BinaryFile& file) {
  std::array<char, 16> buffer{};
  const int64_t count = file.Read(buffer.data(), buffer.size());
  return count < 0 ? "<failed>" : std::string(buffer.data(), static_cast<std::size_t>(count));
}

TEST(BinaryFile, CreatesKeepsAndTruncatesByMode) {
  constexpr uint32_t kReadWrite = BinaryFile::ReadWriteMode;
  EXPECT_THROW(BinaryFile(uR"(C:\new.bin)", kReadWrite), PosixError);
  {
    BinaryFile file(uR"(C:\new.bin)", kReadWrite | BinaryFile::CreateMode);
    EXPECT_EQ(file.Write("abc", 3), 3);
  }
  struct stat status {};
  ASSERT_EQ(stat((test::Home() / "drives/c/new.bin").c_str(), &status), 0);
  // A file made by CreateMode can be read and written by its owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  {
    // CreateMode keeps the content of a file that is already there, here found under a different
    // case.
    BinaryFile file(uR"(c:\NEW.bin)", kReadWrite | BinaryFile::CreateMode);
    EXPECT_EQ(ReadSome(file), "abc");
  }
  BinaryFile file(uR"(C:\new.bin)", kReadWrite | BinaryFile::TruncateMode);
  EXPECT_EQ(ReadSome(file), "");
  // Read while the file is still open: the truncation happens on opening, not at a later write or
  // close.
  EXPECT_EQ(test::ReadFile("drives/c/new.bin"), "");
}

TEST(BinaryFile, ReadsWritesCommitsAndResizes) {
  BinaryFile file(InHome("f.bin"), BinaryFile::WriteMode | BinaryFile::CreateMode);
  EXPECT_EQ(file.Write("hello", 5), 5);
  file.Commit();
  file.SetSize(2);
  EXPECT_EQ(test::ReadFile("f.bin"), "he");
  EXPECT_THROW(file.SetSize(-1), PosixError);
  file.Close();
  EXPECT_FALSE(file.IsOpen());

  file.Open(InHome("f.bin"), BinaryFile::ReadMode);
  EXPECT_EQ(file.Write("x", 1), -1);  // opened for reading only
  EXPECT_EQ(ReadSome(file), "he");
  EXPECT_EQ(ReadSome(file), "");
}

TEST(BinaryFile, RefusesASecondOpen) {
  test::WriteFile("f.bin", "x");
  BinaryFile file(InHome("f.bin"), BinaryFile::ReadMode);
  EXPECT_THROW(file.Open(InHome("f.bin"), BinaryFile::ReadMode), PosixError);
  // The refused second open leaves the first file open and readable.
  EXPECT_EQ(ReadSome(file), "x");
}

TEST(BinaryFile, AClosedFileDoesNothing) {
  BinaryFile file;
  char byte = 0;
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Read(&byte, 1), -1);
  EXPECT_EQ(file.Write(&byte, 1), -1);
  EXPECT_NO_THROW(file.Commit());
  EXPECT_NO_THROW(file.SetSize(0));
  EXPECT_NO_THROW(file.Close());
  // The count is tested before the closed state: 2^32 throws, where a count of 1 gives -1.
  EXPECT_THROW(file.Read(&byte, std::size_t{1} << 32), exception::OutOfRange);
}

}  // namespace
}  // namespace hv::tfx::osdep
