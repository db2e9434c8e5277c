/*
 * Looks up a store's type and parameter by the name of its definition and creates a store from
 * them when no type is given. Definitions are themselves instances in a configuration store of
 * type `orvConfig64`. The fixture's tests register a format under that type that builds model and
 * instances in memory; the others use the built-in formats between vrkInit and vrkCleanup, where
 * an entry is committed through one store and must then take effect elsewhere.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"

namespace vrk::test {
namespace {

/// A configuration store of the tests' own: one `store` instance per definition.
class TestConfigurationFormat final : public StoreFormat {
 public:
  // Holds plain pointers, so the texts must live until Open has read them. Literals do; a
  // parameter taken with c_str() needs its string kept alive by the test.
  struct Definition {
    const char16_t* name;
    const char16_t* type;
    const char16_t* parameter;
  };

  explicit TestConfigurationFormat(std::vector<Definition> definitions)
      : definitions_(std::move(definitions)) {}

  std::unique_ptr<StoreFile> Open(const StoreRequest&, OpenMode mode,
                                  ToStructureDa& structure) override {
    // An EXPECT, since ASSERT returns without a value and cannot be used in a function that
    // returns one.
    EXPECT_EQ(mode, OpenMode::ImportWhole);
    DataCache::ModelBuilder b(structure);
    ToEntityDa& store = b.CreateEntity({u"store", nullptr, DataCache::BaseType::None, u""});
    for (const char16_t* name : {u"name", u"type", u"parameter"}) {
      DataCache::AttributeDefinition definition;
      definition.name = name;
      b.AddAttribute(store, definition);
    }
    b.Finish();
    // Stays in force until Open returns, so that each LoadInstance and SetVal below runs within
    // it.
    const ToStructureDa::LoadScope loading(structure);
    int64_t id = 1;
    for (const Definition& d : definitions_) {
      ToInstDa* loaded = nullptr;
      // Ids follow the order of the definitions: the first becomes instance 1, the second instance
      // 2.
      structure.LoadInstance(store, id++, DataCache::InstanceKind::Loaded, loaded);
      for (const auto& [attribute, text] :
           {std::pair{u"name", d.name}, {u"type", d.type}, {u"parameter", d.parameter}}) {
        const DataCache::String value(text);
        loaded->SetVal(attribute, 1, 1, &value, DataCache::cValTypDa::Text);
      }
    }
    return std::make_unique<TestFile>(disk_, u"", false, 0);
  }
  // Open does the work of this format; the overrides from here on only complete the interface.
  std::unique_ptr<StoreFile> Create(const StoreRequest&, ToStructureDa&) override {
    return nullptr;
  }
  void Export(ToStructureDa&, const StoreRequest&) override {}
  void Move(std::u16string_view, std::u16string_view) override {}
  void ListFiles(std::u16string_view, std::vector<hv::tfx::String>&) override {}

 private:
  std::vector<Definition> definitions_;
  TestDisk disk_;
};

class StoreDefinitionsTest : public CoreStoreTest {
 protected:
  // The registration is not tied to the fixture, so it is taken back here. Otherwise the next test
  // would start with these definitions, even after a failed ASSERT ended this one early.
  ~StoreDefinitionsTest() override { UnregisterStoreType(u"orvConfig64"); }
};

TEST_F(StoreDefinitionsTest, FindsTheDefinitionByNameIgnoringCase) {
  String type = u"untouched";
  String parameter = u"untouched";
  EXPECT_FALSE(LookupStoreDefinitionByName(u"run", type, parameter));  // no configuration store

  RegisterStoreType(
      {u"orvConfig64", u"", u"",
       std::make_shared<TestConfigurationFormat>(std::vector<TestConfigurationFormat::Definition>{
           {u"Other", u"ORV", u"<filename>o</filename>"},
           {u"Run Data", u"CoreTest", u"<filename>r</filename>"}})});
  // The whole name has to match: "run" is only the beginning of "Run Data" and is not found, while
  // "RUN data" differs in case alone and is. A failed lookup leaves the type as the caller set it.
  EXPECT_FALSE(LookupStoreDefinitionByName(u"run", type, parameter));
  EXPECT_EQ(type, u"untouched");
  ASSERT_TRUE(LookupStoreDefinitionByName(u"RUN data", type, parameter));
  EXPECT_EQ(type, u"CoreTest");
  EXPECT_EQ(parameter, u"<filename>r</filename>");
}

TEST_F(StoreDefinitionsTest, CreateWithoutATypeTakesTheDefinitionsTypeAndParameter) {
  const std::u16string path = PathOf("defined.test");
  const std::u16string parameter = Parameter(path);
  RegisterStoreType(
      {u"orvConfig64", u"", u"",
       std::make_shared<TestConfigurationFormat>(std::vector<TestConfigurationFormat::Definition>{
           {u"defined", u"CoreTest", parameter.c_str()}})});
  StorePtr source = NewStore();
  // With type and parameter empty, both come from the definition "defined", which is found despite
  // the capital letter in the name given here.
  StorePtr store(CreateNewWithModelImport(u"Defined", u"", u"", source.get(), nullptr));
  EXPECT_EQ(store->GetType(), u"CoreTest");
  EXPECT_EQ(store->GetParameter().view(), parameter);
  store->Commit();
  EXPECT_TRUE(disk_.files.contains(path));
  EXPECT_EQ(CodeOf([&] {
              // The StorePtr would release the store if the call returned one instead of failing.
              StorePtr(CreateNewWithModelImport(u"unknown", u"", u"", source.get(), nullptr));
            }),
            static_cast<int32_t>(hv::orv::Status::UnknownStoreName));
}

TEST(StoreDefinitionsThroughTheBuiltInFormats, ADefinitionCommittedToTheUsersStoreIsFound) {
  vrkInit(0);
  {
    // Lives only within this block, so the entry is committed and this store released before the
    // lookup runs.
    StorePtr config(
        OpenStoreU(u"hv.orv.config.datastore", u"orvConfig64", u"", u"", nullptr, 0, 0));
    ToStructureDa& s = *config->GetDataCache();
    ToInstDa* definition = config->CreateInstance(s.GetEntity(u"store"));
    ASSERT_NE(definition, nullptr);
    for (const auto& [attribute, text] : {std::pair{u"name", u"Run Data"},
                                          {u"type", u"RWF"},
                                          {u"parameter", u"<filename>/data/run.rwf</filename>"}}) {
      const DataCache::String value(text);
      ASSERT_EQ(definition->SetVal(attribute, 1, 1, &value, DataCache::cValTypDa::Text),
                DataCache::Err::Ok);
    }
    config->Commit();
  }
  String type;
  String parameter;
  EXPECT_TRUE(LookupStoreDefinitionByName(u"run DATA", type, parameter));
  EXPECT_EQ(type, u"RWF");
  EXPECT_EQ(parameter, u"<filename>/data/run.rwf</filename>");
  EXPECT_FALSE(LookupStoreDefinitionByName(u"Run", type, parameter));
  vrkCleanup();
}

// The user's configuration names a store type's navigator configuration; without an entry the
// registered one stays.
TEST(StoreDefinitionsThroughTheBuiltInFormats, TheConfigurationNamesATypesNavigatorFile) {
  vrkInit(0);
  // Copies the file name into a String before it gives its reference to the definition back. An
  // unknown type is recorded as a failure and gives an empty text, so the null pointer is not
  // used.
  const auto navigatorFile = [](std::u16string_view type) {
    PlgCfg::iDefinition* definition = PluginConfig()->FindDefinitionByStoreType(String(type));
    EXPECT_NE(definition, nullptr);
    if (definition == nullptr) return String();
    String file = definition->GetNavigatorConfigFile();
    definition->Release();
    return file;
  };
  // Both are read before the entry exists. Later `otherType` shows that the entry leaves other
  // types alone, and `registered` that the path expected for RWF is not the one it had anyway.
  const String registered = navigatorFile(u"RWF");
  const String otherType = navigatorFile(u"ORV");
  {
    StorePtr config(
        OpenStoreU(u"hv.orv.config.datastore", u"orvConfig64", u"", u"", nullptr, 0, 0));
    ToStructureDa& s = *config->GetDataCache();
    ToInstDa* type = config->CreateInstance(s.GetEntity(u"store_type"));
    ASSERT_NE(type, nullptr);
    for (const auto& [attribute, text] :
         {std::pair{u"name", u"rwf"}, {u"navigator_config", u"/config/lab.orv"}}) {
      const DataCache::String value(text);
      ASSERT_EQ(type->SetVal(attribute, 1, 1, &value, DataCache::cValTypDa::Text),
                DataCache::Err::Ok);
    }
    config->Commit();
  }
  // The entry calls the type "rwf" and still applies to "RWF", and it takes effect without another
  // vrkInit.
  EXPECT_EQ(navigatorFile(u"RWF"), u"/config/lab.orv");
  EXPECT_EQ(navigatorFile(u"ORV"), otherType);
  EXPECT_NE(registered, u"/config/lab.orv");
  vrkCleanup();
}

}  // namespace
}  // namespace vrk::test
