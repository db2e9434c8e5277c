#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DisplayNamesFixture.hpp"
#include "orv/IAttribute.hpp"

namespace hv::orv::test {
namespace {

constexpr std::u16string_view kNamespace = u"http://orv.example/DataModels/ORV/RWF/1_0";

// test: an alias of its own (a second column that is never read) and two attributes; channel:
// no alias of its own, one attribute alias; measurement: two mappings, whose attribute aliases
// meet in one map; unit: an empty alias list.
const std::string kGerman = InfoFile(R"(
    <instance entity="display_names" id="1">
      <value attribute="version"><s>1.0</s></value>
      <value attribute="entity_mapping">10 11 12 13 14</value>
    </instance>
    <instance entity="entity_mapping" id="10">
      <value attribute="entity_name"><s>test</s></value>
      <value attribute="alias_names"><s>Versuch</s><s>Prüfung</s></value>
      <value attribute="attribute_mapping">20 21</value>
    </instance>
    <instance entity="attribute_mapping" id="20">
      <value attribute="attribute_name"><s>description</s></value>
      <value attribute="alias_names"><s>Beschreibung</s></value>
    </instance>
    <instance entity="attribute_mapping" id="21">
      <value attribute="attribute_name"><s>name</s></value>
      <value attribute="alias_names"><s>Bezeichnung</s></value>
    </instance>
    <instance entity="entity_mapping" id="11">
      <value attribute="entity_name"><s>channel</s></value>
      <value attribute="attribute_mapping">22</value>
    </instance>
    <instance entity="attribute_mapping" id="22">
      <value attribute="attribute_name"><s>unit_string</s></value>
      <value attribute="alias_names"><s>Maßeinheit</s></value>
    </instance>
    <instance entity="entity_mapping" id="12">
      <value attribute="entity_name"><s>measurement</s></value>
      <value attribute="alias_names"><s>Messung</s></value>
      <value attribute="attribute_mapping">23</value>
    </instance>
    <instance entity="attribute_mapping" id="23">
      <value attribute="attribute_name"><s>measurement_begin</s></value>
      <value attribute="alias_names"><s>Beginn</s></value>
    </instance>
    <instance entity="entity_mapping" id="13">
      <value attribute="entity_name"><s>measurement</s></value>
      <value attribute="attribute_mapping">24</value>
    </instance>
    <instance entity="attribute_mapping" id="24">
      <value attribute="attribute_name"><s>measurement_end</s></value>
      <value attribute="alias_names"><s>Ende</s></value>
    </instance>
    <instance entity="entity_mapping" id="14">
      <value attribute="entity_name"><s>unit</s></value>
      <value attribute="alias_names"></value>
    </instance>
)");

TEST_F(DisplayNamesTest, NamesEntitiesAndAttributesFromTheInformationFileOfTheirModel) {
  Install("de", kGerman);
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IDisplayNames> names = NamesOf(store.Get(), u"de");
  const tInterfacePtr<IEntity> test = EntityOf(store.Get(), u"test");
  const tInterfacePtr<IEntity> channel = EntityOf(store.Get(), u"channel");
  const tInterfacePtr<IEntity> measurement = EntityOf(store.Get(), u"measurement");
  const tInterfacePtr<IEntity> unit = EntityOf(store.Get(), u"unit");

  EXPECT_EQ(names->GetEntityDisplayName(test.Get()), u"Versuch");
  const auto description = tInterfacePtr<IAttribute>::Adopt(test->GetAttribute(u"description"));
  EXPECT_EQ(names->GetAttributeDisplayName(description.Get()), u"Beschreibung");
  EXPECT_EQ(names->GetAttributeDisplayNameByName(test.Get(), u"name"), u"Bezeichnung");
  EXPECT_EQ(names->GetAttributeNameByDisplayName(test.Get(), u"Beschreibung"), u"description");
  EXPECT_EQ(names->GetEntityNameByDisplayName(kNamespace, u"Versuch"), u"test");
  // Only the first column counts.
  EXPECT_EQ(names->GetEntityNameByDisplayName(kNamespace, u"Prüfung"), u"Prüfung");

  EXPECT_EQ(names->GetEntityDisplayName(channel.Get()), u"channel");
  EXPECT_EQ(names->GetAttributeDisplayNameByName(channel.Get(), u"unit_string"), u"Maßeinheit");
  EXPECT_EQ(names->GetEntityDisplayName(measurement.Get()), u"Messung");
  EXPECT_EQ(names->GetAttributeDisplayNameByName(measurement.Get(), u"measurement_begin"),
            u"Beginn");
  EXPECT_EQ(names->GetAttributeDisplayNameByName(measurement.Get(), u"measurement_end"), u"Ende");
  EXPECT_EQ(names->GetEntityDisplayName(unit.Get()), u"unit");

  // Whatever has no display name, or is written in another case, comes back as given.
  EXPECT_EQ(names->GetAttributeDisplayNameByName(unit.Get(), u"factor"), u"factor");
  EXPECT_EQ(names->GetAttributeNameByDisplayName(unit.Get(), u"Faktor"), u"Faktor");
  EXPECT_EQ(names->GetAttributeNameByDisplayName(test.Get(), u"beschreibung"), u"beschreibung");
  EXPECT_EQ(names->GetEntityNameByDisplayName(kNamespace, u"VERSUCH"), u"VERSUCH");
  // A namespace is matched exactly: the one spelled in lower case is another, without a file.
  EXPECT_EQ(
      names->GetEntityNameByDisplayName(u"http://orv.example/datamodels/orv/rwf/1_0", u"Versuch"),
      u"Versuch");
  EXPECT_EQ(LibraryStoresOpen(), 0U);
}

TEST_F(DisplayNamesTest, OneObjectServesEachSetWhateverTheCaseOfItsName) {
  Install("de", kGerman);
  // An empty set name reads no file, not even one named for it.
  Install("", "not a store");
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IEntity> test = EntityOf(store.Get(), u"test");

  // The first request names the files: "DE" finds no "_DE" file, and is no failure.
  const tInterfacePtr<IDisplayNames> upper = NamesOf(store.Get(), u"DE");
  EXPECT_EQ(NamesOf(store.Get(), u"de"), upper);
  EXPECT_EQ(upper->GetEntityDisplayName(test.Get()), u"test");
  EXPECT_EQ(NamesOf(NewStore("other.rwf").Get(), u"de")->GetEntityDisplayName(test.Get()),
            u"Versuch");
  EXPECT_NE(NamesOf(store.Get(), u"fr"), upper);

  const tInterfacePtr<IDisplayNames> none = NamesOf(store.Get(), u"");
  EXPECT_EQ(none->GetEntityDisplayName(test.Get()), u"test");
  EXPECT_EQ(none->GetAttributeDisplayNameByName(test.Get(), u"name"), u"name");
}

TEST_F(DisplayNamesTest, ADamagedFileFailsEachTimeUntilItIsMended) {
  const std::string wrongVersion = InfoFile(R"(
    <instance entity="display_names" id="1"><value attribute="version"><s>2.0</s></value></instance>
)");
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IEntity> test = EntityOf(store.Get(), u"test");
  for (const std::string& damaged : {std::string("<orv version=\"1\"><instances>"),
                                     std::string("\x00\x01garbage", 9), wrongVersion}) {
    Install("de", damaged);
    const tInterfacePtr<IDisplayNames> names = NamesOf(store.Get(), u"de");
    EXPECT_NE(CodeOf([&] { names->GetEntityDisplayName(test.Get()); }), 0);
    EXPECT_EQ(LibraryStoresOpen(), 0U);
  }
  // Nothing was kept of the failed reads: the mended file is read at the next lookup.
  Install("de", kGerman);
  EXPECT_EQ(NamesOf(store.Get(), u"de")->GetEntityDisplayName(test.Get()), u"Versuch");
  EXPECT_EQ(LibraryStoresOpen(), 0U);
}

TEST_F(DisplayNamesTest, AUriOutsideTheModelNamespacesNamesNoFile) {
  // Files at the paths that such URIs would resolve to: against the current folder for another
  // host, and below the installation for a prefix that only full case folding matches.
  hv::test::WriteFile("http:/other.example/a/b_de.oxf", kGerman);
  hv::test::WriteFile("install/DataModel\xC5\xBF/ORV/RWF/1_0/ORV_RWF_1_0_de.oxf", kGerman);
  struct InHome {
    const std::filesystem::path before = std::filesystem::current_path();
    InHome() { std::filesystem::current_path(hv::test::Home()); }
    ~InHome() { std::filesystem::current_path(before); }
  } const inHome;
  const tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IDisplayNames> names = NamesOf(store.Get(), u"de");
  for (const std::u16string_view uri :
       {u"http://other.example/a/b", u"http://orv.example/DataModel\u017F/ORV/RWF/1_0"}) {
    EXPECT_EQ(names->GetEntityNameByDisplayName(uri, u"Versuch"), u"Versuch")
        << std::string(uri.begin(), uri.end());
  }
  EXPECT_EQ(LibraryStoresOpen(), 0U);
}

TEST_F(DisplayNamesTest, AnObjectOutlivesItsStore) {
  Install("de", kGerman);
  tInterfacePtr<IStore> store = NewStore();
  const tInterfacePtr<IDisplayNames> names = NamesOf(store.Get(), u"de");
  EXPECT_EQ(names->GetEntityDisplayName(EntityOf(store.Get(), u"test").Get()), u"Versuch");
  ASSERT_EQ(CountOf(names.Get()), 2U);  // the store's cache and ours
  store.Reset();
  EXPECT_EQ(CountOf(names.Get()), 1U);
  EXPECT_EQ(names->GetEntityNameByDisplayName(kNamespace, u"Messung"), u"measurement");
  EXPECT_EQ(CodeOf([&] { names->GetEntityDisplayName(nullptr); }), Code(Status::InvalidArgument));
}

}  // namespace
}  // namespace hv::orv::test
