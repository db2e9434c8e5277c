/*
 * Takes stores through opening, creating, importing, exporting, refreshing and committing, and
 * checks what each step does to the file. Files live on a test disk: Seed puts records there, a
 * store works on the path, and the disk's records and its counts of commits and refreshes show
 * when a file was really written or read again. One test uses the built-in formats instead,
 * between vrkInit and vrkCleanup, and reopens what they wrote.
 */
#include <gtest/gtest.h>

#include "CoreTestFormat.hpp"
#include "datacache/PluginRegistry.hpp"
#include "vrk/FilePlugin.hpp"

namespace vrk::test {
namespace {

using hv::orv::Status;

using StoreOpeningTest = CoreStoreTest;

TEST_F(StoreOpeningTest, OpensAFileWithItsTextsAsGiven) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {u"test", u"measurement"});
  const std::u16string parameter = Parameter(path) + u"<lockfile>no</lockfile>";
  // The type in small letters still finds the format, and both it and the parameter with its extra
  // lockfile entry must come back exactly as written here.
  StorePtr store(OpenStoreU(u"My Store", u"coretest", String(parameter), u"", nullptr, 0, 0));

  EXPECT_EQ(store->GetName(), u"My Store");
  EXPECT_EQ(store->GetType(), u"coretest");
  EXPECT_EQ(store->GetParameter().view(), parameter);
  EXPECT_FALSE(store->IsReadOnly());
  EXPECT_TRUE(store->IsCached());
  hv::orv::InstDaVector found;
  store->QueryInstances(u"measurement", u"", 10, 0, 0, found);
  ASSERT_EQ(found.size(), 1u);
  // Ids follow the order of the seeded entities: `test` has 1 and `measurement` 2.
  EXPECT_EQ(found[0]->GetId(), 2);
  EXPECT_EQ(found[0]->WhichInstance(), static_cast<int32_t>(DataCache::InstanceKind::FromFile));
  EXPECT_EQ(store->GetInstanceFilePath(found[0]).view(), path);
  EXPECT_EQ(store->GetInstanceFileName(found[0]), u"a.test");
}

TEST_F(StoreOpeningTest, FailuresNameTheFileAndTheCause) {
  const std::u16string damaged = PathOf("damaged.test");
  Seed(damaged, {});
  disk_.files[damaged].damaged = true;
  const std::u16string missing = PathOf("missing.test");
  struct Case {
    const char* what;
    std::function<void()> open;
    Status code;
    // Text that the message for the user must contain: the path, the type or the model that caused
    // the failure.
    std::u16string named;
  } cases[] = {
      {"missing file", [&] { Open(missing); }, Status::FileNotFound, missing},
      {"damaged file", [&] { Open(damaged); }, Status::FileError, damaged},
      {"unknown type",
       [&] { StorePtr(OpenStoreU(u"", u"QMF", String(Parameter(missing)), u"", nullptr, 0, 0)); },
       Status::PluginNotAvailable, u"QMF"},
      {"unknown type on import",
       [&] { StorePtr(CreateNewStoreImportParameter(u"", u"QMF", u"", u"", 1, nullptr)); },
       Status::PluginNotAvailable, u"QMF"},
      {"unknown model",
       [&] {
         // The file is missing here too, yet the expected answer is FileError with the model's
         // name and not FileNotFound, so the model has to be settled before the file is looked
         // for.
         StorePtr(OpenStoreU(u"", String(kTestType),
                             String(Parameter(missing) + u"<model>urn:none</model>"), u"", nullptr,
                             0, 0));
       },
       Status::FileError, u"urn:none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CodeOf(c.open), static_cast<int32_t>(c.code));
    // The call is passed on a second time to get its text, so each case must fail the same way
    // when repeated.
    EXPECT_NE(UserTextOf(c.open).find(c.named), std::u16string::npos);
  }
}

TEST_F(StoreOpeningTest, StoreTakesTheTemplatesSettingsAndItsFormatsPlugin) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {u"test"});
  ToStructureDa* templateStructure = ToStructureDa::CreateDastru();
  templateStructure->SetFormatString(DataCache::cValTypDa::Float64, u"%.3f");
  templateStructure->SetCaseSensitivity(true);
  StorePtr store(
      OpenStoreU(u"", String(kTestType), String(Parameter(path)), u"", templateStructure, 0, 0));
  // Deleted before the checks, so the store must have taken over the settings themselves and not a
  // pointer to the template.
  ToStructureDa::DeleteDastru(templateStructure);

  EXPECT_EQ(store->GetDataCache()->GetFormatString(DataCache::cValTypDa::Float64), u"%.3f");
  EXPECT_TRUE(store->GetDataCache()->IsCaseSensitive());
  DataCache::IPluginDa* plugin = store->GetDataCache()->GetPluginInterface();
  ASSERT_NE(plugin, nullptr);
  void* files = nullptr;
  // A successful query hands out a counted reference, which the Release below gives back.
  ASSERT_TRUE(plugin->QueryInterface(DataCache::kFilePluginInterface, &files));
  static_cast<IFilePlugin*>(files)->Release();
}

