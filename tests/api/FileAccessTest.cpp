// Who may use the files that a C client commits, exports and serialises, on real RWF and ORV
// files: a file written anew keeps the access of the one it replaces, a new one gets what the
// umask leaves, and a serialisation never replaces a file that an open store holds or that the
// user may not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ApiFixture.hpp"
#include "api/Handles.hpp"
#include "orv/Exception.hpp"
#include "orv/IStore.hpp"
#include "orv/orv.h"
#include "support/OtherUser.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

namespace fs = std::filesystem;

using hv::test::kOtherGroup;
using hv::test::kOtherUser;

/// The permission bits, owner and group of a file in the home folder.
struct Access {
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const Access&) const = default;
};

Access AccessOf(std::string_view name) {
  struct stat status {};
  EXPECT_EQ(stat((hv::test::Home() / name).c_str(), &status), 0) << name;
  return {status.st_mode & 07777, status.st_uid, status.st_gid};
}

ino_t InodeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status.st_ino;
}

std::string Octal(mode_t mode) {
  std::ostringstream text;
  text << std::oct << mode;
  return text.str();
}

void PrintTo(const Access& access, std::ostream* out) {
  *out << Octal(access.mode) << " owner " << access.owner << " group " << access.group;
}

/// Sets the process's umask for its life.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(umask(mask)) {}
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;
  ~Umask() { umask(old_); }

 private:
  mode_t old_;
};

class FileAccessTest : public LibraryTest {
 protected:
  /// One way of writing a whole file at a path of the home folder; the status it ends with.
  using Write = std::function<int32_t(FileAccessTest&, std::string_view name)>;
  struct Way {
    const char* what;
    /// The type of the store whose file a replacement finds there.
    std::u16string_view type;
    Write write;
  };

  Held<orvStore> Open(std::string_view name, std::u16string_view type, uint32_t mode,
                      int32_t& status) {
    return Held<orvStore>(orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath(name)),
                                                    Text(type), mode, Text(u""), nullptr, &status));
  }

  /// Opens, adds a test and commits.
  int32_t CommitNewTest(std::string_view name, std::u16string_view type, uint32_t mode) {
    int32_t status = 0;
    Held<orvStore> store = Open(name, type, mode, status);
    Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    orvStoreCommitTransaction(store, &status);
    return status;
  }

  /// A store with one test that it never commits, the source of exports and serialisations.
  Held<orvStore> Source() {
    int32_t status = 0;
    Held<orvStore> store = Open("source.orv", u"ORV", 3, status);
    Held<orvInstance> test(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
    EXPECT_EQ(status, 0);
    return store;
  }

  int32_t Serialize(orvStore store, std::string_view name) {
    int32_t status = 0;
    orvStoreSerialize(store, Text(hv::test::HomePath(name)), &status);
    return status;
  }

  int32_t Export(std::u16string_view type, std::string_view name) {
    int32_t status = 0;
    const std::u16string parameter = u"<filename>" + hv::test::HomePath(name) + u"</filename>";
    orvEnvironmentExportParameter(Environment(), Source(), Text(type), Text(parameter), nullptr,
                                  &status);
    return status;
  }

  /// The user text of a serialisation that fails, through the store's own interface.
  static std::u16string SerializeFailure(orvStore store, std::string_view name) {
    try {
      api::Face(store)->Serialize(hv::test::HomePath(name));
    } catch (const ExceptionUserMsg& failure) {
      return failure.UserText();
    }
    return u"(no failure)";
  }

  /// Every way of writing a whole file, for a file that is there (`replacing`) or not.
  static std::vector<Way> WaysToWriteAFile(bool replacing) {
    std::vector<Way> ways = {
        {"ORV commit of a new store", u"ORV",
         [](FileAccessTest& t, std::string_view name) { return t.CommitNewTest(name, u"ORV", 3); }},
        {"RWF commit of a new store", u"RWF",
         [](FileAccessTest& t, std::string_view name) { return t.CommitNewTest(name, u"RWF", 3); }},
        {"ORV export", u"ORV",
         [](FileAccessTest& t, std::string_view name) { return t.Export(u"ORV", name); }},
        {"RWF export", u"RWF",
         [](FileAccessTest& t, std::string_view name) { return t.Export(u"RWF", name); }},
        {"serialisation", u"ORV",
         [](FileAccessTest& t, std::string_view name) { return t.Serialize(t.Source(), name); }},
    };
    if (replacing) {
      ways.push_back({"ORV commit of a change", u"ORV", [](FileAccessTest& t, std::string_view n) {
                        return t.CommitNewTest(n, u"ORV", 1);
                      }});
    }
    return ways;
  }
};

