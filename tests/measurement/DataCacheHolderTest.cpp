/*
 * Checks the lifetime and order of plug-ins attached through a holder, using a plug-in that writes
 * to a shared log. The fixture registers two factories under fixed names, a test attaches them by
 * name, and the log then shows the order of making and detaching.
 */
#include "measurement/DataCacheHolder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "datacache/PluginRegistry.hpp"
#include "datacache/Structure.hpp"
#include "measurement/MeasurementFixture.hpp"

namespace hv::orv::test {
namespace {

/// A plug-in that writes when it is made and when it is let go.
class LoggingPlugin final : public DataCache::IPluginDa {
 public:
  LoggingPlugin(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {
    log_.push_back("make " + name_);
  }
  uint32_t AddRef() noexcept override { return ++count_; }
  uint32_t Release() noexcept override {
    // The count is kept in a local because `count_` is gone once the object has deleted itself.
    const uint32_t count = --count_;
    if (count == 0) delete this;
    return count;
  }
  bool QueryInterface(const DataCache::Guid& /*id*/, void** out) noexcept override {
    *out = nullptr;
    return false;
  }
  void OnDetach() noexcept override { log_.push_back("detach " + name_); }

 private:
  // Private, so an instance can end only through Release.
  ~LoggingPlugin() = default;
  std::string name_;
  std::vector<std::string>& log_;
  // Starts at one: whoever makes the plug-in already owns a reference.
  std::atomic<uint32_t> count_{1};
};

class DataCacheHolderTest : public testing::Test {
 protected:
  DataCacheHolderTest() {
    for (const char* name : {"first", "second"}) {
      DataCache::RegisterPlugin(
          std::u16string(name, name + std::strlen(name)),
          [this, name](ToStructureDa&) { return new LoggingPlugin(name, log_); });
    }
  }
  // The factories capture `this` and write to `log_`, so they are unregistered while the fixture
  // still lives.
  ~DataCacheHolderTest() override {
    DataCache::UnregisterPlugin(u"first");
    DataCache::UnregisterPlugin(u"second");
  }

  std::vector<std::string> log_;
};

// The inner scope ends the holder before the log is compared, which is what produces the last
// entry, "detach second".
TEST_F(DataCacheHolderTest, ReplacingAPluginLetsTheFirstGoBeforeTheSecondIsMade) {
  {
    DataCacheHolder holder;
    ASSERT_NE(holder.Get(), nullptr);
    holder.AttachPlugin(u"first");
    holder.AttachPlugin(u"second");
    EXPECT_TRUE(holder.IsAttached());
    EXPECT_NE(holder->GetPluginInterface(), nullptr);
  }
  EXPECT_EQ(log_, (std::vector<std::string>{"make first", "detach first", "make second",
                                            "detach second"}));
}

TEST_F(DataCacheHolderTest, AFailedAttachLeavesNonAttached) {
  DataCacheHolder holder(ToStructureDa::CreateDastru());
  holder.AttachPlugin(u"first");
  const auto [code, message] = FailureOf([&] { holder.AttachPlugin(u"no such plug-in"); });
  EXPECT_EQ(code, Code(Status::PluginNotAvailable));
  EXPECT_TRUE(message.ends_with(u"Error while loading interface "));
  EXPECT_FALSE(holder.IsAttached());
  EXPECT_EQ(holder->GetPluginInterface(), nullptr);
  // The failed attach had already let the earlier plug-in go, so there is no falling back to it.
  EXPECT_EQ(log_, (std::vector<std::string>{"make first", "detach first"}));
}

}  // namespace
}  // namespace hv::orv::test
