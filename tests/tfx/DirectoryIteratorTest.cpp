/*
 * Checks listing by wildcard pattern, for drive paths and for host paths. The fixture puts the
 * same three files into both places, which brings out the difference: names on a drive match in
 * any case, host names only in their own.
 */
#include "tfx/osdep/DirectoryIterator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestHome.hpp"

namespace hv::tfx::osdep {
namespace {

// Directory order is not fixed, so results are compared sorted. Capitals sort before small
// letters, which puts One before three.
std::vector<std::u16string> Sorted(const Vector<String>& paths) {
  std::vector<std::u16string> sorted;
  for (const String& path : paths) sorted.emplace_back(path.view());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

class DirectoryIteratorTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"One.TXT", "two.txt", "three.dat"}) {
      test::WriteFile(std::string("drives/c/d/") + name, "x");
      test::WriteFile(std::string("d/") + name, "x");
    }
  }
};

TEST_F(DirectoryIteratorTest, ListsMatchesAsThePatternsDirectoryAndTheName) {
  const Vector<String> paths = DirectoryIterator().List(uR"(c:\D\*.txt)");
  EXPECT_EQ(paths.capacity(), paths.size());
  // The directory part repeats the pattern's spelling, c:\D, though the folder is d on disk. The
  // names keep their spelling on disk.
  EXPECT_EQ(Sorted(paths), (std::vector<std::u16string>{uR"(c:\D\One.TXT)", uR"(c:\D\two.txt)"}));
}

TEST_F(DirectoryIteratorTest, MatchesHostNamesWithTheirCase) {
  const std::u16string directory = test::HomePath("d") + u"\\";
  // One.TXT is left out here, while the same pattern finds it on the drive.
  EXPECT_EQ(Sorted(DirectoryIterator().List(directory + u"*.txt")),
            std::vector<std::u16string>{directory + u"two.txt"});
  EXPECT_EQ(Sorted(DirectoryIterator().List(directory + u"?ne.*")),
            std::vector<std::u16string>{directory + u"One.TXT"});
}

TEST_F(DirectoryIteratorTest, ListsDotEntriesAndNothingOfAMissingDirectory) {
  EXPECT_EQ(Sorted(DirectoryIterator().List(uR"(C:\d\*)")),
            (std::vector<std::u16string>{uR"(C:\d\.)", uR"(C:\d\..)", uR"(C:\d\One.TXT)",
                                         uR"(C:\d\three.dat)", uR"(C:\d\two.txt)"}));
  EXPECT_EQ(DirectoryIterator().List(uR"(C:\missing\*)").size(), 0u);
  // Nothing follows the last backslash, so no name matches, although the directory exists.
  EXPECT_EQ(DirectoryIterator().List(uR"(C:\d\)").size(), 0u);
}

}  // namespace
}  // namespace hv::tfx::osdep
