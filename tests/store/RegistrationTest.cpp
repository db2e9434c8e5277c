/*
 * Runs URI file registration against a stand-alone shell script that plays the registration tool
 * and writes down the arguments it receives. A test arranges the installation's `binDir`,
 * registers or unregisters a file, then compares the recorded runs with `ToolCall` and looks at
 * the deferred key. A registration that the tool completes leaves no record; one that it cannot
 * complete leaves the file's host path under the deferred key, unless that path cannot be written
 * there. The fixture installs a working tool first, so tests for other situations must change it
 * before the call.
 */
#include "store/Registration.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orv/Exception.hpp"
#include "platform/Registry.hpp"
#include "store/Installation.hpp"
#include "store/RegistrationDeferred.hpp"
#include "store/RegistrationTool.hpp"
#include "support/TestHome.hpp"

namespace hv::orv {
namespace {

namespace fs = std::filesystem;
using Runs = std::vector<std::vector<std::string>>;  // each run's argument vector

platform::RegistryKey InstallationKey() {
  return {platform::RegistryRoot::Machine, kInstallationKey};
}

platform::RegistryKey DeferredKey() {
  return {platform::RegistryRoot::Machine, kDeferredRegistrationKey};
}

// An installation whose registration tool is a script that records its argument vector (each
// argument ended by a NUL) in `calls`, one file a call, and ends with a chosen status.
class Registration : public testing::Test {
 protected:
  // Every test starts with a tool that succeeds; a test that needs a failing one or none replaces
  // this arrangement itself.
  void SetUp() override { InstallTool("bin", 0); }

  // May be called again within a test: `binDir_` and the registry then both point to the newest
  // tool, while all tools share one `calls` folder.
  void InstallTool(const std::string& folder, int status) {
    binDir_ = test::Home() / folder;
    fs::create_directories(binDir_);
    fs::create_directories(test::Home() / "calls");
    const fs::path tool = binDir_ / "orvReg.exe";
    // Quoting `"$@"` keeps each argument whole, with its spaces and line breaks, and `$0` records
    // which tool was started. NUL can end each one because no argument can contain it. The file is
    // named by the time in nanoseconds, which gives every run its own file.
    test::WriteFile(tool,
                    "#!/bin/sh\n"
                    "printf '%s\\000' \"$0\" \"$@\" > \"" +
                        (test::Home() / "calls").string() +
                        "/$(date +%s%N)\"\n"
                        "exit " +
                        std::to_string(status) + "\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(tool, fs::perms::owner_all);
    // Recorded without its separator: the installation's directory gets one.
    ASSERT_TRUE(InstallationKey().SetValue("binDir", binDir_.string()));
  }

  // The argument vectors of the tool's runs, in order.
  static Runs Calls() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(test::Home() / "calls"))
      files.push_back(entry.path());
    // A directory is listed in no particular order. The names are times with equally many digits,
    // so sorting them as text gives the order of the runs.
    std::sort(files.begin(), files.end());
    Runs calls;
    for (const fs::path& file : files) {
      const std::string bytes = test::ReadFile(file);
      std::vector<std::string>& call = calls.emplace_back();
      // Each NUL closes one argument: the bytes `a`, NUL, `b c`, NUL give "a" and "b c". An empty
      // argument is kept as an empty string.
      for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
           start = end + 1)
        call.push_back(bytes.substr(start, end - start));
    }
    return calls;
  }

  // Puts the path of the tool installed last in front of `rest`, because the script records its
  // own path first. Call it after `InstallTool`, not before.
  std::vector<std::string> ToolCall(std::initializer_list<std::string> rest) const {
    std::vector<std::string> call = {(binDir_ / "orvReg.exe").string()};
    call.insert(call.end(), rest);
    return call;
  }

  // A file in the test's folder, and its path as the library takes it.
  static std::u16string MakeFile(const std::string& name) {
    test::WriteFile(name, "<uri/>");
    return (test::Home() / name).u16string();
  }

  fs::path binDir_;
};

