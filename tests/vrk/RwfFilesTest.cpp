/*
 * Checks how the format treats store files as files: listing and moving them with their journal,
 * telling the two store types apart by the header, refusing to commit when read-only, and creating
 * nothing on disk before the first commit. The fixture commits one small store and closes it, and
 * the tests then act on its path through the format object. Journals here are plain text files
 * with the right name, enough for listing and moving but not for opening a store.
 */
#include <filesystem>

#include "RwfFixture.hpp"
#include "util/ToIntMsgDa.hpp"

namespace vrk::rwf::test {
namespace {

namespace fs = std::filesystem;

/// A committed store file "store.rwf" with one named test.
class RwfFilesTest : public RwfTest {
 protected:
  void SetUp() override {
    Store store = Create("store.rwf");
    SetValues(*Make(*store.structure, u"test"), u"name", std::vector<String>{String(u"kept")});
    store.Commit();
  }

  static bool Exists(std::string_view name) { return fs::exists(hv::test::Home() / name); }

  // Copies the names into standard strings, so that a test can compare the whole list, order
  // included, with the expected paths.
  std::vector<std::u16string> List(std::string_view name) {
    std::vector<String> names;
    format_.ListFiles(hv::test::HomePath(name), names);
    std::vector<std::u16string> listed;
    listed.reserve(names.size());
    for (const String& n : names) listed.emplace_back(n.view());
    return listed;
  }

