/*
 * Checks the registry of store types, the plugin behind each type, and the start-up and clean-up
 * of the library. The fixture has already registered one type with its plugin, so tests that add
 * types must remove them again to leave the shared registry as they found it. Definitions and
 * interfaces are held by reference and outlive their removal from the registry, which several
 * tests rely on.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CoreTestFormat.hpp"
#include "datacache/PluginRegistry.hpp"
#include "vrk/FilePlugin.hpp"

namespace vrk::test {
namespace {

using PlgCfg::DefinitionPtr;
using StoreTypesTest = CoreStoreTest;

TEST_F(StoreTypesTest, SourceManagerFindsDefinitionsIgnoringCase) {
  PlgCfg::iSourceManager& manager = *PluginConfig();
  EXPECT_EQ(&manager, PluginConfig());
  // Lookup ignores case, but the definition reports the spelling used at registration.
  for (const char16_t* type : {u"CoreTest", u"coretest", u"CORETEST"}) {
    DefinitionPtr definition(manager.FindDefinitionByStoreType(type));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetStoreType(), u"CoreTest");
    EXPECT_EQ(definition->GetPluginName(), String(kTestPlugin));
    EXPECT_EQ(definition->GetNavigatorConfigFile(), u"nav.cfg");
  }
  EXPECT_EQ(manager.FindDefinitionByStoreType(u"QMF"), nullptr);

  // With an empty plugin name the type's own name is used, so the plugin is registered as
  // CoreTest2.
  RegisterStoreType({u"CoreTest2", u"", u"", format_});
  DefinitionPtr second(manager.FindDefinitionByStoreType(u"coretest2"));
  EXPECT_EQ(second->GetPluginName(), u"CoreTest2");
  EXPECT_TRUE(second->GetNavigatorConfigFile().empty());
  // Removal ignores case as well. The second call returns false because the type is already gone,
  // and its plugin went with it since no other type uses it.
  EXPECT_TRUE(UnregisterStoreType(u"CORETEST2"));
  EXPECT_FALSE(UnregisterStoreType(u"CoreTest2"));
  EXPECT_EQ(manager.FindDefinitionByStoreType(u"CoreTest2"), nullptr);
  EXPECT_FALSE(DataCache::FindPlugin(u"CoreTest2"));
  // The definition given out before stays usable.
  EXPECT_EQ(second->GetStoreType(), u"CoreTest2");
}

TEST_F(StoreTypesTest, AnotherTypeKeepsASharedPluginRegistered) {
  // Two types now name the same plugin. Removing one must not remove the plugin, as the fixture's
  // type still needs it.
  RegisterStoreType({u"CoreTestShared", std::u16string(kTestPlugin), u"", format_});
  EXPECT_TRUE(UnregisterStoreType(u"CoreTestShared"));
  EXPECT_TRUE(DataCache::FindPlugin(kTestPlugin));
}

// Each thread adds and removes a type of its own, CoreTestThreadA to CoreTestThreadD, 200 times,
// while all of them look up the fixture's type and write the same client setting. Separate names
// matter: with a shared one, a thread could remove another's type and its own removal would return
// false.
TEST_F(StoreTypesTest, TypesAreRegisteredAndFoundFromSeveralThreads) {
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // The counter is captured by value because the loop changes it while the threads run.
    threads.emplace_back([this, t] {
      const std::u16string own = u"CoreTestThread" + std::u16string(1, char16_t(u'A' + t));
      for (int i = 0; i < 200; ++i) {
        RegisterStoreType({own, u"", u"", format_});
        DefinitionPtr found(PluginConfig()->FindDefinitionByStoreType(String(kTestType)));
        EXPECT_NE(found, nullptr);
        PluginConfig()->SetClientSetting(PlgCfg::iSourceManager::kClientMinor, u"1");
        EXPECT_TRUE(UnregisterStoreType(own));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(PluginConfig()->FindDefinitionByStoreType(u"CoreTestThreadA"), nullptr);
}

TEST_F(StoreTypesTest, ClientSettingsKeepTheLastValue) {
  PlgCfg::iSourceManager& manager = *PluginConfig();
  manager.SetClientSetting(PlgCfg::iSourceManager::kClientMajor, u"1");
  manager.SetClientSetting(PlgCfg::iSourceManager::kClientMajor, u"7");
  EXPECT_EQ(manager.GetClientSetting(PlgCfg::iSourceManager::kClientMajor), u"7");
  // A setting that was not made reads as empty text, not as an error.
  EXPECT_TRUE(manager.GetClientSetting(99).empty());
}

TEST_F(StoreTypesTest, ThePluginGivesTheFormatsFileInterface) {
  const std::u16string from = PathOf("from.test");
  const std::u16string to = PathOf("to.test");
  Seed(from, {});
  Seed(PathOf("taken.test"), {});
  ToStructureDa* structure = ToStructureDa::CreateDastru();
  // The lookup gives a factory, and calling it with a structure makes the plugin for that
  // structure.
  DataCache::IPluginDa* plugin = DataCache::FindPlugin(u"coretestplugin")(*structure);
  ASSERT_NE(plugin, nullptr);
  void* out = nullptr;
  // An interface the plugin lacks gives false and leaves the pointer null.
  EXPECT_FALSE(plugin->QueryInterface(DataCache::kServerStoreInterface, &out));
  EXPECT_EQ(out, nullptr);
  ASSERT_TRUE(plugin->QueryInterface(DataCache::kFilePluginInterface, &out));
  auto* files = static_cast<IFilePlugin*>(out);

  files->Move(String(from), String(to));
  EXPECT_FALSE(disk_.files.contains(from));
  EXPECT_TRUE(disk_.files.contains(to));
  // Moving onto an existing file is refused rather than overwriting it.
  EXPECT_THROW(files->Move(String(to), String(PathOf("taken.test"))), DataCache::ToIntMsgDa);
  hv::tfx::Vector<String> names;
  files->ListFiles(String(to), names);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].view(), to);

  // The plugin is detached and released before the structure it was made for is deleted.
  plugin->OnDetach();
  plugin->Release();
  ToStructureDa::DeleteDastru(structure);
  // Interfaces given out stay valid while they are held.
  files->ListFiles(String(to), names);
  // ListFiles appends to the vector: one name from the earlier call plus one from this call makes
  // two.
  EXPECT_EQ(names.size(), 2u);
  files->Release();
}

TEST_F(StoreTypesTest, InitRegistersTheBuiltInTypesAndCleanupForgetsEveryType) {
  vrkInit(0);
  for (const char16_t* type :
       {u"RWF", u"rwfs", u"ORV", u"orvConfig", u"orvConfig64", u"VuvaDozuzaz"}) {
    SCOPED_TRACE(std::string(type, type + std::u16string_view(type).size()));
    DefinitionPtr definition(PluginConfig()->FindDefinitionByStoreType(type));
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(DataCache::FindPlugin(definition->GetPluginName().view()));
  }
  // Clean-up also drops the type and plugin the fixture registered, not just those that vrkInit
  // added.
  vrkCleanup();
  EXPECT_EQ(PluginConfig()->FindDefinitionByStoreType(u"RWF"), nullptr);
  EXPECT_EQ(PluginConfig()->FindDefinitionByStoreType(String(kTestType)), nullptr);
  EXPECT_FALSE(DataCache::FindPlugin(kTestPlugin));
  // It starts again after a clean-up.
  vrkInit(0);
  EXPECT_NE(DefinitionPtr(PluginConfig()->FindDefinitionByStoreType(u"ORV")), nullptr);
  vrkCleanup();
}

}  // namespace
}  // namespace vrk::test