TEST_F(StoreOpeningTest, RefreshTakesUpTheFileOnlyInAStoreWithoutChanges) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {u"test"});
  StorePtr store = Open(path);
  EXPECT_EQ(store->GetDataCache()->Refresh(), DataCache::Err::Ok);
  EXPECT_EQ(disk_.refreshes, 1u);
  Make(*store, u"test");
  // With a change pending, the refresh is refused before it reaches the disk: the count of
  // refreshes stays at 1. The commit below clears the change, and refreshing works again.
  EXPECT_EQ(CodeOf([&] { store->GetDataCache()->Refresh(); }),
            static_cast<int32_t>(Status::FileError));
  EXPECT_EQ(disk_.refreshes, 1u);
  store->Commit();
  EXPECT_EQ(store->GetDataCache()->Refresh(), DataCache::Err::Ok);
  EXPECT_EQ(disk_.refreshes, 2u);
}

TEST_F(StoreOpeningTest, ModelElementStartsEmptyAndTheFirstCommitMakesTheFile) {
  const std::u16string path = PathOf("new.test");
  StorePtr store = NewStore();
  EXPECT_FALSE(disk_.files.contains(path));
  EXPECT_EQ(store->GetDataCache()->CollectInstances(*Entity(*store, u"test"), true).size(), 0u);

  // A commit with nothing in the store still makes the file, with no records in it.
  store->Commit();
  ASSERT_TRUE(disk_.files.contains(path));
  EXPECT_TRUE(disk_.files[path].records.empty());

  Make(*store, u"test");
  store->Commit();
  EXPECT_EQ(disk_.files[path].records.size(), 1u);
}

TEST_F(StoreOpeningTest, ModelElementReplacesAnExistingFileAtTheFirstCommit) {
  const std::u16string path = PathOf("new.test");
  Seed(path, {u"test", u"test"});
  StorePtr store = NewStore();
  Make(*store, u"measurement");
  // The two seeded records stay until the commit, which then replaces the file instead of adding
  // to it: one record remains, not three.
  EXPECT_EQ(disk_.files[path].records.size(), 2u);
  store->Commit();
  ASSERT_EQ(disk_.files[path].records.size(), 1u);
  EXPECT_EQ(disk_.files[path].records[0].entity, u"measurement");
}

