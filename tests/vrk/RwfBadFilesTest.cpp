/*
 * Damages store files in known ways and checks that the format refuses them with the expected
 * status and text, or that reading the damaged list gives an error code. A fixture commits one
 * good file; the parameterised test either makes a bad file from nothing or copies the good one
 * and runs SQL on the copy, then opens it read-only and reads its value sequences. A case's damage
 * string picks the route, so the table of cases and the branches in the test body must change
 * together. A last test cuts a good file at many lengths and expects a refusal at each.
 */
#include <filesystem>
#include <random>

#include "RwfFixture.hpp"
#include "vrk/plugins/rwf/ListSource.hpp"

namespace vrk::rwf::test {
namespace {

namespace fs = std::filesystem;

/// Where a damage shows: the open refuses the file, or the file opens and the read of the
/// damaged list fails.
enum class Shows { AtOpen, AtRead };

// The table fills the fields by position, so their order matters to it. A case that shows at the
// read stops after `shows`, because its branch in the test looks at neither `code` nor `cause`.
struct BadFile {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  /// SQL run on a good file by another program; empty for the cases that make their own file.
  std::string damage;
  Shows shows = Shows::AtOpen;
  Status code = Status::FileError;
  /// A part of the user text, beside the file's name.
  std::u16string_view cause = u"";
};

/// A good file: a test that refers to a unit, and a value sequence of three chunks with an
/// unset value.
class RwfBadFilesTest : public RwfTest, public testing::WithParamInterface<BadFile> {
 protected:
  // The store is a local, so it is closed before the test body copies the file.
  void SetUp() override {
    Store store = Create("good.rwf");
    ToInstDa* unit = Make(*store.structure, u"unit");
    ToInstDa* channel = Make(*store.structure, u"channel");
    SetValues(*channel, u"unit", std::vector{unit});
    SetValues(*channel, u"name", std::vector<String>{String(u"speed")});
    ToInstDa* sequence = Make(*store.structure, u"double_sequence");
    SetValues(*sequence, u"values", std::vector<double>(300000, 1.5));
    // Positions count from 1, so this unsets the third value. UnsetBeyondTheList depends on it: it
    // sets the length to 2, which leaves the mark of value 3 past the end.
    ASSERT_EQ(sequence->UnSetValue(sequence->GetChannelIndex(u"values"), 3), Err::Ok);
    store.Commit();
    unitId_ = unit->GetId();
  }

  /// Opens read-only, so that nothing is ever written, and reads every list.
  cErrCodeDa OpenAndRead(std::string_view name) {
    // A refused file leaves here as an exception, while damage found later comes back as a code.
    // The test tells the two kinds of case apart by this.
    Store store = Open(name, OpenMode::Open, true);
    for (ToInstDa* sequence : All(*store.structure, u"double_sequence")) {
      // One call asks for all 300000 values, so it spans the three chunks and meets damage in
      // whichever of them has it.
      std::vector<double> values(300000);
      const cErrCodeDa read =
          sequence->GetVal(sequence->GetChannelIndex(u"values"), 1,
                           static_cast<int32_t>(values.size()), values.data(), cValTypDa::Float64);
      if (read != Err::Ok) return read;
      EXPECT_EQ(values[299999], 1.5);  // a read that succeeds reads the file's values
    }
    return Err::Ok;
  }

