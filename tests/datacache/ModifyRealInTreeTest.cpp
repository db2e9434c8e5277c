/*
 * Tests a replacement of one double by another throughout an instance and what it owns. The
 * fixture builds a chain of measurement, channel, local column and sequence, with a unit that is
 * referenced but not owned, and puts 9.5 in places that must change and in places that must not.
 * The tests compare values and pictures of the structure to show what is replaced, how equality is
 * judged, and that undo and a failure both leave the earlier state.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "Picture.hpp"
#include "TestModel.hpp"
#include "datacache/InstanceTree.hpp"

namespace DataCache::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ModifyRealInTreeTest : public DataCacheTest {
 protected:
  ModifyRealInTreeTest() {
    // Undo has to be on before a step can be begun and rolled back.
    EXPECT_NE(s_->InitUndo(0, 0), 0);
    m_1 = Make(m_.measurement);
    c_ = Make(m_.channel);
    lc_ = Make(m_.localColumn);
    seq_ = Make(m_.sequence);
    unit_ = Make(m_.unit);
    Link(m_1, m_.mQuantities, {c_});
    Link(c_, m_.chLocalColumns, {lc_});
    Link(lc_, m_.lcValues, {seq_});
    Link(c_, m_.chUnit, {unit_});  // not owned: outside the tree
    // Value 4 gets 9.5 and is unset next, so a replacement that looks at unset values would show.
    // The two zeros and the NaN are for the test of equality.
    const double values[] = {9.5, 1, 9.5, 9.5, -0.0, 0.0, kNaN, 9.5};
    EXPECT_EQ(seq_->SetVal(m_.seqValues, 1, 8, values, cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(seq_->UnSetValue(m_.seqValues, 4), Err::Ok);
    const double parameters[] = {9.5, 2};
    EXPECT_EQ(lc_->SetVal(m_.lcParameters, 1, 2, parameters, cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(unit_->SetVal(m_.unitFactor, 1, 1, &parameters[0], cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(c_->CreateInstanceAttribute(u"offset", cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(c_->SetInstanceAttribute(u"offset", &parameters[0], cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(c_->CreateInstanceAttribute(u"scale", cValTypDa::Float32), Err::Ok);
    // 9.5 is exact in a float, so it is the type and not a rounding difference that keeps this one
    // from matching.
    const float scale = 9.5f;
    EXPECT_EQ(c_->SetInstanceAttribute(u"scale", &scale, cValTypDa::Float32), Err::Ok);
  }

  std::vector<double> Values() {
    std::vector<double> v(8);
    EXPECT_EQ(seq_->GetVal(m_.seqValues, 1, 8, v.data(), cValTypDa::Float64), Err::Ok);
    return v;
  }
  static uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

  ToInstDa *m_1, *c_, *lc_, *seq_, *unit_;
};

TEST_F(ModifyRealInTreeTest, ReplacesSetFloat64ValuesOfTheOwnedTree) {
  const uint32_t step = s_->BeginUndoStep();
  const std::string before = Picture(*s_);
  ASSERT_EQ(ModifyRealInTree(m_1, 9.5, 4.25), Err::Ok);
  const std::vector<double> v = Values();
  EXPECT_EQ(v[0], 4.25);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(v[2], 4.25);
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 4));  // unset stays unset
  EXPECT_EQ(v[7], 4.25);
  EXPECT_EQ(Double(lc_, m_.lcParameters, 1), 4.25);
  double offset = 0;
  ASSERT_EQ(c_->GetInstanceAttribute(u"offset", &offset, cValTypDa::Float64), Err::Ok);
  EXPECT_EQ(offset, 4.25);
  float scale = 0;
  ASSERT_EQ(c_->GetInstanceAttribute(u"scale", &scale, cValTypDa::Float32), Err::Ok);
  EXPECT_EQ(scale, 9.5f);                        // not Float64
  EXPECT_EQ(Double(unit_, m_.unitFactor), 9.5);  // not in the tree

  // A single rollback takes back the changes in the sequence, the local column and the instance
  // attribute together.
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  EXPECT_EQ(Picture(*s_), before);
}

TEST_F(ModifyRealInTreeTest, EqualIsTheSameBitsAndANaNMatchesNaNs) {
  ASSERT_EQ(ModifyRealInTree(seq_, 0.0, 3), Err::Ok);
  std::vector<double> v = Values();
  // -0.0 == 0.0 is true, so only the bits can show that value 5 was not replaced while value 6
  // was.
  EXPECT_EQ(Bits(v[4]), Bits(-0.0));
  EXPECT_EQ(v[5], 3);
  // Setting the lowest bit gives a NaN with another pattern. It must still match the stored one,
  // unlike other values, which need equal bits.
  const double otherNaN = std::bit_cast<double>(Bits(kNaN) | 1);
  ASSERT_EQ(ModifyRealInTree(seq_, otherNaN, 7), Err::Ok);
  v = Values();
  EXPECT_EQ(v[6], 7);
  EXPECT_TRUE(std::isnan(Double(seq_, m_.seqValues, 4)));  // the unset one reads as no value
  EXPECT_FALSE(seq_->IsValueSet(m_.seqValues, 4));
}

/// Values that cannot be read from their file.
class UnreadableValues : public IValueSource {
 public:
  cErrCodeDa ReadValues(uint64_t, uint64_t, void*, cValTypDa) override {
    return Err::PluginTimeout;
  }
};

TEST_F(ModifyRealInTreeTest, AFailureHalfWayChangesNothing) {
  // The last instance of the tree cannot be read, after the others had values to replace.
  ToInstDa* c2 = Make(m_.channel);
  ToInstDa* lc2 = Make(m_.localColumn);
  ToInstDa* seq2 = Make(m_.sequence);
  // c_ is named again because the link is given with its full list of targets.
  Link(m_1, m_.mQuantities, {c_, c2});
  Link(c2, m_.chLocalColumns, {lc2});
  Link(lc2, m_.lcValues, {seq2});
  ASSERT_EQ(
      seq2->AttachExternalValues(m_.seqValues, 3, SetMask(), std::make_shared<UnreadableValues>()),
      Err::Ok);
  // The tree must end with the unreadable sequence. Were it visited first, the call would fail
  // before it had met a 9.5, and the unchanged picture would prove nothing.
  ASSERT_EQ(OwnedTree(*m_1).back(), seq2);
  const std::string before = Picture(*s_);
  EXPECT_EQ(ModifyRealInTree(m_1, 9.5, 1), Err::PluginTimeout);
  EXPECT_EQ(Picture(*s_), before);
  EXPECT_EQ(ModifyRealInTree(nullptr, 9.5, 1), Err::WrongEntity);
}

}  // namespace
}  // namespace DataCache::test
