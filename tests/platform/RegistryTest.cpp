/*
 * Exercises a registry that is kept in ini files: values go in through RegistryKey and are checked
 * through second key objects, through the raw file text and through stat. A key is a root plus a
 * backslash path, and the root picks the file, user.ini or machine.ini, in the folder that
 * ORV_HOME names. That variable belongs to the whole process, so the test that redirects it points
 * it back to the test home as its last step.
 */
#include "platform/Registry.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = R"(Software\Halvarn\Common\ORV\ConfigItems)";

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 0777;
}

TEST(Registry, LivesInTheUserFolderWhichTheFirstChangeMakesPrivately) {
  // Two levels are missing here, so the first SetValue has to create both folders before it can
  // write the file.
  const fs::path folder = test::Home() / "not" / "yet";
  setenv("ORV_HOME", folder.c_str(), 1);
  EXPECT_EQ(RegistryFile(RegistryRoot::User), (folder / "user.ini").string());
  EXPECT_EQ(RegistryFile(RegistryRoot::Machine), (folder / "machine.ini").string());

  RegistryKey key(RegistryRoot::User, kKey);
  EXPECT_FALSE(key.Exists());
  EXPECT_EQ(key.Value("MakeExternBulkBlockSize"), std::nullopt);
  EXPECT_TRUE(key.SubKeys().empty());
  EXPECT_FALSE(key.RemoveValue("MakeExternBulkBlockSize"));
  EXPECT_FALSE(key.Remove());
  EXPECT_FALSE(fs::exists(folder / "user.ini"));  // reading and failed changes write nothing

  ASSERT_TRUE(key.SetValue("MakeExternBulkBlockSize", 65536u));
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder / "user.ini"), 0600u);
  EXPECT_FALSE(fs::exists(folder / "machine.ini"));

  setenv("ORV_HOME", test::Home().c_str(), 1);
}

TEST(Registry, RoundTripsThroughTheFileOfEachRoot) {
  RegistryKey user(RegistryRoot::User, kKey);
  RegistryKey machine(RegistryRoot::Machine, R"(Software\Halvarn\Common\ORV)");
  ASSERT_TRUE(user.SetValue("DumpInterfaceLeaksPath", "%TEMP%/leaks with spaces.txt"));
  ASSERT_TRUE(user.SetValue("DumpInterfaceLeaks", 1u));
  ASSERT_TRUE(machine.SetValue("binDir", R"(C:\Prog\bin)"));

  // Written in lower case on purpose: key paths and value names are found whatever their case,
  // while the file keeps the spelling of the writer.
  const RegistryKey reread(RegistryRoot::User, R"(software\halvarn\common\orv\configitems)");
  EXPECT_TRUE(reread.Exists());
  EXPECT_EQ(reread.Text("dumpinterfaceleakspath"), "%TEMP%/leaks with spaces.txt");
  EXPECT_EQ(reread.Number("DumpInterfaceLeaks"), 1u);
  EXPECT_EQ(reread.Text("DumpInterfaceLeaks"), std::nullopt);  // a number is no text
  EXPECT_EQ(reread.Number("DumpInterfaceLeaksPath"), std::nullopt);
  EXPECT_EQ(RegistryKey(RegistryRoot::User, R"(Software\Halvarn\Common\ORV)").SubKeys(),
            std::vector<std::string>{"ConfigItems"});
  EXPECT_EQ(RegistryKey(RegistryRoot::Machine, R"(Software\Halvarn\Common\ORV)").Text("binDir"),
            R"(C:\Prog\bin)");
  // The same path under the other root finds nothing, because the two roots do not fall back on
  // each other.
  EXPECT_EQ(RegistryKey(RegistryRoot::Machine, kKey).Value("DumpInterfaceLeaks"), std::nullopt);

  // The quotes carry the type: text is stored quoted and a number bare, which is how Text and
  // Number can tell them apart on reading. %TEMP% is stored as it stands, not expanded.
  EXPECT_EQ(test::ReadFile("user.ini"),
            "[Software\\Halvarn\\Common\\ORV\\ConfigItems]\n"
            "DumpInterfaceLeaksPath=\"%TEMP%/leaks with spaces.txt\"\n"
            "DumpInterfaceLeaks=1\n");

  // The change goes through one key object and is read through another made earlier, so a key must
  // not answer from a snapshot taken when it was constructed.
  ASSERT_TRUE(user.RemoveValue("DUMPINTERFACELEAKS"));
  EXPECT_EQ(
      reread.Values(),
      (std::vector<RegistryEntry>{{"DumpInterfaceLeaksPath", "%TEMP%/leaks with spaces.txt"}}));
  ASSERT_TRUE(user.Remove());
  EXPECT_FALSE(reread.Exists());
}

