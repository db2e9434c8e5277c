#include "RwfFixture.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"

namespace vrk::rwf::test {
namespace {

/// A file with a test named "first", two small value sequences and a large one, which each test
/// opens more than once.
class RwfConflictTest : public RwfTest {
 protected:
  /// Too large to be read with the rest of the file: it stays there until it is read.
  inline static const std::vector<double> kLarge = std::vector<double>(1000, 4.0);

  void SetUp() override {
    Store store = Create("shared.rwf");
    SetValues(*Make(*store.structure, u"test"), u"name", std::vector<String>{String(u"first")});
    SetValues(*Make(*store.structure, u"double_sequence"), u"values", std::vector{1.0, 2.0});
    SetValues(*Make(*store.structure, u"double_sequence"), u"values", std::vector{3.0});
    SetValues(*Make(*store.structure, u"double_sequence"), u"values", kLarge);
    store.Commit();
  }

  static ToInstDa& TestOf(const Store& store) { return *All(*store.structure, u"test").at(0); }
  static ToInstDa& Sequence(const Store& store, std::size_t i) {
    return *All(*store.structure, u"double_sequence").at(i);
  }
  static void Rename(const Store& store, const char16_t* name) {
    SetValues(TestOf(store), u"name", std::vector<String>{String(name)});
  }
  static String NameOf(const Store& store) {
    return ValuesOf<String>(TestOf(store), u"name").at(0);
  }
};

TEST_F(RwfConflictTest, ALaterCommitOverAnotherFailsAndLosesNeitherSide) {
  Store a = Open("shared.rwf");
  Store b = Open("shared.rwf");
  ASSERT_EQ(b.structure->InitUndo(0, 0), 1);
  Rename(a, u"by a");
  a.Commit();
  const uint32_t step = b.structure->BeginUndoStep();
  ASSERT_NE(step, 0u);
  SetValues(Sequence(b, 0), u"values", std::vector{9.0});
  const std::u16string text = FailureOf([&] { b.file->Commit(*b.structure); }, Status::FileError);
  EXPECT_NE(text.find(u"shared.rwf"), std::u16string::npos) << Narrow(text);
  EXPECT_NE(text.find(u"another store"), std::u16string::npos) << Narrow(text);
  EXPECT_EQ(ValuesOf<double>(Sequence(b, 0), u"values").at(0), 9.0);  // kept in memory
  EXPECT_EQ(NameOf(Open("shared.rwf")), String(u"by a"));             // and the other's in the file

  // Put back, take up the file, and do it again: now both changes are in the file.
  ASSERT_EQ(b.structure->RollbackToStep(step), Err::Ok);
  b.structure->ResetModified();
  b.file->Refresh(*b.structure);
  EXPECT_EQ(NameOf(b), String(u"by a"));
  SetValues(Sequence(b, 0), u"values", std::vector{9.0});
  b.Commit();
  Store c = Open("shared.rwf");
  EXPECT_EQ(NameOf(c), String(u"by a"));
  EXPECT_EQ(ValuesOf<double>(Sequence(c, 0), u"values"), (std::vector{9.0, 2.0}));
}

TEST_F(RwfConflictTest, AReadGivesTheStoresVersionAfterAnotherCommit) {
  Store a = Open("shared.rwf");
  Store b = Open("shared.rwf");
  SetValues(Sequence(b, 0), u"values", std::vector{5.0, 6.0, 7.0});
  SetValues(Sequence(b, 2), u"values", std::vector{8.0});
  ASSERT_EQ(b.structure->DeleteInstances(std::vector{&Sequence(b, 1)}), Err::Ok);
  b.Commit();
  // The small lists came with a's snapshot; the large one, read only now, is a's version too.
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 0), u"values"), (std::vector{1.0, 2.0}));
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 1), u"values"), std::vector{3.0});
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 2), u"values"), kLarge);
  a.file->Refresh(*a.structure);
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 0), u"values"), (std::vector{5.0, 6.0, 7.0}));
  EXPECT_EQ(All(*a.structure, u"double_sequence").size(), 2u);
}

