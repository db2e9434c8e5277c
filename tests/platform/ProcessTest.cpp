/*
 * Runs small shell scripts through RunAndWait and checks the arguments they receive, the status
 * that comes back and the state they start in. Each script writes its arguments to a file beside
 * itself, so that file shows both what arrived and whether the program ran at all. RunAndWait
 * gives kNoExitStatus when it could not run the program.
 */
#include "platform/Process.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestHome.hpp"

namespace hv::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A program that records its argument vector, each argument ended by a NUL, and then runs
// `body`.
std::string WriteProgram(std::string_view name, std::string_view body = "exit 0") {
  const fs::path path = test::Home() / name;
  test::WriteFile(
      path, "#!/bin/sh\nprintf '%s\\000' \"$0\" \"$@\" > \"$0.args\"\n" + std::string(body) + "\n");
  // The file needs the execute permission before it can be run; the "not-executable" test below
  // relies on WriteFile not giving it.
  fs::permissions(path, fs::perms::owner_all);
  return path.string();
}

std::vector<std::string> RecordedArguments(const std::string& program) {
  const std::string bytes = test::ReadFile(program + ".args");
  std::vector<std::string> arguments;
  // Each NUL ends an argument, so empty ones survive: "a\0\0" gives "a" and "". Bytes after the
  // last NUL would be dropped.
  for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
       start = end + 1)
    arguments.push_back(bytes.substr(start, end - start));
  return arguments;
}

TEST(Process, EachArgumentArrivesWholeAndUnread) {
  const std::string program = WriteProgram("record");
  // A shell reading these would split, expand or run them, and an option parser would take the
  // dashes for its own. They have to arrive byte for byte, the empty one included.
  const std::vector<std::string> arguments = {
      "plain",
      "with spaces",
      "\"quoted\"",
      "'single'",
      "a; touch injected",
      "$(touch injected)",
      "`touch injected`",
      "| touch injected &",
      "-leading-dash",
      "--",
      "line\nbreak",
      "",
      "*",
      "\\back\\slash\\",
      "gr\xC3\xBC\xC3\x9F",
  };
  EXPECT_EQ(RunAndWait(program, arguments), 0u);
  // The script records $0 first, which is the path it was started by.
  std::vector<std::string> expected = {program};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(RecordedArguments(program), expected);
  // A command that did run would leave its file in the working folder, so both likely folders are
  // searched.
  EXPECT_FALSE(fs::exists(test::Home() / "injected"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST(Process, AnswersTheExitStatus) {
  EXPECT_EQ(RunAndWait(WriteProgram("three", "exit 3"), {}), 3u);
  // Death by a signal is reported the way shells do it, as 128 plus the signal number: 128 + 9 =
  // 137 for SIGKILL.
  EXPECT_EQ(RunAndWait(WriteProgram("killed", "kill -KILL $$"), {}), 128u + SIGKILL);
}

TEST(Process, RunsOnlyAnAbsoluteExecutableThatExists) {
  const std::string program = WriteProgram("record");
  test::WriteFile("not-executable", "#!/bin/sh\nexit 0\n");
  const fs::path previous = fs::current_path();
  // The program now lies in the current folder, so a search there or a relative path would find it
  // and leave an .args file.
  fs::current_path(test::Home());
  const std::vector<std::string> none;
  EXPECT_EQ(RunAndWait("record", none), kNoExitStatus);    // no search of the current folder
  EXPECT_EQ(RunAndWait("./record", none), kNoExitStatus);  // nor a path relative to it
  EXPECT_EQ(RunAndWait("sh", none), kNoExitStatus);        // nor of PATH
  fs::current_path(previous);
  EXPECT_FALSE(fs::exists(program + ".args"));

  EXPECT_EQ(RunAndWait((test::Home() / "missing").string(), none), kNoExitStatus);
  EXPECT_EQ(RunAndWait((test::Home() / "not-executable").string(), none), kNoExitStatus);
  EXPECT_EQ(RunAndWait(test::Home().string(), none), kNoExitStatus);
  // The s suffix keeps the NUL in the string. As a C string the argument would arrive as just
  // "cut".
  EXPECT_EQ(RunAndWait(program, std::vector<std::string>{"cut\0short"s}), kNoExitStatus);
  EXPECT_FALSE(fs::exists(program + ".args"));  // an argument it cannot pass whole runs nothing
}

TEST(Process, TheProgramStartsWithoutOurDescriptorsOrIgnoredSignals) {
  const int inherited = open("/dev/null", O_RDONLY);  // without close-on-exec, on purpose
  // At 3 or above it is none of the standard streams, which the program may well inherit.
  ASSERT_GE(inherited, 3);
  const std::string fd = std::to_string(inherited);
  // The script exits with 1 if the descriptor is open in it, and with 0 if it survives its own
  // SIGTERM. Only when neither was inherited does the signal end it, giving 128 + 15 = 143.
  const std::string program =
      WriteProgram("clean", "if [ -e /dev/fd/" + fd + " ]; then exit 1; fi\nkill -TERM $$\nexit 0");
  struct sigaction ignore {};
  struct sigaction previous {};
  // An ignored signal stays ignored across exec, unlike one with a handler, so it has to be reset
  // explicitly before the program starts.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGTERM, &ignore, &previous);

  EXPECT_EQ(RunAndWait(program, {}), 128u + SIGTERM);

  sigaction(SIGTERM, &previous, nullptr);
  close(inherited);
}

}  // namespace
}  // namespace hv::platform
