/*
 * Supplies main for the test programs and gives each test a fresh temporary folder. A listener
 * added before the run makes the folder when a test starts, keeps its path in one variable and
 * exports it as ORV_HOME, then deletes it when the test ends. The helpers resolve names against
 * that variable, so they belong inside a running test.
 */
#include "support/TestHome.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace hv::test {
namespace {

std::filesystem::path home;

class HomeForEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string name = std::filesystem::temp_directory_path() / "orv-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so name holds the real path only from here on.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
    home = name;
    setenv("ORV_HOME", name.c_str(), 1);
  }

  void OnTestEnd(const testing::TestInfo&) override { std::filesystem::remove_all(home); }
};

}  // namespace

const std::filesystem::path& Home() { return home; }

std::u16string HomePath(std::string_view name) { return (home / name).u16string(); }

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  // Joining an absolute path drops home, which is how both kinds of path work.
  std::filesystem::create_directories((home / path).parent_path());
  std::ofstream file(home / path, std::ios::binary);
  // The flush brings a late write error to light here, where it can still throw.
  if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  const std::ifstream file(home / path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

}  // namespace hv::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The listener list takes ownership, so nothing here deletes the object.
  testing::UnitTest::GetInstance()->listeners().Append(new hv::test::HomeForEachTest);
  return RUN_ALL_TESTS();
}