/// Files of the first format changed their chunks in place: a store refuses a list that changed
/// since it read the file, rather than mix two versions, and commits keep the format.
TEST_F(RwfConflictTest, AFileOfTheFirstFormatReadsAndCommitsAsBefore) {
  RawSql("shared.rwf",
         "ALTER TABLE chunk RENAME TO kept;"
         "CREATE TABLE chunk(instance INTEGER NOT NULL, attribute INTEGER NOT NULL, "
         "start INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(instance, attribute, start));"
         "INSERT INTO chunk SELECT instance, attribute, start, data FROM kept "
         "WHERE until IS NULL;"
         "DROP TABLE kept; PRAGMA user_version = 1; VACUUM;");
  Store a = Open("shared.rwf");
  Store b = Open("shared.rwf");
  EXPECT_EQ(ValuesOf<double>(Sequence(b, 1), u"values"), std::vector{3.0});
  SetValues(Sequence(b, 0), u"values", std::vector{5.0, 6.0});
  SetValues(Sequence(b, 2), u"values", std::vector{7.0});
  b.Commit();
  // A small list came with a's version of the file and stays it; a large one that b wrote is of
  // another version now, and a's read of it fails rather than mix the two.
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 0), u"values"), (std::vector{1.0, 2.0}));
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 1), u"values"), std::vector{3.0});
  double value = 0;
  const uint32_t index = Sequence(a, 2).GetChannelIndex(u"values");
  EXPECT_EQ(Sequence(a, 2).GetVal(index, 1, 1, &value, cValTypDa::Float64),
            DataCache::Err::SourceChanged);
  a.file->Refresh(*a.structure);
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 0), u"values"), (std::vector{5.0, 6.0}));
  std::vector<double> large = kLarge;
  large[0] = 7.0;
  EXPECT_EQ(ValuesOf<double>(Sequence(a, 2), u"values"), large);
  EXPECT_EQ(RawSql("shared.rwf", "PRAGMA user_version"), 1);
  EXPECT_EQ(ValuesOf<double>(Sequence(Open("shared.rwf"), 0), u"values"), (std::vector{5.0, 6.0}));
}

TEST_F(RwfConflictTest, RefreshKeepsTheInstancesThatStayAndReportsThoseThatGo) {
  Store a = Open("shared.rwf");
  ToInstDa* kept = &TestOf(a);
  ToInstDa* doomed = &Sequence(a, 1);
  std::vector<ToInstDa*> removed;
  a.structure->SetInstanceObserver([&](ToInstDa& instance, DataCache::InstanceEvent event) {
    if (event == DataCache::InstanceEvent::Removed) removed.push_back(&instance);
  });
  Store b = Open("shared.rwf");
  Rename(b, u"by b");
  ASSERT_EQ(b.structure->DeleteInstances(std::vector{&Sequence(b, 1)}), Err::Ok);
  SetValues(*Make(*b.structure, u"unit"), u"factor", std::vector{2.5});
  b.Commit();

  a.file->Refresh(*a.structure);
  EXPECT_EQ(&TestOf(a), kept);
  EXPECT_EQ(NameOf(a), String(u"by b"));
  EXPECT_EQ(removed, std::vector{doomed});
  EXPECT_EQ(All(*a.structure, u"double_sequence").size(), 2u);
  EXPECT_EQ(ValuesOf<double>(*All(*a.structure, u"unit").at(0), u"factor"), std::vector{2.5});
  EXPECT_EQ(a.structure->GetModifiedInstances().size(), 0u);
  // What a refresh took up is the store's version: its next commit goes through.
  Rename(a, u"by a");
  a.Commit();
  EXPECT_EQ(NameOf(Open("shared.rwf")), String(u"by a"));
}

TEST_F(RwfConflictTest, AReplacedFileRefusesTheCommitOfAStoreOfTheOldOne) {
  Store a = Open("shared.rwf");
  Store replacing = Create("shared.rwf");
  SetValues(*Make(*replacing.structure, u"test"), u"name", std::vector<String>{String(u"new")});
  replacing.Commit();
  Rename(a, u"lost?");
  const std::u16string text = FailureOf([&] { a.file->Commit(*a.structure); }, Status::FileError);
  EXPECT_NE(text.find(u"replaced"), std::u16string::npos) << Narrow(text);
  EXPECT_EQ(NameOf(Open("shared.rwf")), String(u"new"));
}

}  // namespace
}  // namespace vrk::rwf::test
