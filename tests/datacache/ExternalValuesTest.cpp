/*
 * Exercises a value column whose numbers stay in an IValueSource until something needs them.
 * FileValues stands in as that source: it hands out 0, 1, 2 and so on, and logs its reads, so the
 * tests can tell from the log whether a call went to the file or was served from memory. The
 * fixture attaches it to one sequence instance with a single unset value. The tests then read,
 * convert, write, load, release, fail and undo on that column, and lastly replace it with values
 * given whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

#include "Picture.hpp"
#include "TestModel.hpp"

namespace DataCache::test {
namespace {

/// Float64 values "in a file", with a record of every read.
class FileValues : public IValueSource {
 public:
  // Position p holds the value p, so the 1-based value k of the column is k - 1: value 501 reads
  // as 500.0.
  explicit FileValues(std::size_t n) : values(n) { std::iota(values.begin(), values.end(), 0.0); }

  cErrCodeDa ReadValues(uint64_t first, uint64_t count, void* destination,
                        cValTypDa type) override {
    // Logged before the failure check, so a refused read counts in reads as well. The destination
    // pointer is kept to compare addresses, not to be read through later.
    reads.push_back({first, count, destination});
    if (failure != Err::Ok) return failure;
    EXPECT_EQ(type, cValTypDa::Float64);
    EXPECT_LE(first + count, values.size());
    // first counts from 0 here, while the instance's calls count from 1. The copy is in units of
    // double, which is why the type is checked above.
    std::memcpy(destination, values.data() + first, count * sizeof(double));
    return Err::Ok;
  }

  struct Read {
    uint64_t first;
    uint64_t count;
    void* destination;
  };
  std::vector<double> values;
  std::vector<Read> reads;
  cErrCodeDa failure = Err::Ok;
};

class ExternalValuesTest : public DataCacheTest {
 protected:
  static constexpr std::size_t kLength = 1000;

  ExternalValuesTest() : file_(std::make_shared<FileValues>(kLength)) {
    SetMask unset;
    // The mask counts from 0: position 10 is the column's value 11, which the tests expect to be
    // unset although the file has 10.0 there.
    unset.Unset(10, 1, kLength);
    EXPECT_EQ(s_->LoadInstance(*m_.sequence, 42, InstanceKind::FromFile, seq_), Err::Ok);
    EXPECT_EQ(seq_->AttachExternalValues(m_.seqValues, kLength, unset, file_), Err::Ok);
  }

  ToInstDa* seq_ = nullptr;
  std::shared_ptr<FileValues> file_;
};

TEST_F(ExternalValuesTest, AReadOfTheStoredTypeGoesStraightIntoTheCallersBuffer) {
  EXPECT_EQ(seq_->CountValues(m_.seqValues), static_cast<int32_t>(kLength));
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 11));
  EXPECT_TRUE(file_->reads.empty());
  std::vector<double> buffer(kLength);
  ASSERT_EQ(seq_->GetVal64(m_.seqValues, 1, kLength, buffer.data(), cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(file_->reads.size(), 1u);
  // Equal addresses prove that no buffer in between was used. FileValues wrote 10.0 to buffer[10],
  // so the NaN found there must be put in after the read.
  EXPECT_EQ(file_->reads[0].destination, buffer.data());
  EXPECT_EQ(buffer[999], 999.0);
  EXPECT_TRUE(std::isnan(buffer[10]));  // unset: the marker
  // No copy stayed behind: the next read goes to the file again.
  ASSERT_EQ(seq_->GetVal64(m_.seqValues, 501, 2, buffer.data(), cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(file_->reads.size(), 2u);
  // Value 501 is position 500 of the file, so the two values read are 500.0 and 501.0.
  EXPECT_EQ(file_->reads[1].first, 500u);
  EXPECT_EQ(buffer[1], 501.0);
  EXPECT_EQ(seq_->GetModified(), 0);
}

TEST_F(ExternalValuesTest, AConvertedReadGoesInBlocks) {
  s_->SetGlobals(static_cast<int32_t>(GlobalSetting::ExternBlockSize), 300, 0.0, u"");
  std::vector<int32_t> buffer(kLength);
  ASSERT_EQ(seq_->GetVal64(m_.seqValues, 1, kLength, buffer.data(), cValTypDa::Int32), Err::Ok);
  // 1000 values in blocks of 300 make reads of 300, 300, 300 and 100.
  EXPECT_EQ(file_->reads.size(), 4u);
  for (const auto& read : file_->reads) EXPECT_LE(read.count, 300u);
  EXPECT_EQ(buffer[998], 998);
  EXPECT_EQ(buffer[10], s_->GetConverter().noValueI32);
}

TEST_F(ExternalValuesTest, AWriteLoadsTheColumnFirst) {
  const double v = -1;
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 3, 1, &v, cValTypDa::Float64), Err::Ok);
  ASSERT_EQ(file_->reads.size(), 1u);
  // One value is written, yet the whole column is read, because the other 999 must survive the
  // write: value 4 is still 3.0 below.
  EXPECT_EQ(file_->reads[0].count, kLength);
  EXPECT_EQ(Double(seq_, m_.seqValues, 3), -1.0);
  EXPECT_EQ(Double(seq_, m_.seqValues, 4), 3.0);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 11));
  EXPECT_EQ(file_->reads.size(), 1u);  // loaded now
  // Changed values are not the file's: they stay.
  EXPECT_EQ(seq_->MakeExternNoDataCopy(), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues, 3), -1.0);
  EXPECT_EQ(file_->reads.size(), 1u);
}

TEST_F(ExternalValuesTest, UnchangedLoadedValuesGoBackToTheFile) {
  ASSERT_EQ(seq_->LoadValues(m_.seqValues), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues, 5), 4.0);
  EXPECT_EQ(file_->reads.size(), 1u);
  ASSERT_EQ(seq_->MakeExternNoDataCopy(), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues, 5), 4.0);
  // Loading cost one read and the first Double none. The second read shows that the copy in memory
  // was dropped, which is allowed as nothing had changed it.
  EXPECT_EQ(file_->reads.size(), 2u);
}

TEST_F(ExternalValuesTest, TheSourcesStatusReachesTheCallerAndAFailedLoadChangesNothing) {
  file_->failure = Err::PluginTimeout;
  double d = 0;
  EXPECT_EQ(seq_->GetVal(m_.seqValues, 1, 1, &d, cValTypDa::Float64), Err::PluginTimeout);
  int32_t i = 0;
  // Float64 and Int32 take different ways to the source, direct and converted, so the status is
  // checked on both.
  EXPECT_EQ(seq_->GetVal(m_.seqValues, 1, 1, &i, cValTypDa::Int32), Err::PluginTimeout);
  file_->failure = Err::PluginPermissionDenied;
  EXPECT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &d, cValTypDa::Float64), Err::PluginPermissionDenied);
  // Shortening the column needs its values first too, so it fails with the source's status and the
  // length stays 1000.
  EXPECT_EQ(seq_->SetChannelLength(m_.seqValues, 1), Err::PluginPermissionDenied);
  EXPECT_EQ(seq_->CountValues(m_.seqValues), static_cast<int32_t>(kLength));
  EXPECT_EQ(seq_->GetModified(), 0);
  file_->failure = Err::Ok;
  // An earlier failure does not stick: the source is still attached and is asked again.
  EXPECT_EQ(Double(seq_, m_.seqValues, 1), 0.0);
}

TEST_F(ExternalValuesTest, UndoOfAWriteIntoAnExternalColumn) {
  ASSERT_NE(s_->InitUndo(10, 0), 0);
  const std::string before = Picture(*s_);
  const uint32_t step = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetChannelLength(m_.seqValues, 2), Err::Ok);
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  EXPECT_EQ(Picture(*s_), before);
  // The last value lies in the part cut off by the length of 2, so it proves that the tail is back
  // as well.
  EXPECT_EQ(Double(seq_, m_.seqValues, 1000), 999.0);
}

// A file's values given whole replace an external column without a read of the old source, are
// no change, and are refused where the attribute would refuse them.
TEST_F(ExternalValuesTest, FileValuesGivenWholeReplaceTheColumnAndAreNoChange) {
  SetMask unset;
  // Position 1 is value 2. The 0.0 given in that place is a filler that must not show up as a set
  // value.
  unset.Unset(1, 1, 3);
  ASSERT_EQ(seq_->AssignFileValues(m_.seqValues, DataCache::Run<double>{7.0, 0.0, 9.0}, unset),
            Err::Ok);
  EXPECT_TRUE(file_->reads.empty());
  EXPECT_EQ(seq_->CountValues(m_.seqValues), 3);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 2));
  EXPECT_EQ(Double(seq_, m_.seqValues, 3), 9.0);
  EXPECT_EQ(seq_->GetModified(), 0);
  // Held in memory from now on: nothing goes back to the file.
  EXPECT_EQ(seq_->MakeExternNoDataCopy(), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues, 1), 7.0);
  EXPECT_TRUE(file_->reads.empty());

  ToInstDa* channel = Make(m_.channel);
  struct Refused {
    ToInstDa* instance;
    uint32_t index;
    Values values;
    cErrCodeDa status;
  };
  // The vector holds copies that are not const, so the loop can move the values out of them.
  for (Refused& refused : std::vector<Refused>{
           {channel, m_.chDatatype, DataCache::Run<int32_t>{5}, Err::OutOfRange},  // no DT_ number
           {channel, m_.chDatatype, DataCache::Run<double>{7.0}, Err::PairNotSupported},
           {channel, m_.chUnit, DataCache::Run<ToInstDa*>{nullptr}, Err::PairNotSupported},
           {seq_, m_.id, DataCache::Run<int64_t>{1}, Err::PairNotSupported},
           {seq_, 0, DataCache::Run<double>{1.0}, Err::NoSuchAttribute},
       }) {
    EXPECT_EQ(refused.instance->AssignFileValues(refused.index, std::move(refused.values), {}),
              refused.status);
  }
  // The refused calls left no value behind. 7 is a number of the enumeration, so it is taken and
  // reads back as its text.
  EXPECT_EQ(channel->CountValues(m_.chDatatype), 0);
  ASSERT_EQ(channel->AssignFileValues(m_.chDatatype, DataCache::Run<int32_t>{7}, {}), Err::Ok);
  String text;
  ASSERT_EQ(channel->GetVal(m_.chDatatype, 1, 1, &text, cValTypDa::Text), Err::Ok);
  EXPECT_EQ(text, String(u"DT_DOUBLE"));
}

}  // namespace
}  // namespace DataCache::test