TEST_F(Registration, TheFileReachesTheToolAsOneArgumentWhateverItsNameHolds) {
  // Names that would be split, expanded or run if the command passed through a shell or were
  // joined into one line: spaces, quotes, `;`, `$(...)`, backticks, a line break. The last one
  // holds UTF-8 bytes beyond ASCII.
  const std::vector<std::string> names = {
      "plain.xml",
      "with spaces.xml",
      "\"quoted\" name.xml",
      "\" /u /i \"other.xml",
      "semi;colon & amp | pipe.xml",
      "$(touch injected).xml",
      "`touch injected`.xml",
      "-leading-dash.xml",
      "line\nbreak.xml",
      "%HOME%.xml",
      "gr\xC3\xBC\xC3\x9F.xml",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Clears the earlier names' runs, so that the comparison below also proves that the tool ran
    // exactly once for this name.
    fs::remove_all(test::Home() / "calls");
    fs::create_directories(test::Home() / "calls");
    EXPECT_TRUE(RegisterUriFile(MakeFile(name)));
    EXPECT_EQ(Calls(), Runs{ToolCall({"/o", "/i", (test::Home() / name).string()})});
  }
  EXPECT_FALSE(fs::exists(test::Home() / "injected"));
  // The tool succeeded each time, so nothing was deferred and the key was never created.
  EXPECT_FALSE(DeferredKey().Exists());
}

TEST_F(Registration, ADriveFileReachesTheToolAtItsHostPath) {
  test::WriteFile("drives/c/models/a.xml", "<uri/>");
  // The drive path is resolved to `drives/c/models/a.xml` in the home folder, though its letters
  // differ in case. The tool gets that host path and not the drive spelling.
  EXPECT_TRUE(RegisterUriFile(uR"(C:\Models\A.XML)"));
  EXPECT_EQ(Calls(),
            Runs{ToolCall({"/o", "/i", (test::Home() / "drives/c/models/a.xml").string()})});
}

TEST_F(Registration, AProgramFolderWithAnyCharactersRunsOnlyItsOwnTool) {
  // Moves the installation to a folder whose name holds a space, a quote, `;` and `#`. `ToolCall`
  // then expects exactly this folder in the recorded program path.
  InstallTool("b i\"n; touch injected #", 0);
  EXPECT_TRUE(RegisterUriFile(MakeFile("model.xml")));
  EXPECT_EQ(Calls(), Runs{ToolCall({"/o", "/i", (test::Home() / "model.xml").string()})});
  EXPECT_FALSE(fs::exists(test::Home() / "injected"));
}

TEST_F(Registration, WithoutAProgramFolderTheLatestRegistrationIsRecorded) {
  ASSERT_TRUE(InstallationKey().RemoveValue("binDir"));
  ASSERT_TRUE(InstallationKey().SetValue("orvDir", "/opt/orv"));
  const std::u16string first = MakeFile("first.xml");
  const std::u16string second = MakeFile("second with \"quotes\".xml");

  // False means that the tool did not register the file; the path has been recorded nevertheless.
  EXPECT_FALSE(RegisterUriFile(first));
  EXPECT_EQ(DeferredKey().Text("orv_internal"), (test::Home() / "first.xml").string());
  EXPECT_FALSE(RegisterUriFile(second));
  // The whole key is compared: the second file replaced the first under the same name and did not
  // add an entry.
  EXPECT_EQ(DeferredKey().Values(),
            (std::vector<platform::RegistryEntry>{
                {"orv_internal", (test::Home() / "second with \"quotes\".xml").string()}}));
  EXPECT_EQ(InstallationKey().Text("orvDir"), "/opt/orv");  // the rest of the file stays
  EXPECT_TRUE(Calls().empty());

  const std::vector<tfx::String> recorded = ReadDeferredRegistrations();
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(std::u16string(recorded[0].view()), second);
  EXPECT_TRUE(DeleteDeferredRegistrations());
  EXPECT_TRUE(ReadDeferredRegistrations().empty());
}

