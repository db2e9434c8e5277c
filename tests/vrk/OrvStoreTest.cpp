/*
 * Exercises the document store against real files in a test home directory, checking what commits,
 * refreshes, imports and moves leave on disk and in memory. Some tests use Open, which yields a
 * file object paired with an in-memory structure; others go through the store interface and hold
 * an iVrk handle. Changes collect in the structure and reach the disk at a commit, which is
 * refused if another store has changed the file since it was read. Several expected ids and names
 * follow from the shared sample document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OrvFixture.hpp"
#include "platform/FileStamp.hpp"
#include "util/ToIntMsgDa.hpp"
#include "vrk/BuiltInFiles.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"

namespace vrk::orvdoc::test {
namespace {

namespace fs = std::filesystem;

// Ends a handle with its own Release call instead of the delete that unique_ptr would use by
// default. unique_ptr skips the deleter for a null pointer, so no check is needed here.
struct Releaser {
  void operator()(iVrk* store) const { store->Release(); }
};
using StoreObject = std::unique_ptr<iVrk, Releaser>;

// Ids 1 and 2 are taken and next-id leaves a gap: the first instance added to this document gets
// id 10, and the counter then stands at 11. Tests below rely on both numbers.
const std::string kTwoTests = R"(<orv version="1">
<use namespace="http://orv.example/DataModels/ORV/RWF/1_0"/>
<instances next-id="10">
<instance entity="test" id="1"><value attribute="name"><s>first</s></value></instance>
<instance entity="test" id="2"><value attribute="name"><s>second</s></value></instance>
</instances>
</orv>)";

// Copies the text out, so the result stays valid when the structure is a temporary, as in
// Names(*Open(path_).structure). The order is the one All returns, and the tests compare it too.
std::vector<std::u16string> Names(const ToStructureDa& structure) {
  std::vector<std::u16string> names;
  for (ToInstDa* test : All(structure, u"test")) {
    names.emplace_back(TextOf(*test, u"name").view());
  }
  return names;
}

ToInstDa* NewTest(ToStructureDa& structure, const char16_t* name) {
  ToInstDa* test = Make(structure, u"test");
  SetValues<String>(*test, u"name", {String(name)});
  return test;
}

class OrvStoreTest : public OrvTest {
 protected:
  // Initialisation and cleanup bracket each test. StoreObject handles are locals of the test
  // bodies, so they are released before the destructor reaches vrkCleanup.
  OrvStoreTest() { vrkInit(0); }
  ~OrvStoreTest() override { vrkCleanup(); }

  /// Commits as the store manager does.
  static void Commit(OpenStore& store) {
    // The order matters: if the file refuses the commit, the exception skips ResetModified and the
    // changes stay marked as unsaved. The refused commit of the second store below depends on
    // this.
    store.file->Commit(*store.structure);
    store.structure->ResetModified();
  }

  StoreObject Connect(std::u16string_view type, std::u16string_view parameter,
                      std::u16string_view name = u"") {
    // OpenStoreU takes the name first, whereas Connect takes it last so that it can default to
    // empty; only the configuration stores pass one.
    return StoreObject(
        OpenStoreU(String(name), String(type), String(parameter), String(), nullptr, 0, 0));
  }

  const std::u16string path_ = hv::test::HomePath("store.orv");
};

TEST_F(OrvStoreTest, AStoreMadeWithAModelIsWrittenAtItsFirstCommit) {
  const StoreObject store =
      Connect(u"ORV", FileParameter(path_) + u"<model>" + std::u16string(kBuiltInModelNamespace) +
                          u"</model>");
  NewTest(*store->GetDataCache(), u"made");
  // Neither opening the store nor adding an instance may create the file; the commit below is the
  // first thing that does.
  EXPECT_FALSE(fs::exists(hv::test::Home() / "store.orv"));
  store->Commit();
  // FF FE is the byte order mark of little-endian UTF-16, so a newly made document is written in
  // that encoding.
  EXPECT_EQ(hv::test::ReadFile("store.orv").substr(0, 2), "\xFF\xFE");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(hv::test::Home())) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"store.orv"}) << "a temporary file stayed behind";
  EXPECT_EQ(Names(*Open(path_).structure), std::vector<std::u16string>{u"made"});
}

// All three stores start from the same version of the file. The first commit makes the other two
// outdated: the second has a change of its own and must be refused, while the third has none and
// can refresh.
TEST_F(OrvStoreTest, ACommitOverAnotherStoresCommitIsRefusedAndLosesNothing) {
  hv::test::WriteFile("store.orv", kTwoTests);
  OpenStore first = Open(path_);
  OpenStore second = Open(path_);
  OpenStore third = Open(path_);

  NewTest(*first.structure, u"from the first");
  Commit(first);
  NewTest(*second.structure, u"from the second");
  const std::u16string text = FailureOf([&] { Commit(second); }, Status::FileError);
  EXPECT_NE(Narrow(text).find("another store or process has changed the file"), std::string::npos);

  // The file holds the first store's commit, the second store still its own change.
  const std::vector<std::u16string> committed = {u"first", u"second", u"from the first"};
  EXPECT_EQ(Names(*Open(path_).structure), committed);
  EXPECT_EQ(Names(*second.structure),
            (std::vector<std::u16string>{u"first", u"second", u"from the second"}));
  // The refused change is still listed as modified, so it is neither lost nor mistaken for saved.
  EXPECT_FALSE(second.structure->GetModifiedInstances().empty());

  // A store without changes takes up the file's version, and commits on from it.
  third.file->Refresh(*third.structure);
  EXPECT_EQ(Names(*third.structure), committed);
  // The counter comes along with the instances: the first store used id 10, so the file now says
  // 11. With a stale counter the third store would hand out 10 again.
  EXPECT_EQ(third.structure->GetNextInstanceId(), 11);
  NewTest(*third.structure, u"from the third");
  Commit(third);
  EXPECT_EQ(Names(*Open(path_).structure).size(), 4u);
}

TEST_F(OrvStoreTest, RefreshTakesUpChangesAndReportsWhatWentAway) {
  hv::test::WriteFile("store.orv", kTwoTests);
  OpenStore writer = Open(path_);
  OpenStore reader = Open(path_);
  // Taken before the refresh, to be compared by address afterwards.
  ToInstDa* kept = ById(*reader.structure, 2);
  std::vector<int64_t> removed;
  reader.structure->SetInstanceObserver([&](ToInstDa& instance, DataCache::InstanceEvent event) {
    if (event == DataCache::InstanceEvent::Removed) removed.push_back(instance.GetId());
  });

  // The writer makes one change of each kind: it deletes id 1, renames id 2 and adds id 10, which
  // also carries an attribute that belongs to that instance alone.
  ASSERT_EQ(writer.structure->DeleteInstances(std::vector<ToInstDa*>{ById(*writer.structure, 1)}),
            DataCache::Err::Ok);
  SetValues<String>(*ById(*writer.structure, 2), u"name", {String(u"renamed")});
  ToInstDa* added = NewTest(*writer.structure, u"added");
  ASSERT_EQ(added->CreateInstanceAttribute(u"note", cValTypDa::Int8), DataCache::Err::Ok);
  Commit(writer);

  reader.file->Refresh(*reader.structure);
  EXPECT_EQ(removed, std::vector<int64_t>{1});
  EXPECT_EQ(Names(*reader.structure), (std::vector<std::u16string>{u"renamed", u"added"}));
  EXPECT_EQ(ById(*reader.structure, 2), kept) << "an instance that stays keeps its object";
  // The type must survive as well as the attribute: Int8 has to come back from the file as Int8,
  // not as some wider integer.
  EXPECT_EQ(ById(*reader.structure, 10)->GetInstanceAttributeType(u"note"), cValTypDa::Int8);
  // Changes taken from the file do not count as the reader's own, so they leave it nothing to
  // commit.
  EXPECT_TRUE(reader.structure->GetModifiedInstances().empty());
}

TEST_F(OrvStoreTest, ACommitWithNothingChangedWritesNothing) {
  hv::test::WriteFile("store.orv", kTwoTests);
  OpenStore store = Open(path_);
  const hv::platform::FileStamp before = hv::platform::StampOf(PlatformPath(path_));
  Commit(store);
  // The stamp shows whether the file was touched at all, and the text below shows whether its
  // content stayed the same.
  EXPECT_EQ(hv::platform::StampOf(PlatformPath(path_)), before);
  EXPECT_EQ(hv::test::ReadFile("store.orv"), kTwoTests);
}

TEST_F(OrvStoreTest, AReadOnlyStoreIsNeverWritten) {
  hv::test::WriteFile("store.orv", kTwoTests);
  OpenStore store = Open(path_, OpenMode::Open, true);
  EXPECT_TRUE(store.file->IsReadOnly());
  // The structure has no changes here, yet the commit must still fail. Being read-only therefore
  // takes precedence over the rule that an unchanged store simply writes nothing.
  FailureOf([&] { store.file->Commit(*store.structure); }, Status::StoreReadOnly);
  EXPECT_EQ(hv::test::ReadFile("store.orv"), kTwoTests);
}

TEST_F(OrvStoreTest, AnImportIsLoadedWholeWritableAndNeverWritten) {
  hv::test::WriteFile("store.orv", kTwoTests);
  // The import reads the file once and then lives in memory. Unlike a read-only store it accepts
  // changes and commits, but they never reach the disk.
  const StoreObject store(CreateNewStoreImportParameter(
      String(), String(u"ORV"), String(std::u16string_view(FileParameter(path_, true))), String(),
      1, nullptr));
  EXPECT_FALSE(store->IsReadOnly());
  ToStructureDa& structure = *store->GetDataCache();
  EXPECT_EQ(ById(structure, 1)->GetKind(), DataCache::InstanceKind::Loaded);
  // With the source gone, a commit that still used the file would either fail or create it again;
  // the last check rules out the second.
  fs::remove(hv::test::Home() / "store.orv");
  NewTest(structure, u"in memory");
  store->Commit();
  EXPECT_EQ(Names(structure), (std::vector<std::u16string>{u"first", u"second", u"in memory"}));
  EXPECT_FALSE(fs::exists(hv::test::Home() / "store.orv"));
}

TEST_F(OrvStoreTest, AStoreDefinitionIsWrittenAndFoundByName) {
  String type;
  String parameter;
  // No configuration file exists yet, and the lookup must report that as not found rather than
  // fail.
  EXPECT_FALSE(LookupStoreDefinitionByName(String(u"Bench"), type, parameter));
  {
    // The inner scope releases the configuration store before the lookup, so the definition must
    // be found without this handle being open.
    const StoreObject config = Connect(u"orvConfig64", u"", u"hv.orv.config.datastore");
    ToStructureDa& structure = *config->GetDataCache();
    EXPECT_TRUE(All(structure, u"store").empty());
    ToInstDa* store = Make(structure, u"store");
    SetValues<String>(*store, u"name", {String(u"Bench")});
    SetValues<String>(*store, u"type", {String(u"RWF")});
    SetValues<String>(*store, u"parameter", {String(u"<filename>C:\\data\\bench.rwf</filename>")});
    EXPECT_FALSE(fs::exists(hv::test::Home() / "orvConfig64.orv"));
    config->Commit();
  }
  EXPECT_TRUE(fs::exists(hv::test::Home() / "orvConfig64.orv"));
  // The name was stored as Bench and is found as bench, and further down as BENCH: the lookup
  // ignores case.
  ASSERT_TRUE(LookupStoreDefinitionByName(String(u"bench"), type, parameter));
  EXPECT_EQ(type, String(u"RWF"));
  EXPECT_EQ(parameter, String(u"<filename>C:\\data\\bench.rwf</filename>"));

  // The other configuration store is a document of its own.
  const StoreObject other = Connect(u"orvConfig", u"", u"hv.orv.config.datastore32");
  EXPECT_TRUE(All(*other->GetDataCache(), u"store").empty());
  ToInstDa* storeType = Make(*other->GetDataCache(), u"store_type");
  SetValues<String>(*storeType, u"navigator_config", {String(u"Navigator.exp")});
  other->Commit();
  EXPECT_TRUE(fs::exists(hv::test::Home() / "orvConfig.orv"));
  // Committing the second configuration store must not hide the definition held by the first.
  EXPECT_TRUE(LookupStoreDefinitionByName(String(u"BENCH"), type, parameter));
}

// A navigator configuration: a document read with the model file its store type names, or an
// empty store of that model file alone.
TEST_F(OrvStoreTest, ANavigatorConfigurationIsReadWithItsSchema) {
  hv::test::WriteFile("schema/Navigator.exp", R"(<orv version="1">
<use namespace="http://orv.example/DataModels/ORV/Base/1_0"/>
<model namespace="http://orv.example/DataModels/Test/Navigator/1_0">
  <entity name="globalconfiguration" supertype="asam_base_entity">
    <attribute name="columns" type="String" list="yes"/>
    <attribute name="depth" type="Int32"/>
    <relation name="browsechildren" to="globalconfiguration" list="yes"/>
  </entity>
</model>
</orv>)");
  // This document names no model itself, so the globalconfiguration entity can only come from the
  // schema passed as expfile below.
  hv::test::WriteFile("config.xml", R"(<orv version="1"><instances>
<instance entity="globalconfiguration" id="3"><value attribute="columns"><s>name</s><s>unit</s></value>
<value attribute="depth">2</value></instance></instances></orv>)");
  const std::u16string schema = hv::test::HomePath("schema/Navigator.exp");
  const StoreObject configuration(CreateNewStoreImportParameter(
      String(u"configFileName"), String(u"VuvaDozuzaz"),
      String(std::u16string_view(FileParameter(hv::test::HomePath("config.xml"), true) +
                                 u"<expfile>" + schema + u"</expfile>")),
      String(), 1, nullptr));
  const std::vector<ToInstDa*> found = All(*configuration->GetDataCache(), u"globalconfiguration");
  // An assertion rather than an expectation, because the next line indexes the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(ValuesOf<int32_t>(*found[0], u"depth"), std::vector<int32_t>{2});

  // Here the model file is itself the document. Its entity must be known, but it has no instances
  // to offer.
  const StoreObject empty(CreateNewStoreImportParameter(
      String(u"configFileName"), String(u"VuvaDozuzaz"),
      String(std::u16string_view(FileParameter(schema, true))), String(), 1, nullptr));
  EXPECT_NE(empty->GetDataCache()->GetEntity(u"globalconfiguration"), nullptr);
  EXPECT_TRUE(All(*empty->GetDataCache(), u"globalconfiguration").empty());
}

TEST_F(OrvStoreTest, AMoveNeverReplacesAFile) {
  hv::test::WriteFile("store.orv", kTwoTests);
  hv::test::WriteFile("taken.orv", "x");
  const std::u16string taken = hv::test::HomePath("taken.orv");
  // The refused move must leave both files alone: the target keeps its x, and the source is still
  // there for the successful move below.
  EXPECT_THROW(format_.Move(path_, taken), DataCache::ToIntMsgDa);
  EXPECT_EQ(hv::test::ReadFile("taken.orv"), "x");
  const std::u16string moved = hv::test::HomePath("moved.orv");
  format_.Move(path_, moved);
  EXPECT_EQ(hv::test::ReadFile("moved.orv"), kTwoTests);
  // The source went away with the previous move, so moving it again has to throw although the
  // target name is free.
  EXPECT_THROW(format_.Move(path_, hv::test::HomePath("again.orv")), DataCache::ToIntMsgDa);

  std::vector<String> names;
  // ListFiles appends to the vector. The moved file gives one entry, and the old path, where
  // nothing is left, neither adds one nor clears the list.
  format_.ListFiles(moved, names);
  format_.ListFiles(path_, names);
  EXPECT_EQ(names, std::vector<String>{String(std::u16string_view(moved))});
}

}  // namespace
}  // namespace vrk::orvdoc::test