TEST_F(FileAccessTest, FileWrittenAnewKeepsTheModeOwnerAndGroupOfTheOneItReplaces) {
  const Umask mask(022);
  // Only a privileged process may give a file away, or a group it is not in.
  const bool privileged = geteuid() == 0;
  const uid_t owner = privileged ? kOtherUser : geteuid();
  const gid_t group = privileged ? kOtherGroup : getegid();
  for (const Way& way : WaysToWriteAFile(true)) {
    SCOPED_TRACE(way.what);
    const std::string name = std::string(way.what) + ".store";
    ASSERT_EQ(CommitNewTest(name, way.type, 3), 0);
    const fs::path file = hv::test::Home() / name;
    ASSERT_EQ(chown(file.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(file.c_str(), 0664), 0);
    EXPECT_EQ(way.write(*this, name), 0);
    EXPECT_EQ(AccessOf(name), (Access{0664, owner, group}));
  }
}

TEST_F(FileAccessTest, NewFileGetsWhatTheUmaskLeaves) {
  for (const mode_t umask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    const Umask mask(umask);
    for (const Way& way : WaysToWriteAFile(false)) {
      const std::string name = std::string(way.what) + " " + Octal(umask) + ".store";
      SCOPED_TRACE(name);
      EXPECT_EQ(way.write(*this, name), 0);
      EXPECT_EQ(Octal(AccessOf(name).mode), Octal(0666 & ~umask));
    }
  }
}

// The document is written beside its file under a name that anyone who may write the folder can
// take first; a link put there must not carry the write into another file.
TEST_F(FileAccessTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
  hv::test::WriteFile("victim.txt", "not a store");
  const fs::path victim = hv::test::Home() / "victim.txt";
  for (const Way& way : WaysToWriteAFile(false)) {
    if (way.type != u"ORV") continue;
    SCOPED_TRACE(way.what);
    const std::string name = std::string(way.what) + ".orv";
    fs::create_symlink(victim, hv::test::Home() / (name + ".tmp"));
    EXPECT_EQ(way.write(*this, name), 0);
    EXPECT_EQ(hv::test::ReadFile("victim.txt"), "not a store");
    EXPECT_FALSE(fs::exists(fs::symlink_status(hv::test::Home() / (name + ".tmp"))));
    int32_t status = 0;
    Held<orvStore> reopened = Open(name, u"ORV", 0, status);
    EXPECT_EQ(status, 0) << "the document went to its own file";
  }
}

TEST_F(FileAccessTest, SerialisationNeverReplacesTheFileOfAnOpenStore) {
  ASSERT_EQ(CommitNewTest("store.rwf", u"RWF", 3), 0);
  ASSERT_EQ(CommitNewTest("other.orv", u"ORV", 3), 0);
  fs::create_symlink(hv::test::Home() / "store.rwf", hv::test::Home() / "link.rwf");
  const std::string rwfBytes = hv::test::ReadFile("store.rwf");
  const std::string orvBytes = hv::test::ReadFile("other.orv");
  int32_t status = 0;
  Held<orvEnvironment> second(orvGetEnvironment(2, Text(u""), kClientVersion, &status));
  {
    Held<orvStore> rwf = Open("store.rwf", u"RWF", 1, status);
    Held<orvStore> orv(orvEnvironmentConnectFile(second, Text(hv::test::HomePath("other.orv")),
                                                 Text(u"ORV"), 0, Text(u""), nullptr, &status));
    ASSERT_EQ(status, 0);
    const struct {
      const char* what;
      std::string_view target;
    } cases[] = {
        {"the store's own file", "store.rwf"},
        {"its own file by another path", "link.rwf"},
        {"the file of a store of another environment", "other.orv"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(Serialize(rwf, c.target), ORV_STATUS_FILE_ERROR);
      const std::u16string text = SerializeFailure(rwf, c.target);
      EXPECT_NE(text.find(hv::test::HomePath(c.target)), std::u16string::npos);
      EXPECT_NE(text.find(u"a store that is open in this process"), std::u16string::npos);
    }
    EXPECT_TRUE(hv::test::ReadFile("store.rwf") == rwfBytes) << "the RWF file is unchanged";
    EXPECT_TRUE(hv::test::ReadFile("other.orv") == orvBytes) << "the ORV file is unchanged";
    Held<orvStore> again = Open("store.rwf", u"RWF", 0, status);
    EXPECT_EQ(status, 0) << "the file is still the store's";
  }
  // Once no store holds it, a file the user may write is replaced as before.
  EXPECT_EQ(Serialize(Source(), "store.rwf"), 0);
  Held<orvStore> document = Open("store.rwf", u"ORV", 0, status);
  EXPECT_EQ(status, 0);
}

TEST_F(FileAccessTest, SerialisationNeverReplacesAFileTheUserMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // A folder where the other user may rename over any file, whatever the file's own mode.
  const fs::path shared = hv::test::Home() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(chmod(hv::test::Home().c_str(), 0755), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  const struct {
    const char* what;
    uid_t owner;
    mode_t mode;
    bool writable;
  } cases[] = {
      {"another user's file", 0, 0644, false},
      {"the user's own read-only file", kOtherUser, 0444, false},
      {"a file the user may write", 0, 0666, true},
  };
  Held<orvStore> source = Source();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("shared/") + c.what + ".orv";
    ASSERT_EQ(CommitNewTest(name, u"ORV", 3), 0);
    const fs::path file = hv::test::Home() / name;
    ASSERT_EQ(chown(file.c_str(), c.owner, 0), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const std::string before = hv::test::ReadFile(name);
    const ino_t inode = InodeOf(file);
    // The child acts as the other user: 0 when the serialisation ends as expected.
    const auto serialiseAsOtherUser = [&] {
      if (!hv::test::BecomeOtherUser()) return 2;
      if (c.writable) return Serialize(source, name) == 0 ? 0 : 1;
      const std::u16string text = SerializeFailure(source, name);
      const bool named = text.find(hv::test::HomePath(name)) != std::u16string::npos &&
                         text.find(u"may not write") != std::u16string::npos;
      return Serialize(source, name) == ORV_STATUS_FILE_ERROR && named ? 0 : 1;
    };
    EXPECT_EXIT(std::_Exit(serialiseAsOtherUser()), testing::ExitedWithCode(0), "");
    if (c.writable) {
      EXPECT_NE(InodeOf(file), inode) << "replaced";
      EXPECT_EQ(Octal(AccessOf(name).mode), Octal(c.mode));
    } else {
      EXPECT_TRUE(hv::test::ReadFile(name) == before) << "the file is unchanged";
      EXPECT_EQ(AccessOf(name), (Access{c.mode, c.owner, 0}));
    }
  }
}

}  // namespace
}  // namespace hv::orv::test
