/*
 * Tests the counted start-up and clean-up of the library, and how environments are shared by id
 * and admitted by client version. The running state is seen from outside, by trying to connect a
 * file through an environment. Start-ups have no owner object, so each test must undo its own: one
 * left open would let a later test find the library running where it expects it stopped.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "api/ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// Whether the library runs: only a started library knows the store type RWF.
bool Runs(orvEnvironment environment) {
  int32_t status = 0;
  const Held<orvStore> store(
      orvEnvironmentConnectFile(environment, Text(hv::test::HomePath("probe.rwf")), Text(u"RWF"), 2,
                                Text(u""), nullptr, &status));
  // Any third status fails the test here instead of passing for a stopped library.
  EXPECT_TRUE(status == 0 || status == -4125) << status;
  return status == 0;
}

Held<orvEnvironment> GetEnvironment(uint32_t id, uint32_t clientVersion = kClientVersion) {
  int32_t status = 0;
  Held<orvEnvironment> environment(orvGetEnvironment(id, Text(u""), clientVersion, &status));
  EXPECT_EQ(status, 0);
  return environment;
}

// Open start-ups go 1, 2, then 1 after the first clean-up, 2 and 1 again through the other pair,
// and 0 at the end, so both pairs of calls share one count.
TEST(StartUp, CallsPairUp) {
  const Held<orvEnvironment> environment = GetEnvironment(1);
  orvInit();
  orvInitEmbedded();
  orvCleanup();
  EXPECT_TRUE(Runs(environment)) << "one start-up is still open";
  Init();
  Cleanup();
  EXPECT_TRUE(Runs(environment));
  orvCleanup();
  EXPECT_FALSE(Runs(environment));
}

// Were the two early clean-ups counted below zero, the single start-up would only reach -1 and the
// probe would fail.
TEST(StartUp, CleanupWithoutStartUpIsIgnored) {
  const Held<orvEnvironment> environment = GetEnvironment(1);
  orvCleanup();
  Cleanup();
  orvInit();
  EXPECT_TRUE(Runs(environment)) << "the start-up after them is not skipped";
  orvCleanup();
  EXPECT_FALSE(Runs(environment));
}

TEST(Environments, OneObjectPerIdUntilTheLastCleanup) {
  orvInit();
  Held<orvEnvironment> first = GetEnvironment(7);
  const Held<orvEnvironment> again = GetEnvironment(7, kClientVersion - 1);
  const Held<orvEnvironment> other = GetEnvironment(8);
  EXPECT_EQ(first.Get(), again.Get());
  EXPECT_NE(first.Get(), other.Get());
  int32_t status = 0;
  EXPECT_EQ(orvEnvironmentGetEnvironmentId(again, &status), 7u);
  EXPECT_EQ(orvEnvironmentGetClientOrvVersion(again, &status), kClientVersion)
      << "the first call's version is kept";
  // Packed as in the next test, this number is version 1.7.1 with build 3946.
  EXPECT_EQ(orvEnvironmentGetOrvVersion(again, &status), 6049642u);
  EXPECT_EQ(status, 0);
  orvRelease(first.Release());
  EXPECT_EQ(orvEnvironmentGetEnvironmentId(again, &status), 7u) << "each call has its reference";

  orvCleanup();
  EXPECT_EQ(orvEnvironmentGetEnvironmentId(again, &status), 7u) << "a held one stays an object";
  EXPECT_EQ(status, 0);
  orvInit();
  const Held<orvEnvironment> renewed = GetEnvironment(7);
  // The old object is still held here, so its address cannot have been reused and different
  // pointers do mean different objects.
  EXPECT_NE(renewed.Get(), again.Get());
  orvCleanup();
}

TEST(Environments, ClientVersionsUpToThisLibraryAreServed) {
  constexpr auto version = [](uint32_t major, uint32_t minor, uint32_t update, uint32_t build) {
    // Build takes the low 14 bits, update and minor 4 bits each, so 16383 and 15 are the largest
    // values that do not spill into the next field.
    return (major << 22) | (minor << 18) | (update << 14) | build;
  };
  struct Case {
    uint32_t clientVersion;
    int32_t status;
  };
  // Build 9999 is served although it is above the library's own, so only major, minor and update
  // count. The case with 0xF0000000 shows that the top four bits are ignored: read as part of
  // major they would make it 961.
  const Case cases[] = {
      {version(1, 7, 1, 9999), 0},
      {version(1, 7, 0, 0), 0},
      {version(1, 6, 15, 0), 0},
      {version(0, 15, 15, 16383), 0},
      {0xF0000000 | version(1, 7, 1, 0), 0},
      {version(1, 7, 2, 0), -1000},
      {version(1, 8, 0, 0), -1000},
      {version(2, 0, 0, 0), -1000},
      {version(63, 0, 0, 0), -1000},
  };
  orvInit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clientVersion);
    int32_t status = 0;
    const Held<orvEnvironment> environment(
        orvGetEnvironment(2, Text(u"client"), c.clientVersion, &status));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(environment.Get() != nullptr, c.status == 0);
  }
  int32_t status = 0;
  EXPECT_EQ(orvGetEnvironment(2, nullptr, kClientVersion, &status), nullptr);
  EXPECT_EQ(status, -1007);
  // A status that already holds an error makes the call return null and leave the code as it was,
  // so each call that is to be tested needs a status of 0 first.
  status = -3;
  EXPECT_EQ(orvGetEnvironment(2, Text(u""), kClientVersion, &status), nullptr);
  EXPECT_EQ(status, -3);
  orvCleanup();
}

}  // namespace
}  // namespace hv::orv::test