  int64_t unitId_ = 0;
};

TEST_P(RwfBadFilesTest, IsRefusedWithItsCodeAndCause) {
  const BadFile& bad = GetParam();
  const std::string name = "bad.rwf";
  // The empty branch is the case itself: no file is made. The keywords are compared before the SQL
  // branches, so they are never run as SQL.
  if (bad.damage == "missing") {
  } else if (bad.damage == "folder") {
    fs::create_directory(hv::test::Home() / name);
  } else if (bad.damage == "empty") {
    hv::test::WriteFile(name, "");
  } else if (bad.damage == "random") {
    // The fixed seed gives the same three pages of bytes on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::string bytes(65536 * 3, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    hv::test::WriteFile(name, bytes);
  } else if (bad.damage.starts_with("fresh:")) {
    // RawSql creates the database if there is none; 6 is the length of "fresh:".
    RawSql(name, bad.damage.substr(6));
  } else {
    fs::copy_file(hv::test::Home() / "good.rwf", hv::test::Home() / name);
    std::string sql = bad.damage;
    // Puts the good file's id in place of the word. With an id of 7, "WHERE id = UNIT" becomes
    // "WHERE id = 7". The search starts again from the front each time and ends because digits
    // never spell the word.
    for (std::size_t at; (at = sql.find("UNIT")) != std::string::npos;) {
      sql.replace(at, 4, std::to_string(unitId_));
    }
    RawSql(name, sql);
  }
  // The open must succeed for these cases: nothing here catches an exception from it, so one would
  // fail the test.
  if (bad.shows == Shows::AtRead) {
    EXPECT_EQ(OpenAndRead(name), DataCache::Err::SourceDamaged);
    return;
  }
  const std::u16string text = FailureOf([&] { OpenAndRead(name); }, bad.code);
  EXPECT_NE(text.find(u"bad.rwf"), std::u16string::npos) << Narrow(text);
  EXPECT_NE(text.find(bad.cause), std::u16string::npos) << Narrow(text);
}

// Some cases lean on other values. 1869772659 is 0x6F727773, the application id that RwfFilesTest
// reads from an RWFS file, and format 3 is one above the 2 it finds there. DanglingReference moves
// the unit to id 999 and raises next_id to 1000 with it, so that the ids stay below the next one
// and what fails is the channel's reference to the id that is gone.
INSTANTIATE_TEST_SUITE_P(
    Files, RwfBadFilesTest,
    testing::Values(
        BadFile{"Missing", "missing", Shows::AtOpen, Status::FileNotFound, u"does not exist"},
        BadFile{"Folder", "folder", Shows::AtOpen, Status::FileError, u"folder"},
        BadFile{"Empty", "empty", Shows::AtOpen, Status::FileError, u"empty"},
        BadFile{"RandomBytes", "random", Shows::AtOpen, Status::FileError, u"damaged"},
        BadFile{"ForeignDatabase", "fresh:CREATE TABLE t(x); INSERT INTO t VALUES(1);",
                Shows::AtOpen, Status::FileError, u"no RWF store file"},
        BadFile{"OtherType", "PRAGMA application_id = 1869772659", Shows::AtOpen, Status::FileError,
                u"RWFS"},
        BadFile{"NewerFormat", "PRAGMA user_version = 3", Shows::AtOpen, Status::FileError,
                u"newer format"},
        BadFile{"TablesOfTheOlderFormat", "PRAGMA user_version = 1", Shows::AtOpen,
                Status::FileError, u"tables"},
        BadFile{"WriteAheadLog", "PRAGMA journal_mode = WAL", Shows::AtOpen, Status::FileError,
                u"journal"},
        BadFile{"ForeignTrigger",
                "CREATE TRIGGER t AFTER UPDATE ON store BEGIN DELETE FROM chunk; END",
                Shows::AtOpen, Status::FileError, u"tables"},
        BadFile{"TwoStoreRows", "INSERT INTO store SELECT * FROM store", Shows::AtOpen,
                Status::FileError, u"more than one store row"},
        BadFile{"NoGeneration", "UPDATE store SET generation = 0", Shows::AtOpen, Status::FileError,
                u"store row"},
        BadFile{"NextIdTaken", "UPDATE store SET next_id = 2", Shows::AtOpen, Status::FileError,
                u"next id"},
        BadFile{"DamagedModel", "UPDATE store SET model = X'3C6F7276'", Shows::AtOpen,
                Status::FileError},
        BadFile{"ModelUsesAFile",
                "UPDATE store SET model = CAST('<orv version=\"1\"><use file=\"/etc/passwd\"/>"
                "</orv>' AS BLOB)",
                Shows::AtOpen, Status::FileError, u"more than models"},
        BadFile{"UnknownEntity", "UPDATE instance SET entity = 999 WHERE id = UNIT", Shows::AtOpen,
                Status::FileError, u"entity"},
        BadFile{"GarbageRecord", "UPDATE instance SET record = X'0200000001' WHERE id = UNIT",
                Shows::AtOpen, Status::FileError, u"damaged"},
        BadFile{"HugeCountInRecord",
                "UPDATE instance SET record = X'02000000FFFFFFFFFFFFFFFF00000000' WHERE id = UNIT",
                Shows::AtOpen, Status::FileError, u"damaged"},
        // A relation (the unit's phys_dimension) of 2^60 references, the first unset.
        BadFile{"HugeRelationCount",
                "UPDATE instance SET record = X'060000000000000000000010010000000100000000000000'"
                " WHERE id = UNIT",
                Shows::AtOpen, Status::FileError, u"damaged"},
        BadFile{"DanglingReference",
                "UPDATE instance SET id = 999 WHERE id = UNIT; UPDATE store SET next_id = 1000",
                Shows::AtOpen, Status::FileError, u"lacks"},
        BadFile{"ListOfASingleValue", "UPDATE list SET attribute = 2", Shows::AtOpen,
                Status::FileError, u"holds no list"},
        BadFile{"ListLongerThanTheFile", "UPDATE list SET length = 1000000000000", Shows::AtOpen,
                Status::FileError, u"longer than its file"},
        BadFile{"UnsetMaskNotWords", "UPDATE list SET unset = X'0102'", Shows::AtOpen,
                Status::FileError, u"whole words"},
        BadFile{"UnsetBeyondTheList", "UPDATE list SET length = 2", Shows::AtOpen,
                Status::FileError, u"beyond"},
        BadFile{"ListOfALaterCommit", "UPDATE list SET generation = 99", Shows::AtOpen,
                Status::FileError, u"commit"},
        BadFile{"DanglingChunks", "DELETE FROM chunk WHERE start > 0", Shows::AtRead},
        BadFile{"ChunkOfAnotherSize", "UPDATE chunk SET data = zeroblob(5) WHERE start = 0",
                Shows::AtRead},
        BadFile{"ChunkMoved", "UPDATE chunk SET start = start + 1 WHERE start > 0", Shows::AtRead},
        BadFile{"TwoChunksOfOneVersionAtOneStart",
                "INSERT INTO chunk(instance, attribute, start, generation, data) "
                "SELECT instance, attribute, start, 0, data FROM chunk WHERE start = 0",
                Shows::AtRead}),
    [](const testing::TestParamInfo<BadFile>& file) { return std::string(file.param.name); });

/// A file cut short opens and reads its own values, or fails; it never crashes nor reads what is
/// not there. The cuts sweep every page's start and its bytes on either side.
TEST_F(RwfTest, AFileCutShortIsRefusedOrReadWhole) {
  Store store = Create("whole.rwf");
  SetValues(*Make(*store.structure, u"double_sequence"), u"values",
            std::vector<double>(300000, 1.5));
  SetValues(*Make(*store.structure, u"test"), u"name", std::vector<String>{String(u"t")});
  store.Commit();
  const std::string whole = hv::test::ReadFile("whole.rwf");
  // An SQLite file starts with a header of 100 bytes, so these cuts end inside it, right at its
  // end and just past it.
  std::vector<std::size_t> cuts{1, 99, 100, 101};
  // The first pass adds 65535, 65536 and 65537. The loop starts at the second page because `page -
  // 1` would wrap round at 0.
  for (std::size_t page = 65536; page < whole.size(); page += 65536) {
    cuts.insert(cuts.end(), {page - 1, page, page + 1});
  }
  cuts.push_back(whole.size() - 1);
  for (const std::size_t length : cuts) {
    SCOPED_TRACE(length);
    hv::test::WriteFile("cut.rwf", std::string_view(whole).substr(0, length));
    // Only this exception type counts as a refusal; another one escapes the loop and fails the
    // test.
    try {
      Store cut = Open("cut.rwf", OpenMode::Open, true);
      ADD_FAILURE() << "a file cut short opens";
    } catch (const hv::orv::ExceptionUserMsg& e) {
      EXPECT_EQ(e.Code(), Status::FileError) << Narrow(e.UserText());
    }
  }
}

}  // namespace
}  // namespace vrk::rwf::test