  /// The text of the failure of a move, which must fail.
  std::u16string FailedMove(std::string_view from, std::string_view to) {
    // A move reports failure with this message type, not with the exception that a refused open
    // throws; others pass through and fail the test.
    try {
      format_.Move(hv::test::HomePath(from), hv::test::HomePath(to));
    } catch (const DataCache::ToIntMsgDa& e) {
      return std::u16string(e.GetText().view());
    }
    // Reached only when nothing was thrown. The empty text returned next also fails the caller's
    // search for a name in it.
    ADD_FAILURE() << "the move went through";
    return {};
  }
};

TEST_F(RwfFilesTest, ListsTheFileAndAJournalBesideIt) {
  EXPECT_EQ(List("store.rwf"), std::vector{hv::test::HomePath("store.rwf")});
  hv::test::WriteFile("store.rwf-journal", "hot");
  EXPECT_EQ(List("store.rwf"), (std::vector{hv::test::HomePath("store.rwf"),
                                            hv::test::HomePath("store.rwf-journal")}));
  // A file that does not exist gives an empty list, not a failure.
  EXPECT_TRUE(List("none.rwf").empty());
}

TEST_F(RwfFilesTest, MovesTheFileWithItsJournal) {
  hv::test::WriteFile("store.rwf-journal", "hot");
  fs::create_directory(hv::test::Home() / "elsewhere");
  format_.Move(hv::test::HomePath("store.rwf"), hv::test::HomePath("elsewhere/moved.rwf"));
  EXPECT_FALSE(Exists("store.rwf"));
  EXPECT_FALSE(Exists("store.rwf-journal"));
  EXPECT_EQ(hv::test::ReadFile("elsewhere/moved.rwf-journal"), "hot");
  // The journal's content is made up, and SQLite looks for a journal of this name when it uses the
  // database, so it goes before the store is opened.
  fs::remove(hv::test::Home() / "elsewhere/moved.rwf-journal");
  Store moved = Open("elsewhere/moved.rwf");
  EXPECT_EQ(ValuesOf<String>(*All(*moved.structure, u"test").at(0), u"name").at(0),
            String(u"kept"));
}

TEST_F(RwfFilesTest, NeverMovesOverAnExistingFile) {
  hv::test::WriteFile("taken.rwf", "mine");
  EXPECT_NE(FailedMove("store.rwf", "taken.rwf").find(u"taken.rwf"), std::u16string::npos);
  EXPECT_EQ(hv::test::ReadFile("taken.rwf"), "mine");
  // Nor beside another file's journal, which the moved file would take for its own.
  hv::test::WriteFile("free.rwf-journal", "other");
  EXPECT_NE(FailedMove("store.rwf", "free.rwf").find(u"journal"), std::u16string::npos);
  EXPECT_NE(FailedMove("none.rwf", "new.rwf").find(u"none.rwf"), std::u16string::npos);
  // After three refused moves the source is still in place and neither free target has appeared.
  EXPECT_TRUE(Exists("store.rwf"));
  EXPECT_FALSE(Exists("free.rwf"));
  EXPECT_FALSE(Exists("new.rwf"));
}

TEST_F(RwfFilesTest, AnRwfsFileIsOfItsOwnType) {
  RwfFormat rwfs(StoreKind::Rwfs);
  StructurePtr structure = WithModel();
  const std::u16string parameter = FileParameter(hv::test::HomePath("other.rwfs"));
  std::unique_ptr<StoreFile> file = rwfs.Create({u"", u"RWFS", parameter, u""}, *structure);
  Make(*structure, u"test");
  file->Commit(*structure);
  // Starts without a model, so the entities found after the open come from the file itself.
  StructurePtr reopened = MakeStructure(nullptr);
  rwfs.Open({u"", u"RWFS", parameter, u""}, OpenMode::Open, *reopened);
  EXPECT_EQ(All(*reopened, u"test").size(), 1u);
  // `Open` goes through the fixture's own format object, which is of the RWF kind, so it must
  // refuse a file of the other type.
  FailureOf([&] { Open("other.rwfs"); }, Status::FileError);
  // The numbers in the header are the format's own, which files of every build carry.
  EXPECT_EQ(RawSql("store.rwf", "PRAGMA application_id"), 0x6F727766);   // "orwf"
  EXPECT_EQ(RawSql("other.rwfs", "PRAGMA application_id"), 0x6F727773);  // "orws"
  EXPECT_EQ(RawSql("other.rwfs", "PRAGMA user_version"), 2);
  // `instr` counts from 1 and gives 0 when nothing is found, so 1 means that the stored model
  // begins with exactly this text, line break and indent included.
  EXPECT_EQ(RawSql("other.rwfs",
                   "SELECT instr(model, CAST('<orv version=\"1\">' || char(10) || "
                   "'  <model ' AS BLOB)) FROM store"),
            1);
}

TEST_F(RwfFilesTest, AReadOnlyStoreRefusesToCommit) {
  const std::string before = hv::test::ReadFile("store.rwf");
  Store store = Open("store.rwf", OpenMode::Open, true);
  EXPECT_TRUE(store.file->IsReadOnly());
  EXPECT_FALSE(store.file->CanWrite());
  SetValues(*All(*store.structure, u"test").at(0), u"name", std::vector<String>{String(u"no")});
  FailureOf([&] { store.file->Commit(*store.structure); }, Status::StoreReadOnly);
  EXPECT_EQ(hv::test::ReadFile("store.rwf"), before);
  // The same file opened without the read-only parameter can be written, so the refusal above
  // comes from the parameter and not from the file's permissions.
  EXPECT_TRUE(Open("store.rwf").file->CanWrite());
}

TEST_F(RwfFilesTest, ANewStoreWritesNothingBeforeItsFirstCommit) {
  Store store = Create("later.rwf");
  Make(*store.structure, u"test");
  EXPECT_TRUE(store.file->CanWrite());
  EXPECT_FALSE(Exists("later.rwf"));
  store.Commit();
  EXPECT_TRUE(Exists("later.rwf"));
  // Only the file: its temporary name is gone.
  std::size_t files = 0;
  // Adds 1 for each name that begins with "later.rwf", so a leftover such as "later.rwf-journal"
  // would raise the count to 2.
  for (const auto& entry : fs::directory_iterator(hv::test::Home())) {
    files += entry.path().filename().string().starts_with("later.rwf");
  }
  EXPECT_EQ(files, 1u);
  // Creating a store in a folder that does not exist raises no error by itself; `CanWrite` is what
  // reports it.
  EXPECT_FALSE(Create("missing/folder/new.rwf").file->CanWrite());
}

}  // namespace
}  // namespace vrk::rwf::test