TEST_F(StoreOpeningTest, CommitIsCheapWhenNothingChangedAndConflictsKeepBothSides) {
  const std::u16string path = PathOf("shared.test");
  Seed(path, {u"test"});
  StorePtr first = Open(path);
  StorePtr second = Open(path);
  // Neither call has anything to write, so the disk must not see a commit at all.
  first->Commit();
  first->CommitInstance(nullptr);
  EXPECT_EQ(disk_.commits, 0u);

  Make(*first, u"measurement");
  first->Commit();
  EXPECT_EQ(disk_.commits, 1u);
  // The second store was opened before the first one wrote, so its commit meets a file that has
  // changed since and is refused.
  ToInstDa* mine = Make(*second, u"measurement");
  EXPECT_EQ(CodeOf([&] { second->Commit(); }), static_cast<int32_t>(Status::FileError));
  // The file keeps the first store's commit, the second store its own change.
  EXPECT_EQ(disk_.files[path].records.size(), 2u);
  EXPECT_TRUE(mine->GetModified());
  EXPECT_FALSE(second->GetDataCache()->GetModifiedInstances().empty());
}

TEST_F(StoreOpeningTest, ImportWholeIsWritableInMemoryAndNeverWritesItsFile) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {u"test"});
  StorePtr store(CreateNewStoreImportParameter(u"cfg", String(kTestType),
                                               String(Parameter(path, true)), u"", 1, nullptr));
  EXPECT_FALSE(store->IsReadOnly());
  hv::orv::InstDaVector found;
  store->QueryInstances(u"test", u"", 10, 0, 0, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->WhichInstance(), static_cast<int32_t>(DataCache::InstanceKind::Loaded));

  Make(*store, u"test");
  // Succeeds without writing: the store now holds two `test` instances, the file still its one
  // record.
  store->Commit();
  EXPECT_EQ(disk_.commits, 0u);
  EXPECT_EQ(disk_.files[path].records.size(), 1u);
}

TEST_F(StoreOpeningTest, ImportOfARelativeFileNameIsAnEmptyStoreWithTheBuiltInModel) {
  // A name without a directory is not looked up as a file. The store starts with the built-in
  // model, its commit makes no file, and its instances have no file path.
  StorePtr store(CreateNewStoreImportParameter(
      u"", String(kTestType), u"<filename>dummy.orv</filename><lockfile>no</lockfile>", u"", 0,
      nullptr));
  EXPECT_NE(store->GetDataCache()->GetEntity(u"measurement"), nullptr);
  Make(*store, u"measurement");
  store->Commit();
  EXPECT_TRUE(disk_.files.empty());
  EXPECT_TRUE(store->GetInstanceFilePath(Make(*store, u"test")).empty());
}

TEST_F(StoreOpeningTest, ImportOfAnAbsoluteFileNameOpensTheFile) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {u"test"});
  StorePtr store(CreateNewStoreImportParameter(u"", String(kTestType), String(Parameter(path)), u"",
                                               0, nullptr));
  Make(*store, u"test");
  store->Commit();
  // One seeded record and one new one: here the commit reaches the file, unlike in an import read
  // whole.
  EXPECT_EQ(disk_.files[path].records.size(), 2u);
  // With an absolute name a missing file is an error, not an empty store.
  EXPECT_EQ(CodeOf([&] {
              StorePtr(CreateNewStoreImportParameter(
                  u"", String(kTestType), String(Parameter(PathOf("none.test"))), u"", 0, nullptr));
            }),
            static_cast<int32_t>(Status::FileNotFound));
}

TEST_F(StoreOpeningTest, CreateWithModelImportCopiesTheModelAndWritesAtTheFirstCommit) {
  StorePtr source = NewStore();
  Make(*source, u"test");
  const std::u16string path = PathOf("copy.test");
  StorePtr copy(CreateNewWithModelImport(u"copy", String(kTestType), String(Parameter(path)),
                                         source.get(), nullptr));
  // Entities come over from the source but instances do not: the source holds one `test`, the copy
  // none.
  ASSERT_NE(copy->GetDataCache()->GetEntity(u"special_measurement"), nullptr);
  EXPECT_EQ(copy->GetDataCache()->CollectInstances(*Entity(*copy, u"test"), true).size(), 0u);
  EXPECT_FALSE(disk_.files.contains(path));
  copy->Commit();
  EXPECT_TRUE(disk_.files.contains(path));
}

