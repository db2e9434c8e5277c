/*
 * Checks how little a commit writes, by the store's own counts, by comparing the file's bytes
 * before and after, and by SQL run on the file. The fixture keeps its store open after a first
 * commit, so a test changes something, commits again and looks at what that second commit did.
 * Several tests then reopen the file and compare its content with the expected one.
 */
#include <numeric>

#include "RwfFixture.hpp"

namespace vrk::rwf::test {
namespace {

/// A store with a measurement and a channel of three chunks of Float64, committed.
class RwfCommitTest : public RwfTest {
 protected:
  static constexpr std::size_t kValues = 300000;  // chunks of 131072, 131072 and 37856

  // The values count up from 0, so each equals its own index and a chunk read from the wrong place
  // would show. `values_` stays as the expected content: tests make the same change to it as to
  // the store.
  void SetUp() override {
    store_ = Create("commit.rwf");
    measurement_ = Make(*store_.structure, u"measurement");
    SetValues(*measurement_, u"name", std::vector<String>{String(u"run")});
    sequence_ = Make(*store_.structure, u"double_sequence");
    values_.resize(kValues);
    std::iota(values_.begin(), values_.end(), 0.0);
    SetValues(*sequence_, u"values", values_);
    store_.Commit();
  }

  /// How many 64 KiB pieces of the file differ from `before` (or lie beyond its end).
  static std::size_t PagesChanged(const std::string& before, const std::string& after) {
    constexpr std::size_t kPage = 65536;
    std::size_t changed = 0;
    // The last piece may be short. The size test has to come first, since `compare` throws when
    // `at` lies past the end of `before`.
    for (std::size_t at = 0; at < after.size(); at += kPage) {
      if (at >= before.size() || before.compare(at, kPage, after, at, kPage) != 0) ++changed;
    }
    return changed;
  }

  std::string FileBytes() const { return hv::test::ReadFile("commit.rwf"); }
  // These belong to the latest commit of `store_`, so read them before committing again.
  const WriteCounts& Counts() const { return store_.Rwf().LastCommit(); }

