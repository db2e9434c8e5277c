/*
 * Checks which configuration a store gets for its navigator: the built-in default, one generated
 * from its model, or one read from a file, either named directly or through the user's
 * configuration. Each test asks ConfigOf with a name and reads the resulting store through the
 * fixture's path helpers. The names CREATE_MEASUREMENT and CREATE_MEAQUANTITY additionally adapt
 * the chosen configuration to an entity of the model. Files are written to the test's home folder
 * before the request that needs them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "NavigatorFixture.hpp"

namespace hv::orv::test {
namespace {

using TextList = std::vector<std::u16string>;

// With no installation at all: the schema compiled into the library serves.
TEST_F(NavigatorTest, TheDefaultConfigurationHasFiveInstances) {
  const tInterfacePtr<IStore> store = NewStore();
  // Both spellings must give the same result, as the special names ignore case.
  for (const std::u16string_view name : {u"CREATE_SHOWALL", u"create_showall"}) {
    const tInterfacePtr<IStore> config = ConfigOf(store.Get(), name);
    EXPECT_EQ(config->GetType(), u"VuvaDozuzaz");
    // The default has no browse tree; its five instances are the ones fetched with One below.
    EXPECT_TRUE(All(config.Get(), u"browseroot").empty());
    EXPECT_TRUE(All(config.Get(), u"browseelement").empty());

    const tInterfacePtr<INode> global = One(config.Get(), u"globalconfiguration");
    EXPECT_EQ(Text(global.Get(), u"name"), u"DefaultGlobalConfiguration");
    EXPECT_EQ(Texts(global.Get(), u"globaloptions"),
              (TextList{u"ASAM_NAME_MAPPING", u"SHOW_ALL_ATTRIBUTES_RECURSIVE"}));
    // A dotted path follows the relation to the linked instance and reads the attribute there.
    EXPECT_EQ(Text(global.Get(), u"globalattiblistconfig.name"), u"DefaultAttribListConfig");
    EXPECT_EQ(Text(global.Get(), u"globaltreeconfig.name"), u"DefaultInstTreeConfig");
    EXPECT_EQ(Text(global.Get(), u"globalresultconfig.name"), u"DefaultResultConfig");

    const tInterfacePtr<INode> attributes = One(config.Get(), u"attriblistconfig");
    EXPECT_EQ(Texts(attributes.Get(), u"attriblistoptions"),
              (TextList{u"NO_LIST", u"TAKE_ALL_ATTRIBUTES"}));
    // An empty text that is set, unlike the std::nullopt that Text gives when there is no value.
    EXPECT_EQ(Text(attributes.Get(), u"listtype"), u"");
    EXPECT_EQ(Text(attributes.Get(), u"resulttype"), u"");

    const tInterfacePtr<INode> tree = One(config.Get(), u"insttreeconfig");
    EXPECT_EQ(Texts(tree.Get(), u"insttreeoptions"),
              (TextList{u"ONE_TREE", u"SHOW_GLOBAL_META", u"SHOW_META_MENU", u"SHOW_TYPE_INFO",
                        u"SHOW_TYPE_MENU", u"SHOW_VALUE_INFO", u"SHOW_VALUE_MENU"}));
    EXPECT_EQ(tree->GetScalarInt32(u"maxdata"), 1000);

    const tInterfacePtr<INode> result = One(config.Get(), u"resultconfig");
    EXPECT_EQ(Texts(result.Get(), u"resultoptions"), TextList{u"RESULT_SHOW_NAME"});
    EXPECT_EQ(Text(result.Get(), u"listofattributes"), u"id");

    EXPECT_EQ(Text(One(config.Get(), u"localuser").Get(), u"name"), u"DefaultLocalUser");
  }
}

TEST_F(NavigatorTest, AStoreTypeWithoutAFileGetsAConfigurationMadeFromTheModel) {
  const tInterfacePtr<IStore> store = NewStore();
  // The two special names adapt results and attribute lists to the first subtype of their base.
  const struct {
    std::u16string_view name;
    // What the result type, list type and attribute entity should all name; none when the
    // configuration is not adapted.
    std::optional<std::u16string> shown;
  } cases[] = {
      {u"", std::nullopt},
      {u"Create_Measurement", u"measurement"},
      {u"CREATE_MEAQUANTITY", u"channel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.name));
    const tInterfacePtr<IStore> config = ConfigOf(store.Get(), c.name);
    const tInterfacePtr<INode> global = One(config.Get(), u"globalconfiguration");
    // The generated global configuration carries no name, which sets it apart from the default
    // one.
    EXPECT_EQ(Text(global.Get(), u"name"), std::nullopt);
    EXPECT_EQ(Texts(global.Get(), u"globaloptions"),
              (TextList{u"MULTI_SELECTION", u"ASAM_NAME_MAPPING"}));
    EXPECT_EQ(Texts(global.Get(), u"globaltreeconfig.insttreeoptions"),
              (TextList{u"SHOW_TYPE_MENU", u"SHOW_META_MENU", u"SHOW_VALUE_MENU"}));
    EXPECT_EQ(Texts(global.Get(), u"globalattiblistconfig.attriblistoptions"),
              TextList{u"TAKE_ALL_ATTRIBUTES"});
    EXPECT_EQ(Texts(global.Get(), u"globalresultconfig.resultoptions"),
              (TextList{u"RESULT_SHOW_TYPE", u"RESULT_SHOW_NAME"}));
    EXPECT_EQ(Text(global.Get(), u"globalresultconfig.listofattributes"), u"id");
    // For "Create_Measurement" this and the next two lines expect "measurement"; for the empty
    // name nothing may be set in any of them.
    EXPECT_EQ(Text(global.Get(), u"globalresultconfig.resulttype"), c.shown);
    EXPECT_EQ(Text(global.Get(), u"globalattiblistconfig.listtype"), c.shown);
    EXPECT_EQ(Text(global.Get(), u"globalattiblistconfig.attribentityname"), c.shown);

    // The built-in model's one kind of test, down to its measurements' quantities.
    const tInterfacePtr<INode> root = One(config.Get(), u"browseroot");
    // The path starts below the root: "test" leads by "children" to the measurement, and from
    // there by "measurement_quantities" to its quantities.
    EXPECT_EQ(BrowsePath(root.Get()), (TextList{u"children", u"measurement_quantities"}));
    EXPECT_EQ(All(config.Get(), u"browseelement").size(), 2U);
    // The root stands for an entity and the two elements for relations. All returns instances in
    // order of creation, so index 0 is the upper step and index 1 the lower.
    const struct {
      tInterfacePtr<INode> node;
      std::u16string_view name, type;
      int32_t icon, metaIcon;
    } written[] = {
        {root, u"test", u"Entity", 29, 14},
        {All(config.Get(), u"browseelement")[0], u"children", u"RelAttribute", 28, 12},
        {All(config.Get(), u"browseelement")[1], u"measurement_quantities", u"RelAttribute", 27,
         12},
    };
    for (const auto& w : written) {
      EXPECT_EQ(Text(w.node.Get(), u"name"), std::u16string(w.name));
      EXPECT_EQ(Text(w.node.Get(), u"browsetype"), std::u16string(w.type));
      EXPECT_EQ(Text(w.node.Get(), u"browseoptions"), u"SHOW_META_INFO");
      EXPECT_EQ(Text(w.node.Get(), u"representedby"), u"name");
      EXPECT_EQ(w.node->GetScalarInt32(u"browseicon"), w.icon);
      EXPECT_EQ(w.node->GetScalarInt32(u"browseoverlay"), 2);
      EXPECT_EQ(w.node->GetScalarInt32(u"browsemetaicon"), w.metaIcon);
    }
  }
}

// Trees for every kind of test, at any depth below "aotest": one that reaches a measurement
// directly, its own subtype after it, and one whose "children" lead round in a circle.
TEST_F(NavigatorTest, EachKindOfTestGetsABrowseTreeDownToItsMeasurements) {
  // "campaign" declares nothing and takes "children" over from "project". "loop" and "step" refer
  // to each other and never reach a measurement.
  hv::test::WriteFile("Lab.xml", R"(<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
  <model namespace="http://orv.example/DataModels/Lab/Tree/1_0">
    <entity name="run" supertype="aomeasurement"/>
    <entity name="project" supertype="aotest">
      <relation name="children" to="run" list="yes"/>
    </entity>
    <entity name="campaign" supertype="project"/>
    <entity name="loop" supertype="aotest">
      <relation name="children" to="step" list="yes"/>
    </entity>
    <entity name="step" supertype="asam_base_entity">
      <relation name="children" to="loop" list="yes"/>
    </entity>
  </model>
</orv>)");
  // The store takes its model from the file just written, which its parameter text names.
  const tInterfacePtr<IStore> store =
      ConnectFile(hv::test::HomePath("lab.orv"), 2, u"ORV",
                  u"<model>" + hv::test::HomePath("Lab.xml") + u"</model>");
  const tInterfacePtr<IStore> config = ConfigOf(store.Get(), u"");
  const std::vector<tInterfacePtr<INode>> roots = All(config.Get(), u"browseroot");
  // Has to stop the test on a mismatch, because the loop below indexes the three expected trees by
  // root.
  ASSERT_EQ(roots.size(), 3U);
  const struct {
    std::u16string_view test;
    TextList path;
  } trees[] = {
      {u"project", {u"children", u"measurement_quantities"}},
      {u"campaign", {u"children", u"measurement_quantities"}},
      {u"loop", {u"children", u"children"}},
  };
  for (size_t i = 0; i < roots.size(); ++i) {
    EXPECT_EQ(Text(roots[i].Get(), u"name"), std::u16string(trees[i].test));
    EXPECT_EQ(BrowsePath(roots[i].Get()), trees[i].path) << Narrow(trees[i].test);
  }

  // No subtype of "aomeasurementquantity": nothing to adapt.
  const tInterfacePtr<INode> quantities =
      One(ConfigOf(store.Get(), u"CREATE_MEAQUANTITY").Get(), u"resultconfig");
  // The request itself succeeds; the result type is simply left unset.
  EXPECT_EQ(Text(quantities.Get(), u"resulttype"), std::nullopt);
  const tInterfacePtr<INode> measurements =
      One(ConfigOf(store.Get(), u"CREATE_MEASUREMENT").Get(), u"resultconfig");
  // "run" is the subtype of "aomeasurement" in this model, where the built-in model gives
  // "measurement".
  EXPECT_EQ(Text(measurements.Get(), u"resulttype"), u"run");
}

TEST_F(NavigatorTest, ConfigurationFilesAreReadWithTheSchema) {
  // A name with "&" reaches the store type escaped in its parameter text, and back.
  hv::test::WriteFile("nav&co.orv", kLabConfig);
  // The path holds a bare ampersand. Inside the XML written below the same path needs the escaped
  // form.
  const std::u16string file = hv::test::HomePath("nav&co.orv");
  const tInterfacePtr<IStore> store = NewStore();
  EXPECT_EQ(Text(One(ConfigOf(store.Get(), file).Get(), u"globalconfiguration").Get(), u"name"),
            u"Lab");

  // The user's configuration names that file for the store's type: the store type's
  // configuration is then that file's, adapted as asked.
  hv::test::WriteFile("orvConfig64.orv", R"(<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Config/1_0"/>
  <instances>
    <instance entity="store_type" id="1">
      <value attribute="name"><s>rwf</s></value>
      <value attribute="navigator_config"><s>)" +
                                             Narrow(hv::test::HomePath("nav&amp;co.orv")) +
                                             R"(</s></value>
    </instance>
  </instances>
</orv>)");
  // The store was opened before the user's configuration was written, so that file is consulted at
  // the time of the request. Its "rwf" matches the store's type regardless of case.
  const tInterfacePtr<IStore> typed = ConfigOf(store.Get(), u"");
  const tInterfacePtr<INode> global = One(typed.Get(), u"globalconfiguration");
  EXPECT_EQ(Text(global.Get(), u"name"), u"Lab");
  // The empty name asks for no adaptation, so the file's content comes through unchanged.
  EXPECT_EQ(Text(global.Get(), u"globalresultconfig.resulttype"), std::nullopt);
  // The file has no browse tree, and none is generated from the model to fill the gap.
  EXPECT_TRUE(All(typed.Get(), u"browseroot").empty());
  const tInterfacePtr<IStore> adapted = ConfigOf(store.Get(), u"CREATE_MEASUREMENT");
  const tInterfacePtr<INode> adaptedGlobal = One(adapted.Get(), u"globalconfiguration");
  EXPECT_EQ(Text(adaptedGlobal.Get(), u"globalresultconfig.resulttype"), u"measurement");
  EXPECT_EQ(Text(adaptedGlobal.Get(), u"globalattiblistconfig.attribentityname"), u"measurement");
  // Adapting sets the entity names but keeps the options that the file gave.
  EXPECT_EQ(Texts(adaptedGlobal.Get(), u"globalresultconfig.resultoptions"),
            TextList{u"RESULT_SHOW_NAME"});
}

// Covers failures at different stages: XML cut off inside a tag, an entity unknown to the schema,
// a file that does not exist, and a file that opens but holds nothing to adapt.
TEST_F(NavigatorTest, AFailedConfigurationLeavesNoStoreOpen) {
  hv::test::WriteFile("broken.orv", "<orv version=\"1\"><instances><instance entity=");
  hv::test::WriteFile("foreign.orv", R"(<orv version="1"><instances>
<instance entity="no_such_entity" id="1"/></instances></orv>)");
  // A configuration whose data has no global configuration cannot be adapted.
  hv::test::WriteFile("empty.orv", "<orv version=\"1\"/>");
  hv::test::WriteFile("orvConfig64.orv", R"(<orv version="1">
  <use namespace="http://orv.example/DataModels/ORV/Config/1_0"/>
  <instances><instance entity="store_type" id="1"><value attribute="name"><s>RWF</s></value>
  <value attribute="navigator_config"><s>)" + Narrow(hv::test::HomePath("empty.orv")) +
                                             R"(</s></value></instance></instances></orv>)");
  const tInterfacePtr<IStore> store = NewStore();
  const struct {
    std::u16string name;
    Status status;
  } cases[] = {
      {hv::test::HomePath("broken.orv"), Status::FileError},
      {hv::test::HomePath("foreign.orv"), Status::FileError},
      {hv::test::HomePath("missing.orv"), Status::FileNotFound},
      {u"CREATE_MEASUREMENT", Status::NoData},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf([&] { ConfigOf(store.Get(), c.name); }), Code(c.status)) << Narrow(c.name);
    // Checked after each case, so a store left behind is blamed on the right name. In the last
    // case a store had already been opened and must have been given up again.
    EXPECT_EQ(ImportedStores(), 0U) << Narrow(c.name);
  }
  // Adapting nothing needs no global configuration.
  EXPECT_TRUE(All(ConfigOf(store.Get(), u"").Get(), u"globalconfiguration").empty());
}

// Separates requests that need the definition of the store's type from those that do not.
TEST_F(NavigatorTest, AStoreTypeWithoutADefinitionHasNoConfigurationOfItsOwn) {
  Record(u"Bench", u"RWF");
  const tInterfacePtr<IStore> store = ConnectFile(hv::test::HomePath("bench.rwf"), 2, u"Bench");
  // A fresh start of the store manager forgets the type; the store stays open.
  vrkCleanup();
  // "Bench" is not registered again after this, while the connected store can still be asked for
  // configurations.
  vrkInit(0);
  // Both names start from the store type's own configuration, so both fail, with or without
  // adaptation.
  for (const std::u16string_view name : {u"", u"CREATE_MEASUREMENT"}) {
    EXPECT_EQ(
        MessageOf([&] { ConfigOf(store.Get(), name); }).ends_with(u"Unable to access store type!"),
        true);
    EXPECT_EQ(CodeOf([&] { ConfigOf(store.Get(), name); }), Code(Status::StoreTypeMissing));
  }
  // The default configuration and a file named by its path do not depend on the type, so these two
  // requests still work.
  EXPECT_EQ(All(ConfigOf(store.Get(), u"CREATE_SHOWALL").Get(), u"localuser").size(), 1U);
  hv::test::WriteFile("lab.orv", kLabConfig);
  EXPECT_EQ(All(ConfigOf(store.Get(), hv::test::HomePath("lab.orv")).Get(), u"resultconfig").size(),
            1U);
}

}  // namespace
}  // namespace hv::orv::test
