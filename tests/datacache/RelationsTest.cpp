/*
 * Checks that relations between instances stay consistent from both ends while they are written,
 * cut, refused and deleted. A test builds its instances with Make, ties them together with Link
 * and reads both ends back with Refs, so a write at one end is judged by what the other end shows.
 * The fixture records what the store's observer reports in a shared list, which the deletion tests
 * compare with the instances they expect to go. Pointers to deleted instances are still used
 * afterwards, because a deleted instance remains as an object that reports its state.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RelationsTest : public DataCacheTest {
 protected:
  RelationsTest() {
    // The observer keeps only the address and the event, in the order of the calls. The address
    // still identifies the instance after its removal.
    s_->SetInstanceObserver([this](ToInstDa& i, InstanceEvent e) { events_.emplace_back(&i, e); });
  }
  std::vector<std::pair<ToInstDa*, InstanceEvent>> events_;
};

TEST_F(RelationsTest, BothEndsFollowEveryWrite) {
  ToInstDa* m = Make(m_.measurement);
  ToInstDa* other = Make(m_.measurement);
  ToInstDa* c1 = Make(m_.channel);
  ToInstDa* c2 = Make(m_.channel);
  ToInstDa* c3 = Make(m_.subChannel);  // a subtype stands where its supertype may
  // Written from the to-many end: c1 and c2 get their to-one reference to m without being written
  // themselves.
  Link(m, m_.mQuantities, {c1, c2});
  EXPECT_THAT(Refs(c1, m_.chMeasurement), ElementsAre(m));
  Link(c3, m_.chMeasurement, {m});  // from the to-one end: appended at the other
  EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c1, c2, c3));

  // The to-one end holds a single reference, so this write must also take c1 out of m's list and
  // close the hole: c1, c2, c3 becomes c2, c3.
  Link(c1, m_.chMeasurement, {other});  // re-set: moves from its former measurement
  EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c2, c3));
  EXPECT_THAT(Refs(other, m_.mQuantities), ElementsAre(c1));

  Link(m, m_.mQuantities, {c3, c2});  // reordered: nobody moves
  EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c3, c2));
  EXPECT_THAT(Refs(c2, m_.chMeasurement), ElementsAre(m));

  // Positions start at 1, so in c3, c2 the second entry is replaced. Three other instances change
  // with it: c2 loses its measurement, c1 gets m, and `other` loses c1.
  Link(m, m_.mQuantities, {c1}, 2);  // overwrites c2, takes c1 from `other`
  EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c3, c1));
  EXPECT_THAT(Refs(c2, m_.chMeasurement), IsEmpty());
  EXPECT_THAT(Refs(other, m_.mQuantities), IsEmpty());

  ASSERT_EQ(m->SetChannelLength(m_.mQuantities, 1), Err::Ok);  // a cut unlinks, deletes nothing
  EXPECT_THAT(Refs(c1, m_.chMeasurement), IsEmpty());
  EXPECT_FALSE(c1->IsDeleted());
  // The list now holds one reference. Growing it to 3 would need entries that refer to nothing, so
  // a relation with an inverse can be shortened by length but not extended.
  EXPECT_EQ(m->SetChannelLength(m_.mQuantities, 3), Err::LengthFixed);
  ToInstDa* read = nullptr;
  EXPECT_EQ(m->GetVal(u"measurement_quantities", 1, 1, &read, cValTypDa::Instance), Err::Ok);
  EXPECT_EQ(read, c3);
}

TEST_F(RelationsTest, WritesThatWouldBreakARelationAreRefused) {
  ToInstDa* m = Make(m_.measurement);
  ToInstDa* c = Make(m_.channel);
  ToInstDa* u = Make(m_.unit);
  Link(m, m_.mQuantities, {c});
  // A second structure with the same model: its channel has the right entity name but belongs to
  // another store.
  StructurePtr elsewhere(ToStructureDa::CreateDastru());
  ModelBuilder::CopyModel(*s_, *elsewhere);
  ToInstDa* foreign = nullptr;
  ASSERT_EQ(elsewhere->CreateInstance(*elsewhere->GetEntity(u"channel"), foreign), Err::Ok);
  ToInstDa* dead = Make(m_.channel);
  ASSERT_EQ(m_.channel->DeleteInstance(dead), Err::Ok);

  struct Case {
    const char* what;
    std::vector<ToInstDa*> targets;
    cErrCodeDa expected;
  };
  // In the first case a valid channel stands before the wrong target. The write is refused as a
  // whole, so that channel is not linked either.
  const Case cases[] = {
      {"wrong entity", {Make(m_.channel), u}, Err::WrongEntity},
      {"null", {nullptr}, Err::WrongEntity},
      {"other structure", {foreign}, Err::OtherStructure},
      {"deleted", {dead}, Err::InstanceDeleted},
      {"already there", {c}, Err::RelationConflict},
  };
  for (const Case& k : cases) {
    // Position 2 is directly behind c and therefore a valid place to append. The refusal can only
    // come from the targets.
    EXPECT_EQ(m->SetVal(m_.mQuantities, 2, static_cast<int32_t>(k.targets.size()), k.targets.data(),
                        cValTypDa::Instance),
              k.expected)
        << k.what;
    EXPECT_THAT(Refs(m, m_.mQuantities), ElementsAre(c)) << k.what;
  }
  ToInstDa* fresh = Make(m_.channel);
  // With one entry in the list, position 3 would leave a hole at 2. A list of plain values allows
  // such a gap, this relation does not.
  EXPECT_EQ(m->SetVal(m_.mQuantities, 3, 1, &fresh, cValTypDa::Instance), Err::BadPosition);
  EXPECT_EQ(m->InitChannelValues(m_.mQuantities, 3, 1, &fresh, cValTypDa::Instance),
            Err::BadPosition);
  // The same instance twice within one write conflicts just as one that is already in the list.
  const ToInstDa* twice[] = {fresh, fresh};
  EXPECT_EQ(m->SetVal(m_.mQuantities, 2, 2, twice, cValTypDa::Instance), Err::RelationConflict);
  EXPECT_THAT(Refs(fresh, m_.chMeasurement), IsEmpty());
  const ToInstDa* two[] = {m, m};
  // The to-one end takes one value, so the count of 2 is refused with LengthFixed.
  EXPECT_EQ(c->SetVal(m_.chMeasurement, 1, 2, two, cValTypDa::Instance), Err::LengthFixed);
  EXPECT_EQ(dead->SetVal(m_.chMeasurement, 1, 1, &m, cValTypDa::Instance), Err::InstanceDeleted);
}

// Deletion follows the owning relations downwards from test: measurement, then channel and
// submatrix, then the local columns, then the sequence. The unit is only referenced and stays.
TEST_F(RelationsTest, DeletingDeletesWhatIsOwnedAndEveryReferenceToIt) {
  ToInstDa* test = Make(m_.test);
  ToInstDa* m = Make(m_.measurement);
  ToInstDa* c = Make(m_.channel);
  ToInstDa* sm = Make(m_.submatrix);
  ToInstDa* lc = Make(m_.localColumn);
  ToInstDa* seq = Make(m_.sequence);
  ToInstDa* unit = Make(m_.unit);
  ToInstDa* keptSm = Make(m_.submatrix);
  ToInstDa* keptLc = Make(m_.localColumn);
  Link(test, m_.testChildren, {m});
  Link(m, m_.mQuantities, {c});
  Link(m, m_.mSubmatrices, {sm});
  Link(c, m_.chLocalColumns, {lc, keptLc});
  Link(sm, m_.smLocalColumns, {lc});
  Link(keptSm, m_.smLocalColumns, {keptLc});
  Link(lc, m_.lcValues, {seq});
  Link(c, m_.chUnit, {unit});
  // keptLc is owned by the doomed channel too, so it goes; the submatrix that kept it stays.
  ASSERT_EQ(m_.test->DeleteInstance(test), Err::Ok);

  // Counting the events per instance shows duplicates: lc is reached through both the channel and
  // the submatrix, yet must be reported once.
  std::map<ToInstDa*, int> removed;
  for (const auto& [instance, event] : events_) {
    EXPECT_EQ(event, InstanceEvent::Removed);
    ++removed[instance];
  }
  EXPECT_EQ(removed, (std::map<ToInstDa*, int>{
                         {test, 1}, {m, 1}, {c, 1}, {sm, 1}, {lc, 1}, {seq, 1}, {keptLc, 1}}));
  for (ToInstDa* i : {test, m, c, sm, lc, seq, keptLc}) EXPECT_TRUE(i->IsDeleted());
  EXPECT_FALSE(unit->IsDeleted());
  EXPECT_FALSE(keptSm->IsDeleted());
  EXPECT_THAT(Refs(keptSm, m_.smLocalColumns), IsEmpty());
  EXPECT_THAT(s_->CollectInstances(*m_.localColumn, false), IsEmpty());
  // A tombstone stays a valid object and refuses changes.
  EXPECT_EQ(c->GetMyEntity(), m_.channel);
  const double one = 1;
  EXPECT_EQ(seq->SetVal(m_.seqValues, 1, 1, &one, cValTypDa::Float64), Err::InstanceDeleted);
  EXPECT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{c}), Err::InstanceDeleted);
}

// A unit has no list of the channels that refer to it, so the references can't be found through an
// inverse attribute, but they must still go when the unit does.
TEST_F(RelationsTest, AReferenceWithoutInverseGoesWithItsTarget) {
  ToInstDa* c1 = Make(m_.channel);
  ToInstDa* c2 = Make(m_.channel);
  ToInstDa* unit = Make(m_.unit);
  Link(c1, m_.chUnit, {unit});
  Link(c2, m_.chUnit, {unit});
  ASSERT_EQ(m_.unit->DeleteInstance(unit), Err::Ok);
  EXPECT_THAT(Refs(c1, m_.chUnit), IsEmpty());
  EXPECT_THAT(Refs(c2, m_.chUnit), IsEmpty());
  // Re-pointed references are no longer counted at the former target.
  ToInstDa* u1 = Make(m_.unit);
  ToInstDa* u2 = Make(m_.unit);
  Link(c1, m_.chUnit, {u1});
  Link(c1, m_.chUnit, {u2});
  // c1 pointed to u1 before it was set to u2. Deleting u1 must leave the newer reference alone.
  ASSERT_EQ(m_.unit->DeleteInstance(u1), Err::Ok);
  EXPECT_THAT(Refs(c1, m_.chUnit), ElementsAre(u2));
  // An entity deletes only its own instances: a unit handed to channel is refused.
  EXPECT_EQ(m_.channel->DeleteInstance(u2), Err::WrongEntity);
}

TEST_F(RelationsTest, AParentWithManyChildrenComesAndGoesInOnePass) {
  ToInstDa* m = Make(m_.measurement);
  std::vector<ToInstDa*> children;
  for (int i = 0; i < 2000; ++i) {
    children.push_back(Make(m_.channel));
    Link(children.back(), m_.chMeasurement, {m});
  }
  // The links were made from the to-one end, so the parent's list must hold the children in the
  // order in which they were linked.
  EXPECT_EQ(Refs(m, m_.mQuantities), children);
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{m}), Err::Ok);
  // One removal for each of the 2000 channels and one for the measurement, 2001 in all.
  EXPECT_EQ(events_.size(), children.size() + 1);
  EXPECT_THAT(s_->CollectInstances(*m_.channel, true), IsEmpty());
}

TEST_F(RelationsTest, InstancesOfAnEntityInCreationOrder) {
  ToInstDa* a = Make(m_.channel);
  ToInstDa* b = Make(m_.subChannel);
  ToInstDa* c = Make(m_.channel);
  // With true, instances of derived entities are included and stand in their place by creation,
  // not behind the others. With false, b is left out.
  EXPECT_THAT(s_->CollectInstances(*m_.channel, true), ElementsAre(a, b, c));
  EXPECT_THAT(s_->CollectInstances(*m_.channel, false), ElementsAre(a, c));
  EXPECT_THAT(s_->CollectInstances(*m_.subChannel, true), ElementsAre(b));
  EXPECT_TRUE(b->IsKindOf(m_.channel));
  EXPECT_FALSE(a->IsKindOf(m_.subChannel));
}

}  // namespace
}  // namespace DataCache::test