  Store store_;
  // Both pointers refer to instances inside `store_.structure` and do not own them.
  ToInstDa* measurement_ = nullptr;
  ToInstDa* sequence_ = nullptr;
  std::vector<double> values_;
};

TEST_F(RwfCommitTest, ACommitWithoutChangesLeavesTheFileAsItIs) {
  EXPECT_EQ(RawSql("commit.rwf", "PRAGMA page_size"), 65536);
  const std::string before = FileBytes();
  // Equal bytes mean that not even the generation in the store row has moved.
  store_.Commit();
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(RwfCommitTest, OneAttributeWritesOneRecordWhateverTheFileHolds) {
  const std::string before = FileBytes();
  SetValues(*measurement_, u"name", std::vector<String>{String(u"renamed")});
  store_.Commit();
  EXPECT_EQ(Counts().records, 1u);
  EXPECT_EQ(Counts().lists, 0u);
  EXPECT_EQ(Counts().chunksWritten + Counts().chunksPatched, 0u);
  // The header, the store row and the record; the 2.3 MiB of values stay where they were.
  EXPECT_LE(PagesChanged(before, FileBytes()), 4u);
  Store reopened = Open("commit.rwf");
  EXPECT_EQ(ValuesOf<String>(*All(*reopened.structure, u"measurement").at(0), u"name").at(0),
            String(u"renamed"));
}

TEST_F(RwfCommitTest, OneValueInALongListWritesOnePieceOfOneChunk) {
  const std::string before = FileBytes();
  const double changed = -1.5;
  // Position 200001 is index 200000, in the second chunk, which starts at 131072. That is value
  // 68928 of the chunk, or byte 551424 at eight bytes a value, and just 65536 of its 1048576 bytes
  // are written.
  ASSERT_EQ(sequence_->SetVal(u"values", 200001, 1, &changed, cValTypDa::Float64), Err::Ok);
  store_.Commit();
  EXPECT_EQ(Counts().lists, 1u);
  EXPECT_EQ(Counts().chunksWritten, 0u);
  EXPECT_EQ(Counts().chunksPatched, 1u);
  EXPECT_EQ(Counts().chunkBytes, 65536u);
  EXPECT_LE(PagesChanged(before, FileBytes()), 6u);
  values_[200000] = changed;
  Store reopened = Open("commit.rwf");
  EXPECT_EQ(ValuesOf<double>(*All(*reopened.structure, u"double_sequence").at(0), u"values"),
            values_);
}

TEST_F(RwfCommitTest, AppendingWritesOnlyTheTail) {
  const std::vector<double> more(100000, 7.0);
  // The last chunk held 37856 values; with 100000 more the tail is 137856, which makes one full
  // chunk of 131072 and a new one of 6784.
  SetValues(*sequence_, u"values", more, static_cast<int32_t>(kValues + 1));
  store_.Commit();
  // The two full chunks stay; the last one grows to full, and one more follows it.
  EXPECT_EQ(Counts().chunksWritten, 2u);
  EXPECT_EQ(Counts().chunksPatched, 0u);
  values_.insert(values_.end(), more.begin(), more.end());
  Store reopened = Open("commit.rwf");
  EXPECT_EQ(ValuesOf<double>(*All(*reopened.structure, u"double_sequence").at(0), u"values"),
            values_);
}

TEST_F(RwfCommitTest, CutAndDeletedListsLeaveNoChunksBehind) {
  // Built while the instance still exists, as its id is needed after the deletion too. The count
  // has no condition on the version, so superseded chunk rows left in the table would show as
  // well.
  const std::string chunksOf =
      "SELECT count(*) FROM chunk WHERE instance = " + std::to_string(sequence_->GetId());
  ASSERT_EQ(sequence_->SetChannelLength(sequence_->GetChannelIndex(u"values"), 10), Err::Ok);
  store_.Commit();
  EXPECT_EQ(RawSql("commit.rwf", chunksOf), 1);
  ASSERT_EQ(store_.structure->DeleteInstances(std::vector{sequence_}), Err::Ok);
  store_.Commit();
  EXPECT_EQ(RawSql("commit.rwf", chunksOf), 0);
  EXPECT_EQ(RawSql("commit.rwf", "SELECT count(*) FROM list"), 0);
  Store reopened = Open("commit.rwf");
  EXPECT_TRUE(All(*reopened.structure, u"double_sequence").empty());
  EXPECT_EQ(All(*reopened.structure, u"measurement").size(), 1u);
}

TEST_F(RwfCommitTest, AMadeAndDeletedInstanceWritesNothing) {
  ToInstDa* passing = Make(*store_.structure, u"test");
  ASSERT_EQ(store_.structure->DeleteInstances(std::vector{passing}), Err::Ok);
  store_.Commit();
  EXPECT_EQ(Counts().records, 0u);
  // The two are the fixture's measurement and sequence.
  EXPECT_EQ(RawSql("commit.rwf", "SELECT count(*) FROM instance"), 2);
}

TEST_F(RwfCommitTest, ACommitAtTheLastGenerationFailsNamingTheFileAndWritesNothing) {
  // This is the largest signed 64-bit number, so no generation can follow it. The store under test
  // is opened afterwards in order to start from it.
  RawSql("commit.rwf", "UPDATE store SET generation = 9223372036854775807");
  Store last = Open("commit.rwf");
  SetValues(*All(*last.structure, u"measurement").at(0), u"name",
            std::vector<String>{String(u"renamed")});
  // Read after the SQL above, so that a difference could come only from the failed commit.
  const std::string before = FileBytes();
  const std::u16string text = FailureOf([&] { last.Commit(); }, Status::FileError);
  EXPECT_NE(text.find(u"commit.rwf"), std::u16string::npos) << Narrow(text);
  EXPECT_NE(text.find(u"commit counter"), std::u16string::npos) << Narrow(text);
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace vrk::rwf::test
