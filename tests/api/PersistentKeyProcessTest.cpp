// Keys written by one process find the same stores and instances in the next: this test writes
// them, and a second client process evaluates them in a fresh start of the library.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PersistentKeyFixture.hpp"
#include "orv/orv.h"
#include "platform/Process.hpp"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// The path class does the conversion from UTF-16. On POSIX systems its narrow form is UTF-8, which
// is what the child process writes in its report.
std::string Utf8(const std::u16string& text) { return std::filesystem::path(text).string(); }

// A closing newline adds no empty last element, so a report ending in "open 2" and a newline ends
// in exactly that entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST_F(PersistentKeyTest, KeysFindTheSameObjectsInAnotherProcess) {
  const std::u16string namedStore = u"O'Brien's \"store\"";
  std::vector<std::u16string> keys;
  {
    const Held<orvStore> a = NewStore("a.rwf");
    const Held<orvStore> b = NewStore("b.rwf");
    const Held<orvInstance> a1 = NewTest(a, u"a1");
    const Held<orvInstance> a2 = NewTest(a, u"a2");
    const Held<orvInstance> b1 = NewTest(b, u"b1");
    Commit(a);
    Commit(b);

    int32_t status = 0;
    const Held<orvInstList> list(orvCreateInstList(&status));
    // The stores alternate a, b, a, so the key has to return to a.rwf after b.rwf and still keep
    // this order.
    for (orvInstance instance : {a1.Get(), b1.Get(), a2.Get()}) {
      orvInstListPushBack(list, instance, &status);
    }
    const Held<orvStore> named(
        orvEnvironmentConnectParameter(Environment(), Text(namedStore), Text(u"RWF"),
                                       Text(ReadOnlyParameter("a.rwf")), nullptr, &status));
    ASSERT_EQ(status, 0);

    std::u16string unknownInstance = KeyOf(a2);
    // The opening tag is 8 characters long, so this is where the instance key starts. Only that
    // key is replaced; the basepoint stays valid and the failure comes from the instance lookup.
    const std::size_t begin = unknownInstance.find(u"<abskey>") + 8;
    unknownInstance.replace(begin, unknownInstance.find(u"</abskey>") - begin, u"VYU6nope");
    keys = {KeyOf(list), KeyOf(a), KeyOf(a2), unknownInstance, KeyOf(named)};
  }
  // With the handles of the block gone, the child has to work from the committed files alone.
  ASSERT_EQ(OpenStores(), 0U);

  std::string keyLines;
  for (const std::u16string& key : keys) keyLines += Utf8(key) + "\n";
  hv::test::WriteFile("keys.txt", keyLines);
  const std::string report = (hv::test::Home() / "report.txt").string();
  const std::vector<std::string> arguments = {(hv::test::Home() / "keys.txt").string(), report};
  // The child returns 2 for wrong arguments, 3 without an environment and 4 when the report could
  // not be written.
  ASSERT_EQ(platform::RunAndWait(ORV_KEY_CHILD, arguments), 0U);

  // A line reads status, container type, size, items. The lines follow the order of the keys, and
  // the open count is taken while the child still holds its results.
  EXPECT_EQ(Lines(hv::test::ReadFile(report)),
            (std::vector<std::string>{
                "0 40 3 a1;b1;a2",
                "0 41 1 |<filename>" + Utf8(hv::test::HomePath("a.rwf")) + "</filename>",
                "0 40 1 a2",
                "-1303 0 0",
                "0 41 1 " + Utf8(namedStore) + "|" + Utf8(ReadOnlyParameter("a.rwf")),
                "open 2",
            }))
      << "each file is opened once for all the keys that name it; the stores taken out of "
         "their containers were given back";
}

}  // namespace
}  // namespace hv::orv::test