TEST(Registry, AChangeReplacesTheFileWholeAndKeepsWhatItDoesNotTouch) {
  // CRLF line ends, a comment, a line that is no name=value pair and a byte that is not valid
  // UTF-8 all have to come through the rewrite byte for byte.
  const std::string handWritten =
      "; settings for this machine\r\n"
      "[Software\\Halvarn\\Common\\ORV]\r\n"
      "orvDir=\"/opt/orv\"\r\n"
      "garbage line \x01\xff\r\n"
      "[Other\\Vendor]\r\n"
      "keep=42\r\n";
  test::WriteFile("machine.ini", handWritten);
  const fs::path file = test::Home() / "machine.ini";
  fs::permissions(file, fs::perms(0640));
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);

  RegistryKey key(RegistryRoot::Machine, R"(Software\Halvarn\Common\ORV)");
  ASSERT_TRUE(key.SetValue("binDir", "/opt/orv/bin"));

  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // renamed into place, not rewritten in place
  EXPECT_EQ(after.st_mode & 0777, 0640u);  // the owner's choice of mode stays
  const std::string text = test::ReadFile("machine.ini");
  // The new value goes right after the last value of its section, before the garbage line, and
  // ends in a bare newline while the old lines keep their CRLF.
  EXPECT_EQ(text,
            "; settings for this machine\r\n"
            "[Software\\Halvarn\\Common\\ORV]\r\n"
            "orvDir=\"/opt/orv\"\r\n"
            "binDir=\"/opt/orv/bin\"\n"
            "garbage line \x01\xff\r\n"
            "[Other\\Vendor]\r\n"
            "keep=42\r\n");
  // Replacing by rename needs a second file for a while; afterwards only the lock file may remain
  // beside the target.
  for (const auto& entry : fs::directory_iterator(test::Home())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "machine.ini" || name == "machine.ini.lock") << "left behind: " << name;
  }
}

TEST(Registry, AFileThatCannotBeReadIsNeverReplaced) {
  fs::create_directories(test::Home() / "user.ini");  // exists, and is no file
  RegistryKey key(RegistryRoot::User, kKey);
  EXPECT_FALSE(key.SetValue("DumpInterfaceLeaks", 1u));
  EXPECT_TRUE(fs::is_directory(test::Home() / "user.ini"));
  EXPECT_EQ(key.Value("DumpInterfaceLeaks"), std::nullopt);
}

TEST(Registry, ChangesMadeAtTheSameTimeAllSurvive) {
  constexpr int kThreads = 8;
  constexpr int kValuesEach = 10;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // The remainder puts four threads on each of two keys, so writers collide within one section
      // as well as across sections of the same user.ini.
      RegistryKey key(RegistryRoot::User, "Concurrent\\" + std::to_string(t % 2));
      // Names carry the thread number, as in v3_7, so no thread overwrites another's value. A
      // change lost between reading and replacing the file would leave fewer than 8 * 10 = 80
      // values.
      for (int v = 0; v < kValuesEach; ++v)
        EXPECT_TRUE(key.SetValue("v" + std::to_string(t) + "_" + std::to_string(v), uint32_t(v)));
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::size_t count = 0;
  for (const char* sub : {"Concurrent\\0", "Concurrent\\1"})
    count += RegistryKey(RegistryRoot::User, sub).Values().size();
  EXPECT_EQ(count, std::size_t{kThreads * kValuesEach});
}

}  // namespace
}  // namespace hv::platform
