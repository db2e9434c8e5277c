/*
 * Creates RWF stores whose model is given by namespace and checks when the library can find that
 * model's file in an installation folder. A test records the folder "inst" of its home folder in
 * machine.ini and writes a model file below it; NewStore then passes the namespace in a model
 * element. Both the record and the file must be in place before the store is made, and the file
 * must be readable as a model, or no store comes back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

constexpr std::u16string_view kBench = u"http://orv.example/DataModels/Lab/Bench/1_0";
// The path follows from the namespace: the part after the host, DataModels/Lab/Bench/1_0, is the
// folder, and its parts after DataModels, joined by underscores, name the file Lab_Bench_1_0.xml.
constexpr std::string_view kBenchFile = "inst/DataModels/Lab/Bench/1_0/Lab_Bench_1_0.xml";

// A model of its own that stands on the built-in base model, which it names by namespace too.
constexpr std::string_view kBenchModel = R"(<?xml version="1.0" encoding="UTF-8"?>
<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Lab/Bench/1_0">
    <entity name="rig" supertype="aotest">
      <attribute name="location" type="String"/>
    </entity>
  </model>
</orv>
)";

class InstalledModelTest : public LibraryTest {
 protected:
  // Without this record the model file is not found even when it lies in its place, as the first
  // case of the refusal test shows.
  static void RecordInstallation() {
    hv::test::WriteFile("machine.ini", "[Software\\Halvarn\\Common\\ORV]\norvDir=\"" +
                                           (hv::test::Home() / "inst").string() + "\"\n");
  }

  /// A new RWF store of the model of that namespace, and the status of making it.
  Held<orvStore> NewStore(std::u16string_view namespaceUri, int32_t& status) {
    const std::u16string model = u"<model>" + std::u16string(namespaceUri) + u"</model>";
    return Held<orvStore>(
        orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath("bench.rwf")),
                                  Text(u"RWF"), 2, Text(model), nullptr, &status));
  }
};

TEST_F(InstalledModelTest, AModelOfANamespaceIsReadFromTheInstallationFolder) {
  RecordInstallation();
  hv::test::WriteFile(kBenchFile, kBenchModel);
  int32_t status = 0;
  const Held<orvStore> store = NewStore(kBench, status);
  ASSERT_EQ(status, 0);
  const Held<orvModel> model(orvStoreGetModel(store, &status));
  // Only the text in kBenchModel defines "rig" here, so finding it shows that the installed file
  // was read.
  const Held<orvEntity> rig(orvModelGetEntity(model, Text(u"rig"), &status));
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Text::Adopt(orvEntityGetName(rig, &status)).Value(), u"rig");
  // The base model it uses still comes from the library, as nothing of it is installed.
  const Held<orvEntity> test(orvModelGetEntity(model, Text(u"aotest"), &status));
  EXPECT_EQ(status, 0);
}

TEST_F(InstalledModelTest, ANamespaceWithoutAnInstalledOrBuiltInFileIsRefused) {
  struct Case {
    const char* what;
    bool installation;
    std::string_view file;
  };
  for (const Case& c : {Case{"no installation recorded", false, kBenchModel},
                        Case{"installed file damaged", true, "<orv version=\"1\"><model"},
                        Case{"nothing installed there", true, {}}}) {
    SCOPED_TRACE(c.what);
    // The cases share one home folder, so what the last one left must go first. Otherwise the
    // third case, which writes no model file, would still find the damaged one of the second.
    std::filesystem::remove_all(hv::test::Home() / "inst");
    std::filesystem::remove(hv::test::Home() / "machine.ini");
    if (c.installation) RecordInstallation();
    if (!c.file.empty()) hv::test::WriteFile(kBenchFile, c.file);
    int32_t status = 0;
    const Held<orvStore> store = NewStore(kBench, status);
    // Errors are negative codes. The three cases may fail with different ones, so only the sign is
    // checked, along with the absence of a store.
    EXPECT_LT(status, 0);
    EXPECT_EQ(store.Get(), nullptr);
  }
}

}  // namespace
}  // namespace hv::orv::test
