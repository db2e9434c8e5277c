/*
 * Checks the user text that a refused environment call leaves for orvGetUserMessage. A fixture
 * helper provokes one refused connect, and the tests then read the text in the same thread, in a
 * new thread, or after a further call. The text belongs to the calling thread and stays until a
 * later call replaces or clears it, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "api/ApiFixture.hpp"
#include "orv/orv.h"
#include "support/TestHome.hpp"

namespace hv::orv::test {
namespace {

std::u16string MessageOf(int32_t* status) { return Text::Adopt(orvGetUserMessage(status)).Value(); }

class UserMessage : public LibraryTest {
 protected:
  /// A connect that the store manager refuses with a user text: the file is no store.
  void FailToConnect() {
    hv::test::WriteFile("damaged.rwf", "no store at all");
    int32_t status = 0;
    const Held<orvStore> store(
        orvEnvironmentConnectFile(Environment(), Text(hv::test::HomePath("damaged.rwf")),
                                  Text(u"RWF"), 0, Text(u""), nullptr, &status));
    EXPECT_EQ(status, -4200);
  }
};

TEST_F(UserMessage, IsEmptyBeforeAnyEnvironmentCall) {
  // A fresh thread has made no environment call yet, whereas the test's own thread may carry a
  // text from an earlier test in the same process.
  std::thread([] {
    int32_t status = -9;
    EXPECT_EQ(MessageOf(&status), u"");
    EXPECT_EQ(status, -9) << "it runs whatever the word holds";
    EXPECT_EQ(MessageOf(nullptr), u"");
  }).join();
}

TEST_F(UserMessage, FailureLeavesItsTextForThatThreadAlone) {
  FailToConnect();
  int32_t status = 0;
  const std::u16string message = MessageOf(&status);
  EXPECT_NE(message.find(u"damaged.rwf"), std::u16string::npos);
  std::thread([] {
    int32_t own = 0;
    EXPECT_EQ(MessageOf(&own), u"");
  }).join();
  EXPECT_EQ(MessageOf(&status), message) << "reading it leaves it";

  // This call succeeds, and success clears the old text just as a failure without text does.
  const Held<orvStoreList> stores(orvEnvironmentListStores(Environment(), &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MessageOf(&status), u"") << "the next environment call clears it";
}

TEST_F(UserMessage, IsClearedByAFailureWithoutUserText) {
  FailToConnect();
  int32_t status = 0;
  // The refusal with -1007 brings no text of its own, so the one from the first connect must be
  // gone rather than be read as belonging to this failure.
  const Held<orvStore> store(orvEnvironmentConnectFile(Environment(),
                                                       Text(hv::test::HomePath("a.rwf")),
                                                       Text(u"RWF"), 2, nullptr, nullptr, &status));
  EXPECT_EQ(status, -1007);
  EXPECT_EQ(MessageOf(&status), u"");
}

TEST_F(UserMessage, OnlyEnvironmentCallsTouchIt) {
  FailToConnect();
  int32_t status = 0;
  // This takes the environment handle too, yet the text from the connect survives it.
  EXPECT_EQ(orvEnvironmentGetEnvironmentId(Environment(), &status), 1u);
  EXPECT_NE(MessageOf(&status), u"");
}

}  // namespace
}  // namespace hv::orv::test
