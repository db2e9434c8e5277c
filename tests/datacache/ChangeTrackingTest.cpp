/*
 * Checks what a structure reports as changed, and how loading, undo, read-only mode and copied
 * settings bear on that. Changes gather on the instances until ResetModified starts a new
 * baseline, and HasChanges compares the present state with that baseline, taking rollbacks into
 * account. Work inside a LoadScope stands apart: it is not marked, not recorded for undo, and
 * allowed on a read-only structure. The last tests set formats and switches on a template
 * structure, copy them to a second one and read them back through conversions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ChangeTrackingTest = DataCacheTest;

TEST_F(ChangeTrackingTest, WhatChangedSinceTheLastReset) {
  ToInstDa* m = Make(m_.measurement);
  ToInstDa* c = Make(m_.channel);
  EXPECT_THAT(s_->GetModifiedInstances(), ElementsAre(m, c));
  EXPECT_TRUE(m->GetChanges()->created);
  EXPECT_EQ(m->WhichInstance(), static_cast<int32_t>(InstanceKind::New));
  // The reset makes the present state the baseline, so the created mark goes as well. That is why
  // the channel, changed again below, reports its columns but no longer reports itself as created.
  s_->ResetModified();
  EXPECT_THAT(s_->GetModifiedInstances(), IsEmpty());
  EXPECT_EQ(m->GetModified(), 0);

  Link(c, m_.chMeasurement, {m});  // both ends change
  ASSERT_EQ(c->CreateInstanceAttribute(u"note", cValTypDa::Text), Err::Ok);
  EXPECT_THAT(s_->GetModifiedInstances(), ::testing::UnorderedElementsAre(c, m));
  // Changes are kept by column: the link marks the channel's measurement and, through the inverse,
  // the measurement's quantities, while the untouched unit column stays unmarked.
  EXPECT_TRUE(c->GetChanges()->ColumnChanged(m_.chMeasurement));
  EXPECT_FALSE(c->GetChanges()->ColumnChanged(m_.chUnit));
  EXPECT_TRUE(m->GetChanges()->ColumnChanged(m_.mQuantities));
  EXPECT_THAT(c->GetChanges()->instanceAttributes, ElementsAre(String(u"note")));
  EXPECT_FALSE(c->GetChanges()->created);

  s_->ResetModified();
  ASSERT_EQ(c->MarkAsNewInstance(true), Err::Ok);
  EXPECT_TRUE(c->GetChanges()->whole);
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{m}), Err::Ok);
  EXPECT_TRUE(m->GetChanges()->deleted);
  EXPECT_TRUE(c->GetChanges()->deleted);  // owned by the measurement

  // A failed write is no change.
  s_->ResetModified();
  ToInstDa* seq = Make(m_.sequence);
  // Creating the sequence is itself a change, so without this second reset the check for 0 below
  // could not tell a refused write from the creation.
  s_->ResetModified();
  const String bad = u"x";
  EXPECT_EQ(seq->SetVal(m_.seqValues, 1, 1, &bad, cValTypDa::Text), Err::OutOfRange);
  EXPECT_EQ(seq->GetModified(), 0);
}

// Whether a structure still differs from what its last reset (a commit) left, after the changes
// of each case: a change that no rollback took back, however many marks there are.
TEST(ChangesTakenBackTest, OnlyAChangeThatNoRollbackTookBackCounts) {
  const double v = 1;
  // Writes the value 1 to position 1. Cases that call it twice on one column write the same value
  // again, so what counts there is the write and its undo record, not a different value.
  const auto set = [&](ToInstDa& seq, uint32_t index) {
    ASSERT_EQ(seq.SetVal(index, 1, 1, &v, cValTypDa::Float64), Err::Ok);
  };
  // One scenario: act runs on a structure holding one loaded sequence and an undo log, and changed
  // is what HasChanges must answer afterwards.
  struct Case {
    const char* what;
    std::function<void(ToStructureDa&, ToInstDa&, const TestModel&)> act;
    bool changed;
  } cases[] = {
      {"nothing", [](ToStructureDa&, ToInstDa&, const TestModel&) {}, false},
      {"a mark to write an instance whole",
       [](ToStructureDa&, ToInstDa& seq, const TestModel&) {
         // The mark asks for the instance to be written whole but alters no data, so it must not
         // count as a difference.
         ASSERT_EQ(seq.MarkAsNewInstance(true), Err::Ok);
       },
       false},
      {"a step rolled back",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         const uint32_t step = s.BeginUndoStep();
         set(seq, m.seqValues);
         // Rolling back to a step takes back that step's own changes too, not just those of later
         // steps.
         ASSERT_EQ(s.RollbackToStep(step), Err::Ok);
       },
       false},
      {"every step rolled back, a creation among them",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         s.BeginUndoStep();
         set(seq, m.seqValues);
         s.BeginUndoStep();
         ToInstDa* made = nullptr;
         ASSERT_EQ(s.CreateInstance(*m.test, made), Err::Ok);
         ASSERT_EQ(s.RollbackAll(), Err::Ok);
       },
       false},
      {"a step begun after the commit, rolled back",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         s.BeginUndoStep();
         set(seq, m.seqValues);
         // The first write becomes part of the baseline here. The rollback below stops at the
         // second step, so it returns to exactly this state and leaves the first write in place.
         s.ResetModified();
         const uint32_t step = s.BeginUndoStep();
         set(seq, m.seqValues);
         ASSERT_EQ(s.RollbackToStep(step), Err::Ok);
       },
       false},
      {"a change that no step records",
       [&](ToStructureDa&, ToInstDa& seq, const TestModel& m) { set(seq, m.seqValues); }, true},
      {"an operation of several changes that no step records",
       [&](ToStructureDa&, ToInstDa& seq, const TestModel& m) {
         ASSERT_EQ(seq.InitChannelValues(m.seqValues, 3, &v, cValTypDa::Float64), Err::Ok);
       },
       true},
      {"a change while the step was paused",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         const uint32_t step = s.BeginUndoStep();
         // While the step is interrupted, the write goes through without an undo record. The
         // rollback after resuming therefore has nothing to take back, and the write remains.
         s.InterruptUndoStep();
         set(seq, m.seqValues);
         s.ContinueUndoStep();
         ASSERT_EQ(s.RollbackToStep(step), Err::Ok);
       },
       true},
      {"a rollback of a step begun before the commit, and as many changes again",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         const uint32_t step = s.BeginUndoStep();
         set(seq, m.seqValues);
         s.ResetModified();
         // This goes back past the reset and takes away a write that the baseline contains. The
         // name set next brings the number of changes from 0 back to 1, the same as at the reset,
         // so comparing counts alone would wrongly find no difference.
         ASSERT_EQ(s.RollbackToStep(step), Err::Ok);
         s.BeginUndoStep();
         const String name = u"another";
         ASSERT_EQ(seq.SetVal(m.name, 1, 1, &name, cValTypDa::Text), Err::Ok);
       },
       true},
      {"a step that the log no longer holds",
       [&](ToStructureDa& s, ToInstDa& seq, const TestModel& m) {
         // With room for one step, beginning the second discards the record of the first.
         // RollbackAll then undoes the second write, while the first can no longer be taken back.
         ASSERT_NE(s.InitUndo(1, 0), 0);
         s.BeginUndoStep();
         set(seq, m.seqValues);
         s.BeginUndoStep();  // the oldest step goes
         set(seq, m.seqValues);
         ASSERT_EQ(s.RollbackAll(), Err::Ok);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StructurePtr s(ToStructureDa::CreateDastru());
    const TestModel m = BuildTestModel(*s);
    ToInstDa* seq = nullptr;
    {
      // Loading keeps the sequence itself out of the changes. Had it been created instead, the
      // case that does nothing would already differ from the baseline.
      ToStructureDa::LoadScope loading(*s);
      ASSERT_EQ(s->LoadInstance(*m.sequence, 1, InstanceKind::FromFile, seq), Err::Ok);
    }
    ASSERT_NE(s->InitUndo(0, 0), 0);
    c.act(*s, *seq, m);
    EXPECT_EQ(s->HasChanges(), c.changed);
  }
}

TEST_F(ChangeTrackingTest, LoadingIsNeitherRecordedNorMarked) {
  ASSERT_NE(s_->InitUndo(0, 0), 0);
  // The step is open before anything is loaded, so a load that was recorded by mistake would be
  // taken back by RollbackAll below.
  ASSERT_NE(s_->BeginUndoStep(), 0u);
  ToInstDa* m = nullptr;
  ToInstDa* c = nullptr;
  {
    ToStructureDa::LoadScope loading(*s_);
    ASSERT_EQ(s_->LoadInstance(*m_.measurement, 500, InstanceKind::FromFile, m), Err::Ok);
    ASSERT_EQ(s_->LoadInstance(*m_.channel, 20, InstanceKind::Loaded, c), Err::Ok);
    Link(c, m_.chMeasurement, {m});
    ASSERT_EQ(c->SetValI(m_.chDatatype, 7, 1, 1), Err::Ok);
  }
  EXPECT_EQ(m->GetId(), 500);
  EXPECT_EQ(m->WhichInstance(), static_cast<int32_t>(InstanceKind::FromFile));
  EXPECT_EQ(c->WhichInstance(), static_cast<int32_t>(InstanceKind::Loaded));
  EXPECT_THAT(s_->GetModifiedInstances(), IsEmpty());
  EXPECT_EQ(Make(m_.test)->GetId(), 501);  // ids move past the loaded ones
  ASSERT_EQ(s_->RollbackAll(), Err::Ok);   // takes back the creation only
  EXPECT_FALSE(m->IsDeleted());
  // The link was made while loading, so the rollback leaves it in place along with both instances.
  EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c));
}

TEST_F(ChangeTrackingTest, AReadOnlyStructureRefusesEveryChangeButLoading) {
  ToInstDa* seq = Make(m_.sequence);
  // The attribute must exist before the structure turns read-only, so that the refusals below come
  // from that mode and not from a missing attribute.
  ASSERT_EQ(seq->CreateInstanceAttribute(u"note", cValTypDa::Int32), Err::Ok);
  s_->SetReadOnly(true);
  const double v = 1;
  ToInstDa* made = nullptr;
  EXPECT_EQ(s_->CreateInstance(*m_.test, made), Err::ReadOnly);
  EXPECT_EQ(seq->SetVal(m_.seqValues, 1, 1, &v, cValTypDa::Float64), Err::ReadOnly);
  EXPECT_EQ(seq->SetChannelLength(m_.seqValues, 3), Err::ReadOnly);
  EXPECT_EQ(seq->SetInstanceAttribute(u"note", &v, cValTypDa::Float64), Err::ReadOnly);
  EXPECT_EQ(seq->DeleteInstanceAttribute(u"note"), Err::ReadOnly);
  EXPECT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{seq}), Err::ReadOnly);
  // The refused write and the refused length of 3 have left nothing behind.
  EXPECT_EQ(seq->CountValues(m_.seqValues), 0);
  // The scope lasts to the end of the test. While it is open, even an ordinary SetVal on an
  // instance that existed before is accepted.
  ToStructureDa::LoadScope loading(*s_);
  EXPECT_EQ(s_->LoadInstance(*m_.test, 77, InstanceKind::FromFile, made), Err::Ok);
  EXPECT_EQ(seq->SetVal(m_.seqValues, 1, 1, &v, cValTypDa::Float64), Err::Ok);
}

TEST(StructureSettingsTest, NumberedSettingsFormatsAndTheTemplateCopy) {
  StructurePtr templ(ToStructureDa::CreateDastru());
  ASSERT_TRUE(templ);
  const auto set = [&](GlobalSetting setting, int32_t number, const char16_t* text) {
    templ->SetGlobals(static_cast<int32_t>(setting), number, 0.0, text);
  };
  set(GlobalSetting::Float32Format, 0, u"%.3f");
  set(GlobalSetting::Float64Format, 0, u"no percent");
  set(GlobalSetting::TimeFormat, 0, u"dd.mm.yyyy hh:nn:ss");
  set(GlobalSetting::ChannelSwapEnabled, 1, u"");
  set(GlobalSetting::ChannelSwapDirectory, 0, u"/tmp/swap");
  set(GlobalSetting::ExternBlockSize, 4096, u"");
  set(GlobalSetting::LegacyClient, 0, u"");
  // A setting number that is not known is passed over without disturbing the others.
  templ->SetGlobals(12345, 1, 0.0, u"ignored");
  templ->SetCaseSensitivity(true);
  templ->GetConverter().noValueDouble = 9.9e34;
  EXPECT_EQ(templ->GetFormatString(cValTypDa::Float32), u"%.3f");
  // The text without a percent sign was refused as a number format, so the column type keeps %g.
  // The valid pattern set next is the one the copy has to carry.
  EXPECT_EQ(templ->GetFormatString(cValTypDa::Float64), u"%g");
  EXPECT_EQ(templ->GetFormatString(cValTypDa::Time), u"dd.mm.yyyy hh:nn:ss");
  templ->SetFormatString(cValTypDa::Float64, u"%.2f");

  StructurePtr store(ToStructureDa::CreateDastru());
  store->CopySettingsFrom(*templ);
  EXPECT_EQ(store->GetFormatString(cValTypDa::Float32), u"%.3f");
  EXPECT_EQ(store->GetFormatString(cValTypDa::Float64), u"%.2f");
  EXPECT_TRUE(store->IsCaseSensitive());
  // The setting was sent with the number 0, so sending it is what turns the older behaviour on,
  // not its number.
  EXPECT_TRUE(store->IsLegacyClient());
  EXPECT_EQ(store->GetExternBlockSize(), 4096u);
  EXPECT_EQ(store->GetConverter().noValueDouble, 9.9e34);

  // The copy's converter writes times by the copied pattern.
  hv::util::Timestamp t;
  t.Set(2021, 3, 4, 5, 6, 7);
  String text;
  ASSERT_EQ(store->ConvertValType(&text, cValTypDa::Text, &t, cValTypDa::Time, 1), Err::Ok);
  EXPECT_EQ(text, u"04.03.2021 05:06:07");
  // A negative count is refused before it can be taken as a length.
  EXPECT_EQ(store->ConvertValType(&text, cValTypDa::Text, &t, cValTypDa::Time, -1), Err::BadCount);
}

// Older clients get the older time rules: a two-digit year field writes the whole year.
TEST(StructureSettingsTest, OlderClientsWriteTimesByTheOlderRules) {
  hv::util::Timestamp t;
  t.Set(2021, 3, 4, 5, 6, 7);
  for (const bool older : {false, true}) {
    StructurePtr templ(ToStructureDa::CreateDastru());
    ASSERT_TRUE(templ);
    templ->SetFormatString(cValTypDa::Time, u"dd.mm.yy");
    if (older) templ->SetGlobals(static_cast<int32_t>(GlobalSetting::LegacyClient), 0, 0.0, u"");
    StructurePtr store(ToStructureDa::CreateDastru());
    store->CopySettingsFrom(*templ);
    // Both the template and its copy are asked, since the older rules must take effect on a
    // pattern that was set before the switch and must also travel with the copied settings.
    for (ToStructureDa* s : {templ.get(), store.get()}) {
      String text;
      ASSERT_EQ(s->ConvertValType(&text, cValTypDa::Text, &t, cValTypDa::Time, 1), Err::Ok);
      EXPECT_EQ(text, older ? u"04.03.2021" : u"04.03.21");
    }
  }
}

}  // namespace
}  // namespace DataCache::test
