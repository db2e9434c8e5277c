/*
 * Checks that undo steps bring the store back to an earlier state, and what happens when recording
 * is interrupted, limited or switched off. The fixture builds one connected set of instances
 * before any step begins, so that set is the base state and not part of a step. Tests then begin a
 * step, change something, roll back and compare either single values or a Picture of the whole
 * store. Observer events are collected as well, because a rollback has to report instances that
 * come back or disappear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Picture.hpp"
#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using ::testing::ElementsAre;

class UndoTest : public DataCacheTest {
 protected:
  UndoTest() {
    s_->SetInstanceObserver([this](ToInstDa& i, InstanceEvent e) { events_.emplace_back(&i, e); });
    // Undo is switched on here but no step has begun, so the set-up below is not recorded.
    EXPECT_NE(s_->InitUndo(1000, 5000), 0);
    // Something to change: a measurement with a channel, a local column and values.
    test_ = Make(m_.test);
    m_1 = Make(m_.measurement);
    c_ = Make(m_.channel);
    lc_ = Make(m_.localColumn);
    seq_ = Make(m_.sequence);
    unit_ = Make(m_.unit);
    Link(test_, m_.testChildren, {m_1});
    Link(m_1, m_.mQuantities, {c_});
    Link(c_, m_.chLocalColumns, {lc_});
    Link(lc_, m_.lcValues, {seq_});
    Link(c_, m_.chUnit, {unit_});
    const double values[] = {1, 2, 3, 4};
    EXPECT_EQ(seq_->SetVal(m_.seqValues, 1, 4, values, cValTypDa::Float64), Err::Ok);
    // Leaves the values 1, unset, 3, 4, so that rollbacks also have to restore a gap.
    EXPECT_EQ(seq_->UnSetValue(m_.seqValues, 2), Err::Ok);
    EXPECT_EQ(lc_->CreateInstanceAttribute(u"gain", cValTypDa::Float32), Err::Ok);
    const float gain = 0.25f;
    EXPECT_EQ(lc_->SetInstanceAttribute(u"gain", &gain, cValTypDa::Float32), Err::Ok);
    // Tests count the events of their own changes only.
    events_.clear();
  }

  // Plain pointers to instances in the store. A rollback revives the same objects, so they remain
  // usable through deletion and revival.
  ToInstDa *test_, *m_1, *c_, *lc_, *seq_, *unit_;
  std::vector<std::pair<ToInstDa*, InstanceEvent>> events_;
};

TEST_F(UndoTest, EachKindOfChangeIsRolledBack) {
  using Change = std::function<void()>;
  const double five = 5;
  // The changes run one after the other on the same instances, so every rollback must leave the
  // fixture as it was for the next entry. The list covers plain values, lengths, gaps, both ends
  // of relations, instance attributes, creation and deletion.
  const struct {
    const char* what;
    Change change;
  } changes[] = {
      {"value",
       [&] { ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &five, cValTypDa::Float64), Err::Ok); }},
      {"values past the end",
       [&] { ASSERT_EQ(seq_->SetVal(m_.seqValues, 9, 1, &five, cValTypDa::Float64), Err::Ok); }},
      {"cut", [&] { ASSERT_EQ(seq_->SetChannelLength(m_.seqValues, 1), Err::Ok); }},
      {"unset", [&] { ASSERT_EQ(seq_->UnSetValuesBehind(m_.seqValues, 1), Err::Ok); }},
      {"fill",
       [&] {
         // Filling to length 2 also drops positions 3 and 4, so the rollback has to restore both
         // length and values.
         ASSERT_EQ(seq_->InitChannelValues(m_.seqValues, 2, &five, cValTypDa::Float64), Err::Ok);
       }},
      {"set a gap",
       [&] { ASSERT_EQ(seq_->SetVal(m_.seqValues, 2, 1, &five, cValTypDa::Float64), Err::Ok); }},
      {"relation moved",
       [&] {
         // The new measurement is made within the step. The rollback must therefore remove it,
         // take c_ out of its list and put c_ back into that of m_1.
         ToInstDa* other = Make(m_.measurement);
         Link(c_, m_.chMeasurement, {other});
       }},
      {"relation cut", [&] { ASSERT_EQ(c_->SetChannelLength(m_.chLocalColumns, 0), Err::Ok); }},
      {"reference without inverse", [&] { Link(c_, m_.chUnit, {Make(m_.unit)}); }},
      {"instance attribute set",
       [&] {
         const float g = 4;
         ASSERT_EQ(lc_->SetInstanceAttribute(u"gain", &g, cValTypDa::Float32), Err::Ok);
       }},
      {"instance attribute unset",
       [&] { ASSERT_EQ(lc_->UnSetInstanceAttribute(u"gain"), Err::Ok); }},
      {"instance attribute deleted",
       [&] { ASSERT_EQ(lc_->DeleteInstanceAttribute(u"gain"), Err::Ok); }},
      {"instance attribute created",
       [&] { ASSERT_EQ(seq_->CreateInstanceAttribute(u"note", cValTypDa::Text), Err::Ok); }},
      {"creation", [&] { Link(Make(m_.measurement), m_.mTest, {test_}); }},
      {"deletion", [&] { ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{test_}), Err::Ok); }},
      {"deletion of a target", [&] { ASSERT_EQ(m_.unit->DeleteInstance(unit_), Err::Ok); }},
  };
  for (const auto& c : changes) {
    // Names the change in every failure message below.
    SCOPED_TRACE(c.what);
    const std::string before = Picture(*s_);
    const uint32_t step = s_->BeginUndoStep();
    ASSERT_NE(step, 0u);
    c.change();
    // Makes sure the change had a visible effect. Without this, a change that did nothing would
    // pass the comparison after the rollback.
    EXPECT_NE(Picture(*s_), before);
    ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
    EXPECT_EQ(Picture(*s_), before);
    // The step that was given is used up by its rollback.
    EXPECT_EQ(s_->CountUndoSteps(), 0u);
  }
}

TEST_F(UndoTest, RollbackOfADeletionBringsBackTheSameObjectsAndTellsTheObserver) {
  const uint32_t step = s_->BeginUndoStep();
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{m_1}), Err::Ok);
  // The unit is only referenced and test_ stands above the measurement, so neither is among the
  // removed.
  ASSERT_EQ(events_.size(), 4u);  // measurement, channel, local column, sequence
  events_.clear();
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  ASSERT_EQ(events_.size(), 4u);
  for (const auto& [instance, event] : events_) {
    EXPECT_EQ(event, InstanceEvent::Revived);
    EXPECT_FALSE(instance->IsDeleted());
  }
  // The revived measurement is back in the list of its surviving parent, not just alive on its
  // own.
  EXPECT_THAT(Refs(test_, m_.testChildren), ElementsAre(m_1));
  EXPECT_THAT(Refs(lc_, m_.lcValues), ElementsAre(seq_));
  EXPECT_EQ(Double(seq_, m_.seqValues, 4), 4.0);
  EXPECT_THAT(s_->CollectInstances(*m_.measurement, false), ElementsAre(m_1));

  // Rolling back a creation removes the instance, and says so.
  const uint32_t next = s_->BeginUndoStep();
  ToInstDa* made = Make(m_.channel);
  Link(made, m_.chMeasurement, {m_1});
  // Cleared after the link, so that only what the rollback reports is left.
  events_.clear();
  ASSERT_EQ(s_->RollbackToStep(next), Err::Ok);
  EXPECT_TRUE(made->IsDeleted());
  EXPECT_THAT(events_, ElementsAre(std::make_pair(made, InstanceEvent::Removed)));
  // The list of m_1 is rolled back too and no longer refers to the removed channel.
  EXPECT_THAT(Refs(m_1, m_.mQuantities), ElementsAre(c_));
}

TEST_F(UndoTest, InstancesBroughtBackKeepTheirPlaceInCreationOrder) {
  std::vector<ToInstDa*> units = s_->CollectInstances(*m_.unit, false);
  // With unit_ from the fixture this makes 301 units. The deletion below skips the first, takes
  // the next 250 and leaves 51.
  for (int i = 0; i < 300; ++i) units.push_back(Make(m_.unit));
  const uint32_t step = s_->BeginUndoStep();
  // Deleting most of them drops their tombstones from the entity's list.
  ASSERT_EQ(s_->DeleteInstances(std::span<ToInstDa* const>(units).subspan(1, 250)), Err::Ok);
  ASSERT_EQ(s_->CollectInstances(*m_.unit, false).size(), units.size() - 250);
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  // Compares the order as well as the contents: the revived units must stand between the first and
  // the last 50, not at the end.
  EXPECT_EQ(s_->CollectInstances(*m_.unit, false), units);
}

TEST_F(UndoTest, StepsAreNumberedAndRolledBackFromTheOneGiven) {
  const double values[] = {10, 20, 30};
  const uint32_t first = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[0], cValTypDa::Float64), Err::Ok);
  const uint32_t second = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[1], cValTypDa::Float64), Err::Ok);
  const uint32_t third = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[2], cValTypDa::Float64), Err::Ok);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(s_->CountUndoSteps(), 3u);

  // Undoes the third step and the second, so the value goes from 30 back to 10 and only the first
  // step is left.
  ASSERT_EQ(s_->RollbackToStep(second), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues), 10.0);
  EXPECT_EQ(s_->CountUndoSteps(), 1u);
  EXPECT_EQ(s_->RollbackToStep(third), Err::NoSuchUndoStep);
  // Recording goes on in the step before, and numbers are not given twice.
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[2], cValTypDa::Float64), Err::Ok);
  // Step numbers are not reused, so a number kept from a step that was rolled back can't hit a
  // newer one.
  EXPECT_GT(s_->BeginUndoStep(), third);
  // Also undoes the 30 that was written after the earlier rollback, since it was recorded in the
  // first step. The value is the fixture's 1 again.
  ASSERT_EQ(s_->RollbackToStep(first), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues), 1.0);
  EXPECT_EQ(s_->CountUndoSteps(), 0u);
  // With no step left, nothing records until one begins.
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[2], cValTypDa::Float64), Err::Ok);
  // There is nothing to undo, which is not an error while undo is on, and the unrecorded 30 stays.
  ASSERT_EQ(s_->RollbackAll(), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues), 30.0);
}

TEST_F(UndoTest, InterruptedChangesAreNotRecorded) {
  const double values[] = {10, 20};
  const uint32_t step = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 1, 1, &values[0], cValTypDa::Float64), Err::Ok);
  s_->InterruptUndoStep();
  // Position 3 is written while recording is interrupted. The rollback restores position 1 to 1
  // but leaves the 20 here.
  ASSERT_EQ(seq_->SetVal(m_.seqValues, 3, 1, &values[1], cValTypDa::Float64), Err::Ok);
  s_->ContinueUndoStep();
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  EXPECT_EQ(Double(seq_, m_.seqValues, 1), 1.0);
  EXPECT_EQ(Double(seq_, m_.seqValues, 3), 20.0);
}

TEST_F(UndoTest, AnInterruptedDeletionLeavesNoReferenceToATombstoneBehind) {
  ToInstDa* other = Make(m_.channel);
  const uint32_t step = s_->BeginUndoStep();
  Link(m_1, m_.mQuantities, {other});  // replaces c_: the step remembers c_ in the relation
  s_->InterruptUndoStep();
  // This deletion is not recorded, so the rollback can't revive c_. It must leave c_ out when it
  // restores the relation.
  ASSERT_EQ(m_.channel->DeleteInstance(c_), Err::Ok);
  s_->ContinueUndoStep();
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  for (ToInstDa* ref : Refs(m_1, m_.mQuantities)) EXPECT_FALSE(ref->IsDeleted());
  EXPECT_TRUE(c_->IsDeleted());
}

TEST_F(UndoTest, WithoutUndoNothingIsRecorded) {
  s_->DeInitUndo();
  EXPECT_EQ(s_->BeginUndoStep(), 0u);
  EXPECT_EQ(s_->RollbackAll(), Err::NoSuchUndoStep);
  // The first argument limits the number of steps kept to 2. The loop begins three.
  EXPECT_NE(s_->InitUndo(2, 0), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(s_->BeginUndoStep(), 0u);
    // Writes the number i to one value from position 1, so the last pass leaves 2.
    ASSERT_EQ(seq_->SetValI(m_.seqValues, i, 1, 1), Err::Ok);
  }
  EXPECT_EQ(s_->CountUndoSteps(), 2u);  // the oldest went
  // Forgets the steps without undoing them, so the value stays 2.
  s_->ClearUndo();
  EXPECT_EQ(s_->CountUndoSteps(), 0u);
  EXPECT_EQ(Double(seq_, m_.seqValues), 2.0);
}

TEST_F(UndoTest, ARollbackAfterACommitIsAChangeForTheNextCommit) {
  const uint32_t step = s_->BeginUndoStep();
  ASSERT_EQ(seq_->SetValI(m_.seqValues, 7, 1, 1), Err::Ok);
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{unit_}), Err::Ok);
  // From here on the changes count as saved, but the step can still be rolled back.
  s_->ResetModified();  // committed
  ASSERT_EQ(s_->RollbackToStep(step), Err::Ok);
  ASSERT_NE(seq_->GetChanges(), nullptr);
  // The value differs again from what was committed, so the column has to be marked as changed by
  // the rollback itself.
  EXPECT_TRUE(seq_->GetChanges()->ColumnChanged(m_.seqValues));
  ASSERT_NE(unit_->GetChanges(), nullptr);
  EXPECT_TRUE(unit_->GetChanges()->created);  // the file no longer has it
}

}  // namespace
}  // namespace DataCache::test
