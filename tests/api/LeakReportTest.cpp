// The leak report as a developer switches it on in the user's registry: what a client left open
// at the last shut-down, and start-ups left unmatched at unload.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

namespace fs = std::filesystem;
using hv::test::Home;
using hv::test::HomePath;

constexpr std::string_view kSeparator =
    "=========================================================\n";

void WriteSettings(std::string_view values) {
  hv::test::WriteFile("user.ini",
                      "[Software\\Halvarn\\Common\\ORV\\ConfigItems]\n" + std::string(values));
}

/// Switches the report on into `file` in the home folder.
void ReportInto(std::string_view file) {
  WriteSettings("DumpInterfaceLeaksPath=\"" + (Home() / file).string() + "\"\n");
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

std::string Utf8(std::u16string_view text) { return fs::path(text).string(); }

/// A client that takes the library up, and two stores, and gives back neither store.
class LeakingClient {
 public:
  explicit LeakingClient(std::u16string_view secondName = u"second") {
    orvInit();
    int32_t status = 0;
    environment_ = Held<orvEnvironment>(orvGetEnvironment(1, Text(u""), kClientVersion, &status));
    first_ = Connect(u"first", u"<filename>" + NewFile("first.rwf") + u"</filename>");
    leakedInstance_ =
        Held<orvInstance>(orvStoreCreateInstanceByEntityName(first_, Text(u"test"), &status));
    // The second store's parameter text carries a password.
    second_ = Connect(secondName, u"<filename>" + NewFile("second.rwf") +
                                      u"</filename><pwd s=\"1\">secret-word</pwd>");
    const Text parameter = Text::Adopt(orvStoreGetParameter(second_, &status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(parameter.Value().find(u"secret-word"), std::u16string::npos)
        << "the store keeps the password, which the report must leave out";
    environment_ = {};
  }
  LeakingClient(const LeakingClient&) = delete;
  LeakingClient& operator=(const LeakingClient&) = delete;
  // The handles are given back only after the shut-down that reports them.
  ~LeakingClient() = default;

  orvStore First() const { return first_; }

 private:
  /// A committed, empty RWF store at `name` in the home folder; its path.
  std::u16string NewFile(std::string_view name) {
    int32_t status = 0;
    const Held<orvStore> store(orvEnvironmentConnectFile(
        environment_, Text(HomePath(name)), Text(u"RWF"), 2, Text(u""), nullptr, &status));
    orvStoreCommitTransaction(store, &status);
    EXPECT_EQ(status, 0);
    return HomePath(name);
  }

  Held<orvStore> Connect(std::u16string_view name, std::u16string_view parameter) {
    int32_t status = 0;
    Held<orvStore> store(orvEnvironmentConnectParameter(environment_, Text(name), Text(u"RWF"),
                                                        Text(parameter), nullptr, &status));
    EXPECT_EQ(status, 0);
    return store;
  }

  Held<orvEnvironment> environment_;
  Held<orvStore> first_;
  Held<orvStore> second_;
  Held<orvInstance> leakedInstance_;
};

/// Whether the store manager runs: only then is the store type RWF known.
bool LibraryRuns() {
  int32_t status = 0;
  const Held<orvEnvironment> environment(orvGetEnvironment(9, Text(u""), kClientVersion, &status));
  const Held<orvStore> store(orvEnvironmentConnectFile(
      environment, Text(HomePath("probe.rwf")), Text(u"RWF"), 2, Text(u""), nullptr, &status));
  return status == 0;
}

TEST(LeakReport, TellsEachStoreLeftOpenWithoutItsPassword) {
  ReportInto("leaks.txt");
  // Longer than any fixed buffer, with characters that a format would take for its own.
  const std::u16string name = u"100% %s%d %n " + std::u16string(3000, u'x');
  testing::internal::CaptureStderr();
  {
    const LeakingClient client(name);
    orvCleanup();
  }
  const std::string debug = testing::internal::GetCapturedStderr();
  const std::string report = hv::test::ReadFile("leaks.txt");

  EXPECT_EQ(Occurrences(report, "Environment: 1\n"), 2u) << report;
  const std::size_t first =
      report.find("Name:        first\nType:        RWF\nParameter:   <filename>" +
                  (Home() / "first.rwf").string() + "</filename>\n");
  const std::size_t second = report.find("Name:        " + Utf8(name) + "\nType:        RWF\n");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second) << "stores in the order they were opened";
  EXPECT_NE(report.find("<pwd s=\"1\"></pwd>"), std::string::npos) << report.substr(second);
  EXPECT_EQ(report.find("secret-word"), std::string::npos);
  EXPECT_EQ(debug.find("secret-word"), std::string::npos);
  // The data cache's list names the instance whose handle is still held.
  EXPECT_NE(report.find("test\t1\t"), std::string::npos) << report;
  // One header (separator and time), then one separator per store.
  EXPECT_EQ(Occurrences(report, kSeparator), 3u);
  EXPECT_EQ(Occurrences(debug, "\n=orvLog=\n"), 2u);
  EXPECT_NE(debug.find(Utf8(name)), std::string::npos);
}

TEST(LeakReport, IsWrittenOnlyWhereTheSettingsSay) {
  setenv("ORV_LEAK_TEST_DIR", Home().c_str(), 1);
  const struct {
    std::string settings;
    std::string file;  // where the report lands; empty: nowhere
  } kSettings[] = {
      {"", ""},
      {"DumpInterfaceLeaks=0\n", ""},
      {"DumpInterfaceLeaks=\"1\"\n", ""},  // a text is no number
      {"DumpInterfaceLeaks=1\n", "drives/c/orvdump.txt"},
      {"DumpInterfaceLeaksPath=\"%ORV_LEAK_TEST_DIR%/expanded.txt\"\nDumpInterfaceLeaks=0\n",
       "expanded.txt"},
  };
  for (const auto& setting : kSettings) {
    SCOPED_TRACE(setting.settings);
    fs::remove_all(Home() / "drives");
    fs::remove(Home() / "expanded.txt");
    WriteSettings(setting.settings);
    testing::internal::CaptureStderr();
    {
      const LeakingClient client;
      orvCleanup();
    }
    const std::string debug = testing::internal::GetCapturedStderr();
    if (setting.file.empty()) {
      EXPECT_EQ(debug, "");
      EXPECT_FALSE(fs::exists(Home() / "drives"));
      EXPECT_FALSE(fs::exists(Home() / "expanded.txt"));
    } else {
      EXPECT_EQ(Occurrences(hv::test::ReadFile(setting.file), "Environment: 1\n"), 2u);
    }
  }
  unsetenv("ORV_LEAK_TEST_DIR");
}

TEST(LeakReport, AFileThatCannotBeWrittenDoesNotStopTheShutDown) {
  hv::test::WriteFile("plain-file", "");
  ReportInto("plain-file/leaks.txt");
  testing::internal::CaptureStderr();
  {
    const LeakingClient client;
    orvCleanup();
    int32_t status = 0;
    EXPECT_EQ(Text::Adopt(orvStoreGetName(client.First(), &status)).Value(), u"first")
        << "a leaked store stays usable as an object";
  }
  const std::string debug = testing::internal::GetCapturedStderr();
  EXPECT_NE(debug.find("Name:        first\n"), std::string::npos) << "standard error has it";
  EXPECT_FALSE(LibraryRuns()) << "the store manager was stopped";
  orvInit();
  EXPECT_TRUE(LibraryRuns()) << "and starts again";
  orvCleanup();
}

// Runs `body` in a child process that then exits normally, so that the library unloads.
bool ExitsCleanly(void (*body)()) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    std::exit(0);
  }
  int result = 0;
  if (child < 0 || waitpid(child, &result, 0) != child) return false;
  return WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

TEST(LeakReport, UnloadTellsOfStartUpsLeftUnmatched) {
  ReportInto("leaks.txt");
  EXPECT_TRUE(ExitsCleanly([] {
    orvInit();
    orvInit();
    orvCleanup();
  }));
  const std::string report = hv::test::ReadFile("leaks.txt");
  EXPECT_EQ(Occurrences(report, std::string(kSeparator) + "orvInit without orvCleanup(1)\n"), 1u)
      << report;
  EXPECT_EQ(report.find("Environment:"), std::string::npos);

  EXPECT_TRUE(ExitsCleanly([] {
    orvInit();
    orvCleanup();
  }));
  EXPECT_EQ(hv::test::ReadFile("leaks.txt"), report) << "balanced calls leave nothing to tell";
}

}  // namespace
}  // namespace hv::orv::test