TEST_F(Registration, AToolThatFailsOrCannotRunLeavesARecord) {
  const std::u16string file = MakeFile("model.xml");
  const std::string host = (test::Home() / "model.xml").string();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::size_t runs;
  };
  // `runs` tells the two kinds of failure apart: a tool that ends with status 3 was started once,
  // while the other two arrangements must start nothing. All three have to leave the same record.
  const std::vector<Case> cases = {
      {"exit status 3", [&] { InstallTool("bin", 3); }, 1},
      {"no tool in the folder",
       [&] {
         ASSERT_TRUE(InstallationKey().SetValue("binDir", (test::Home() / "calls").string()));
       },
       0},
      {"a relative folder, though the tool lies there",
       [&] {
         // Makes the relative `bin` lead to the real tool, so that only the rule against relative
         // folders can keep it from running.
         fs::current_path(test::Home());
         ASSERT_TRUE(InstallationKey().SetValue("binDir", "bin"));
       },
       0},
  };
  const fs::path previous = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before `arrange`: the second case uses the emptied `calls` folder as a program
    // folder without a tool.
    fs::remove_all(test::Home() / "calls");
    fs::create_directories(test::Home() / "calls");
    // An older entry is planted so that the check below proves it is overwritten, not merely that
    // some record exists.
    ASSERT_TRUE(DeferredKey().SetValue("orv_internal", "older"));
    c.arrange();
    EXPECT_FALSE(RegisterUriFile(file));
    EXPECT_EQ(Calls().size(), c.runs);
    EXPECT_EQ(DeferredKey().Text("orv_internal"), host);
  }
  // The working directory belongs to the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(previous);
}

TEST_F(Registration, AFileNameThatCannotBeRecordedIsRefusedWithoutTouchingTheRegistry) {
  ASSERT_TRUE(InstallationKey().RemoveValue("binDir"));
  ASSERT_TRUE(InstallationKey().SetValue("orvDir", "/opt/orv"));
  const std::string before = test::ReadFile("machine.ini");
  // A real file whose name holds a quote, a line break and what looks like a section with its own
  // `binDir`. Written as it stands into `machine.ini`, it would read as further entries.
  const std::u16string file = MakeFile("x\"\n[Injected]\nbinDir=\"evil.xml");

  EXPECT_FALSE(RegisterUriFile(file));
  EXPECT_EQ(RegisterWithTool(u"orv_internal", file), RegistrationResult::Failed);
  // Comparing the complete text shows that neither a record nor a stray section was added.
  EXPECT_EQ(test::ReadFile("machine.ini"), before);
  EXPECT_EQ(GetBinDir().length(), 0u);
}

TEST_F(Registration, RefusesAMissingFileAndARelativePath) {
  // This file exists, so the relative `here.xml` passes the existence check and is refused for its
  // form. The relative `missing.xml` fails earlier, which shows that existence is checked first.
  MakeFile("here.xml");
  const fs::path previous = fs::current_path();
  fs::current_path(test::Home());
  struct Case {
    std::u16string path;
    std::u16string_view message;
  };
  const Case cases[] = {
      {test::HomePath("missing.xml"), u"uri file does not exist"},
      {u"missing.xml", u"uri file does not exist"},
      {uR"(C:\missing.xml)", u"uri file does not exist"},
      {u"here.xml", u"path is not an absolute path"},
      {u"", u"uri file does not exist"},
  };
  for (const Case& c : cases) {
    try {
      RegisterUriFile(c.path);
      ADD_FAILURE() << "no exception for " << fs::path(c.path);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Code(), Status::InvalidArgument);
      EXPECT_TRUE(e.Message().ends_with(c.message)) << fs::path(e.Message());
    }
  }
  fs::current_path(previous);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(DeferredKey().Exists());
  // For the same bad paths this function reports `Failed` where `RegisterUriFile` throws.
  EXPECT_EQ(RegisterWithTool(u"orv_internal", u""), RegistrationResult::Failed);
  EXPECT_EQ(RegisterWithTool(u"orv_internal", test::HomePath("missing.xml")),
            RegistrationResult::Failed);
}

TEST_F(Registration, UnregisteringRunsTheToolAndRecordsNothing) {
  // The tool fails on purpose: a failed registration would leave a record, a failed unregistration
  // must not.
  InstallTool("bin", 5);
  const std::u16string file = MakeFile("model; rm -rf.xml");
  const std::string host = (test::Home() / "model; rm -rf.xml").string();
  UnregisterWithTool(file);
  UnregisterWithToolShort(file);
  UnregisterWithTool(test::HomePath("missing.xml"));
  // Only two runs for three calls, because the missing file never reaches the tool. The short form
  // differs by leaving out `/i`.
  EXPECT_EQ(Calls(), (Runs{ToolCall({"/u", "/i", host}), ToolCall({"/u", host})}));
  EXPECT_FALSE(DeferredKey().Exists());
}

}  // namespace
}  // namespace hv::orv
