/*
 * Attaches a reference-counted test plug-in to a structure through the registry and counts how
 * often it is made, detached and freed. The fixture registers a factory under one name, each test
 * attaches by that name, and the counters in the log show when the structure lets go of the
 * plug-in. Being detached and being freed are counted apart, since a plug-in that somebody still
 * holds outlives its detachment.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "TestModel.hpp"
#include "datacache/PluginRegistry.hpp"
#include "orv/InterfacePtr.hpp"

namespace DataCache::test {
namespace {

/// What became of the test plug-ins.
struct Log {
  int made = 0;
  int detached = 0;
  int freed = 0;
};

/// A plug-in that offers one interface, its own face, under the file interface's identity.
class TestPlugin final : public IPluginDa {
 public:
  TestPlugin(ToStructureDa& s, Log& log) : structure(&s), log_(log) { ++log_.made; }

  uint32_t AddRef() noexcept override { return ++references_; }
  uint32_t Release() noexcept override {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const uint32_t left = --references_;
    if (left == 0) {
      ++log_.freed;
      delete this;
    }
    return left;
  }
  bool QueryInterface(const Guid& id, void** out) noexcept override {
    *out = id == kFilePluginInterface ? this : nullptr;
    // A successful query hands out a reference of its own, which the caller has to release.
    if (*out != nullptr) AddRef();
    return *out != nullptr;
  }
  void OnDetach() noexcept override {
    ++log_.detached;
    structure = nullptr;
  }

  ToStructureDa* structure;

 private:
  ~TestPlugin() = default;

  // A new plug-in starts with one reference, which passes to the structure that attaches it.
  std::atomic<uint32_t> references_{1};
  Log& log_;
};

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() : s_(ToStructureDa::CreateDastru()) {
    RegisterPlugin(u"TestStore", [this](ToStructureDa& s) -> IPluginDa* {
      return refuse_ ? nullptr : new TestPlugin(s, log_);
    });
  }
  ~PluginTest() override { UnregisterPlugin(u"TestStore"); }

  // The cast holds because every factory in these tests makes a TestPlugin.
  TestPlugin* Attached() const { return static_cast<TestPlugin*>(s_->GetPluginInterface()); }

  // The log is declared before the structure and so is destroyed after it: a plug-in still
  // attached at the end writes its last counts here.
  Log log_;
  bool refuse_ = false;
  StructurePtr s_;
};

TEST_F(PluginTest, AttachReplaceAndDetach) {
  EXPECT_EQ(s_->GetPluginInterface(), nullptr);
  ASSERT_EQ(s_->AttachPlugin(u"teststore"), Err::Ok);  // names ignore case
  TestPlugin* first = Attached();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->structure, s_.get());

  hv::orv::tInterfacePtr<IPluginDa> held;
  EXPECT_TRUE(
      first->QueryInterface(kFilePluginInterface, reinterpret_cast<void**>(held.Receive())));
  EXPECT_EQ(held.Get(), first);
  void* none = this;
  EXPECT_FALSE(first->QueryInterface(kServerStoreInterface, &none));
  EXPECT_EQ(none, nullptr);

  // Attaching again replaces the plug-in; an interface taken from the old one stays valid.
  ASSERT_EQ(s_->AttachPlugin(u"TestStore"), Err::Ok);
  EXPECT_NE(Attached(), first);
  // Detached, but not freed: the structure gave up its reference while the held pointer keeps the
  // other one.
  EXPECT_EQ(log_.detached, 1);
  EXPECT_EQ(first->structure, nullptr);
  EXPECT_EQ(log_.freed, 0);
  held.Reset();
  EXPECT_EQ(log_.freed, 1);

  // A name nobody registered, or a factory that makes none, keeps what is attached.
  TestPlugin* second = Attached();
  EXPECT_EQ(s_->AttachPlugin(u"NoSuchStore"), Err::UnknownPlugin);
  refuse_ = true;
  EXPECT_EQ(s_->AttachPlugin(u"TestStore"), Err::PluginFailed);
  EXPECT_EQ(Attached(), second);

  s_->DetachPlugin();
  EXPECT_EQ(s_->GetPluginInterface(), nullptr);
  EXPECT_EQ(log_.detached, 2);
  EXPECT_EQ(log_.freed, 2);
  s_->DetachPlugin();  // nothing attached: nothing happens
  EXPECT_EQ(log_.detached, 2);
}

TEST_F(PluginTest, DeletingTheStructureReleasesItsPlugin) {
  refuse_ = false;
  ASSERT_EQ(s_->AttachPlugin(u"TestStore"), Err::Ok);
  // The plug-in is still attached here, so deleting the structure must both detach and free it.
  s_.reset();
  EXPECT_EQ(log_.detached, 1);
  EXPECT_EQ(log_.freed, 1);
}

TEST_F(PluginTest, TheRegistryKeepsOneFactoryAName) {
  // Registering the name again in other letters replaces the fixture's factory. One unregistering
  // therefore empties the name, and the second finds nothing left.
  int calls = 0;
  RegisterPlugin(u"TESTSTORE", [&](ToStructureDa& s) -> IPluginDa* {
    ++calls;
    return new TestPlugin(s, log_);
  });
  ASSERT_EQ(s_->AttachPlugin(u"TestStore"), Err::Ok);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(UnregisterPlugin(u"teststore"));
  EXPECT_FALSE(UnregisterPlugin(u"TestStore"));
  EXPECT_FALSE(FindPlugin(u"TestStore"));
  EXPECT_EQ(s_->AttachPlugin(u"TestStore"), Err::UnknownPlugin);
  EXPECT_NE(s_->GetPluginInterface(), nullptr);  // still the one attached before
}

}  // namespace
}  // namespace DataCache::test
