#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "api/ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

// Runs `body` in a child process that then exits normally, static destructors and all; true when
// the child got that far and its exit went without a crash.
bool ExitsCleanly(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    std::exit(0);
  }
  int result = 0;
  if (child < 0 || waitpid(child, &result, 0) != child) return false;
  return WIFEXITED(result) && WEXITSTATUS(result) == 0;
}

// The handles that a child keeps until its exit: a client that never gives them back. Held here
// so that they stay reachable to a leak checker.
void* gKept[2] = {};

// Goes through a store as a client would; every status may be an error, none may crash.
void UseStore(orvEnvironment environment, orvStore* kept) {
  int32_t status = 0;
  orvStore store = orvEnvironmentConnectFile(environment, Text(hv::test::HomePath("a.rwf")),
                                             Text(u"RWF"), 2, Text(u""), nullptr, &status);
  status = 0;
  orvRelease(orvStoreCreateInstanceByEntityName(store, Text(u"test"), &status));
  status = 0;
  orvStringFree(orvStoreGetName(store, &status));
  status = 0;
  orvStringFree(orvNodeGetPersistentKey(store, &status));
  status = 0;
  orvUndoBegin(store, &status);
  if (kept != nullptr) {
    *kept = store;
  } else {
    orvRelease(store);
  }
}

TEST(Shutdown, ExitWithHandlesStillHeld) {
  EXPECT_TRUE(ExitsCleanly([] {
    orvInit();
    int32_t status = 0;
    orvEnvironment environment = orvGetEnvironment(1, Text(u""), kClientVersion, &status);
    orvStore store = nullptr;
    UseStore(environment, &store);
    orvContainer container = orvCreateContainer(&status);
    orvContainerSetStore(container, store, &status);
    gKept[0] = container;
    gKept[1] = environment;
    // Held by the library alone, so released by its registry at exit.
    orvRelease(orvGetEnvironment(2, Text(u""), kClientVersion, &status));
  }));
}

TEST(Shutdown, CallsBeforeStartUpAndAfterTheLastCleanup) {
  EXPECT_TRUE(ExitsCleanly([] {
    int32_t status = 0;
    orvEnvironment environment = orvGetEnvironment(1, Text(u""), kClientVersion, &status);
    UseStore(environment, nullptr);
    orvInit();
    orvStore store = nullptr;
    UseStore(environment, &store);
    orvCleanup();
    UseStore(environment, nullptr);
    status = 0;
    orvStringFree(orvStoreGetName(store, &status));
    status = 0;
    orvStringFree(orvNodeGetPersistentKey(store, &status));
    orvRelease(store);
    orvRelease(environment);
  }));
}

TEST(Shutdown, KeysAreEvaluatedBeforeStartUpAndAfterTheLastCleanup) {
  EXPECT_TRUE(ExitsCleanly([] {
    int32_t status = 0;
    orvEnvironment environment = orvGetEnvironment(1, Text(u""), kClientVersion, &status);
    const auto evaluateEach = [environment] {
      const struct {
        std::u16string_view key;
        int32_t code;
      } cases[] = {
          {u"", ORV_STATUS_INVALID_PERSISTENT_KEY},
          {u"abc", ORV_STATUS_INVALID_PERSISTENT_KEY},
          {u"<a>", ORV_STATUS_INVALID_PERSISTENT_KEY},
          {u"<addressgroup/>", ORV_STATUS_NO_DATA},
      };
      for (const auto& c : cases) {
        int32_t code = 0;
        orvRelease(orvEnvironmentEvalPersistentKey(environment, Text(c.key), &code));
        if (code != c.code) std::exit(1);
      }
    };
    evaluateEach();
    orvInit();
    orvCleanup();
    evaluateEach();
    orvRelease(environment);
  }));
}

}  // namespace
}  // namespace hv::orv::test