TEST_F(StoreOpeningTest, ExportAndSerializeWriteTheWholeStoreThroughTheTargetFormat) {
  StorePtr store = NewStore();
  Make(*store, u"test");
  const std::u16string target = PathOf("export.test");
  store->ExportParameter(String(kTestType), String(Parameter(target)), u"");
  // The store was never committed, so the export has to take what it holds in memory.
  EXPECT_EQ(disk_.files[target].records.size(), 1u);
  EXPECT_EQ(CodeOf([&] { store->ExportParameter(u"QMF", u"", u""); }),
            static_cast<int32_t>(Status::PluginNotAvailable));

  // Serialize needs a format registered as "ORV". Without one it fails, so the test then lends its
  // own format that name for a single call.
  EXPECT_EQ(CodeOf([&] { store->Serialize(String(PathOf("s.orv"))); }),
            static_cast<int32_t>(Status::PluginNotAvailable));
  RegisterStoreType({u"ORV", u"", u"", format_});
  const std::u16string serial = PathOf("a&b.orv");
  store->Serialize(String(serial));
  UnregisterStoreType(u"ORV");
  // The ampersand of the file name has to be escaped inside the parameter, while the file on the
  // disk keeps its plain name.
  EXPECT_EQ(disk_.exports.back(), u"<filename>" + PathOf("a&amp;b.orv") + u"</filename>");
  EXPECT_EQ(disk_.files[serial].records.size(), 1u);
  // "ORV" is no longer registered at this point, so InvalidArgument instead of PluginNotAvailable
  // means that the path is checked before the format.
  EXPECT_EQ(CodeOf([&] { store->Serialize(u"relative.orv"); }),
            static_cast<int32_t>(Status::InvalidArgument));
}

TEST_F(StoreOpeningTest, SerializeAndExportReachTheBuiltInFormats) {
  StorePtr store = NewStore();  // of the test model, which the built-in loader does not know
  vrkInit(0);
  ToInstDa* test = Make(*store, u"test");
  const DataCache::String name(u"serialised");
  test->SetVal(u"name", 1, 1, &name, DataCache::cValTypDa::Text);
  const std::u16string orv = PathOf("store.orv");
  const std::u16string rwf = PathOf("store.rwf");
  store->Serialize(String(orv));
  store->ExportParameter(u"RWF", String(Parameter(rwf)), u"");
  for (const auto& [type, path] : {std::pair{u"ORV", orv}, {u"RWF", rwf}}) {
    // Both type names are three ASCII characters, so each UTF-16 unit fits into a char.
    SCOPED_TRACE(std::string(type, type + 3));
    StorePtr copy(OpenStoreU(u"", type, String(Parameter(path, true)), u"", nullptr, 0, 0));
    hv::orv::InstDaVector found;
    // Searching by the name shows that the attribute's value was written, not just an instance.
    copy->QueryInstances(u"test", u"name='serialised'", 10, 0, 0, found);
    EXPECT_EQ(found.size(), 1u);
  }
  vrkCleanup();
}

TEST_F(StoreOpeningTest, ChangeParameterKeepsTheFile) {
  const std::u16string path = PathOf("a.test");
  Seed(path, {});
  StorePtr store = Open(path);
  const std::u16string changed = Parameter(path) + u"<pwd>x</pwd>";
  store->ChangeParameter(String(changed), false);
  EXPECT_EQ(store->GetParameter().view(), changed);
  // The parameter may change in other parts but must go on naming the same file. A refused change
  // leaves the earlier parameter in place.
  EXPECT_EQ(CodeOf([&] { store->ChangeParameter(String(Parameter(PathOf("b.test"))), false); }),
            static_cast<int32_t>(Status::InvalidArgument));
  EXPECT_EQ(store->GetParameter().view(), changed);
}

}  // namespace
}  // namespace vrk::test
