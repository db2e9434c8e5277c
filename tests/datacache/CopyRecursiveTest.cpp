/*
 * Checks CopyRecursive, which copies an instance with the parts below it. The fixture builds a
 * measurement tree with links inside it and links to a test and a unit outside it; the tests copy
 * it, walk the copy through its relations, and compare content and links with the originals. Links
 * inside the tree must lead to the copies. Links that leave it are kept within one structure and
 * dropped when copying into another. Textual pictures of a whole structure, taken before and
 * after, show that undone, deleted or failed copies leave nothing behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "Picture.hpp"
#include "TestModel.hpp"

namespace DataCache::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A measurement under a test, with two channels, a submatrix, a local column in both, and its
/// values; a unit outside the measurement.
class CopyRecursiveTest : public DataCacheTest {
 protected:
  CopyRecursiveTest() {
    test_ = Make(m_.test);
    m_1 = Make(m_.measurement);
    c1_ = Make(m_.channel);
    c2_ = Make(m_.channel);
    sm_ = Make(m_.submatrix);
    lc_ = Make(m_.localColumn);
    seq_ = Make(m_.sequence);
    unit_ = Make(m_.unit);
    Link(test_, m_.testChildren, {m_1});
    Link(m_1, m_.mQuantities, {c1_, c2_});
    Link(m_1, m_.mSubmatrices, {sm_});
    Link(c1_, m_.chLocalColumns, {lc_});
    // The local column now hangs under both the channel and the submatrix. The copy can reach it
    // by two ways but must make it once, with both copied parents pointing to the same new
    // instance.
    Link(sm_, m_.smLocalColumns, {lc_});
    Link(lc_, m_.lcValues, {seq_});
    Link(c1_, m_.chUnit, {unit_});
    const String speed = u"speed", type = u"DT_DOUBLE", representation = u"raw_linear";
    EXPECT_EQ(c1_->SetVal(m_.name, 1, 1, &speed, cValTypDa::Text), Err::Ok);
    EXPECT_EQ(c1_->SetVal(m_.chDatatype, 1, 1, &type, cValTypDa::Text), Err::Ok);
    EXPECT_EQ(lc_->SetVal(m_.lcRepresentation, 1, 1, &representation, cValTypDa::Text), Err::Ok);
    // The sequence carries awkward values on purpose: a NaN, a negative zero and, after the next
    // calls, an unset position 2.
    const double values[] = {1.5, 2, std::numeric_limits<double>::quiet_NaN(), -0.0};
    EXPECT_EQ(seq_->SetVal(m_.seqValues, 1, 4, values, cValTypDa::Float64), Err::Ok);
    EXPECT_EQ(seq_->UnSetValue(m_.seqValues, 2), Err::Ok);
    const int16_t flags[] = {15, 0};
    EXPECT_EQ(lc_->SetVal(m_.lcFlags, 3, 2, flags, cValTypDa::Int16), Err::Ok);  // a gap of 15s
    EXPECT_EQ(c1_->CreateInstanceAttribute(u"note", cValTypDa::Text), Err::Ok);
    const String note = u"calibrated";
    EXPECT_EQ(c1_->SetInstanceAttribute(u"note", &note, cValTypDa::Text), Err::Ok);
    EXPECT_EQ(c1_->CreateInstanceAttribute(u"gain", cValTypDa::UInt32), Err::Ok);  // unset
    EXPECT_EQ(c1_->CreateInstanceAttribute(u"peer", cValTypDa::Instance), Err::Ok);
    // One instance attribute points to a channel inside the tree and another to the unit outside
    // it, so instance attributes are held to the same rule as relations.
    EXPECT_EQ(c1_->SetInstanceAttribute(u"peer", &c2_, cValTypDa::Instance), Err::Ok);
    EXPECT_EQ(c1_->CreateInstanceAttribute(u"outside", cValTypDa::Instance), Err::Ok);
    EXPECT_EQ(c1_->SetInstanceAttribute(u"outside", &unit_, cValTypDa::Instance), Err::Ok);
    // A user pointer belongs to whoever set it, and the test below expects the copied channel to
    // have none.
    c1_->SetUserPar(this);
  }

  /// What the instance holds besides references and its id, as text.
  static std::string Content(ToInstDa* i) {
    std::ostringstream out;
    const ToEntityDa& entity = *i->GetMyEntity();
    out << entity.GetIndex();
    for (uint32_t a = 1; a <= entity.CountAttributes(); ++a) {
      const IAttributeDa& attribute = *entity.GetAttributeAt(a - 1);
      // References and ids must differ between an original and its copy, so they are left out of
      // the text and checked separately.
      if (attribute.IsReference() || attribute.IsId()) continue;
      out << " " << a;
      PictureRun(out, *i, a, attribute.StoredType());
    }
    uint32_t count = 0;
    // With no buffer and a capacity of 0, the call just reports how many instance attributes there
    // are.
    EXPECT_EQ(i->ListInstanceAttributes(nullptr, 0, count), Err::Ok);
    out << " @" << count;
    String note;
    if (i->GetInstanceAttribute(u"note", &note, cValTypDa::Text) == Err::Ok) out << " note";
    // This attribute has no value, so its declared type is what shows that it was carried over.
    out << (i->GetInstanceAttributeType(u"gain") == cValTypDa::UInt32 ? " gain" : "");
    return out.str();
  }
  static ToInstDa* InstanceAttribute(ToInstDa* i, const char16_t* name) {
    ToInstDa* target = nullptr;
    // The result stays null when the attribute is missing or has no target, which is how a dropped
    // reference is recognised.
    i->GetInstanceAttribute(name, &target, cValTypDa::Instance);
    return target;
  }
  ToInstDa* One(ToInstDa* i, uint32_t index) {
    const auto refs = Refs(i, index);
    EXPECT_EQ(refs.size(), 1u);
    return refs.empty() ? nullptr : refs[0];
  }

  /// The copy of the measurement and its parts, found through its relations.
  struct Copies {
    ToInstDa *m, *c1, *c2, *sm, *lc, *seq;
  };
  Copies Follow(ToInstDa* m) {
    Copies c{m, nullptr, nullptr, nullptr, nullptr, nullptr};
    const auto quantities = Refs(m, m_.mQuantities);
    EXPECT_EQ(quantities.size(), 2u);
    // The remaining members stay null, and ExpectSameContent then stops at the first of them.
    if (quantities.size() != 2) return c;
    // Relies on the copied relation keeping the order of the original, so that the first quantity
    // is the copy of c1_.
    c.c1 = quantities[0];
    c.c2 = quantities[1];
    c.sm = One(m, m_.mSubmatrices);
    c.lc = One(c.c1, m_.chLocalColumns);
    c.seq = One(c.lc, m_.lcValues);
    return c;
  }
  void ExpectSameContent(const Copies& copy) {
    const std::pair<ToInstDa*, ToInstDa*> pairs[] = {{m_1, copy.m},  {c1_, copy.c1},
                                                     {c2_, copy.c2}, {sm_, copy.sm},
                                                     {lc_, copy.lc}, {seq_, copy.seq}};
    for (const auto& [original, copied] : pairs) {
      ASSERT_NE(copied, nullptr);
      EXPECT_NE(copied, original);
      EXPECT_EQ(Content(copied), Content(original));
    }
  }

  ToInstDa *test_, *m_1, *c1_, *c2_, *sm_, *lc_, *seq_, *unit_;
};

TEST_F(CopyRecursiveTest, WithinTheStructureReferencesOutsideAreKept) {
  const std::string before = Picture(*s_);
  // Taken before the copy, so that any id from here on belongs to a new instance.
  const int64_t nextId = s_->GetNextInstanceId();
  ToInstDa* copy = nullptr;
  ASSERT_EQ(m_1->CopyRecursive(s_.get(), copy), Err::Ok);
  const Copies c = Follow(copy);
  ExpectSameContent(c);
  for (ToInstDa* i : {c.m, c.c1, c.c2, c.sm, c.lc, c.seq}) EXPECT_GE(i->GetId(), nextId);

  // Inside the tree: the copies.
  EXPECT_EQ(One(c.c1, m_.chMeasurement), c.m);
  EXPECT_THAT(Refs(c.sm, m_.smLocalColumns), ElementsAre(c.lc));
  EXPECT_EQ(One(c.lc, m_.lcSubmatrix), c.sm);
  EXPECT_EQ(One(c.lc, m_.lcQuantity), c.c1);
  EXPECT_EQ(InstanceAttribute(c.c1, u"peer"), c.c2);
  // Outside: the same instances, which now know the copies too.
  EXPECT_EQ(One(c.c1, m_.chUnit), unit_);
  EXPECT_EQ(InstanceAttribute(c.c1, u"outside"), unit_);
  EXPECT_EQ(One(c.m, m_.mTest), test_);
  // The copy's link to the test also appears at the far end, so an instance outside the tree is
  // changed by the copy.
  EXPECT_THAT(Refs(test_, m_.testChildren), ElementsAre(m_1, c.m));
  EXPECT_EQ(c.c1->GetUserPar(), nullptr);

  // The originals are as they were.
  ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{c.m}), Err::Ok);
  EXPECT_EQ(Picture(*s_), before);
}

TEST_F(CopyRecursiveTest, IntoAnotherStructureReferencesOutsideAreDroppedAndTheCopyIsUndoable) {
  StructurePtr other(ToStructureDa::CreateDastru());
  // The copied model has the same attribute indices, which is why the indices in m_ can be used on
  // instances of both structures.
  ModelBuilder::CopyModel(*s_, *other);
  std::vector<std::pair<int64_t, InstanceEvent>> events;
  other->SetInstanceObserver(
      [&](ToInstDa& i, InstanceEvent e) { events.emplace_back(i.GetId(), e); });
  ASSERT_NE(other->InitUndo(0, 0), 0);
  const std::string empty = Picture(*other);
  // The step is opened before the copy so that one rollback takes back all of it.
  const uint32_t step = other->BeginUndoStep();

  ToInstDa* copy = nullptr;
  ASSERT_EQ(m_1->CopyRecursive(other.get(), copy), Err::Ok);
  ASSERT_EQ(copy->GetDastru(), other.get());
  EXPECT_EQ(copy->GetMyEntity(), other->GetEntity(u"measurement"));
  // Ids come from the target's own numbering, not from the source's.
  EXPECT_EQ(copy->GetId(), 1);
  const Copies c = Follow(copy);
  ExpectSameContent(c);
  EXPECT_EQ(One(c.lc, m_.lcQuantity), c.c1);
  EXPECT_EQ(InstanceAttribute(c.c1, u"peer"), c.c2);
  EXPECT_THAT(Refs(c.m, m_.mTest), IsEmpty());
  EXPECT_THAT(Refs(c.c1, m_.chUnit), IsEmpty());
  EXPECT_EQ(InstanceAttribute(c.c1, u"outside"), nullptr);
  // The measurement, two channels, the submatrix, the local column and the sequence.
  EXPECT_EQ(other->GetModifiedInstances().size(), 6u);
  EXPECT_TRUE(c.seq->GetChanges()->created);

  ASSERT_EQ(other->RollbackToStep(step), Err::Ok);
  EXPECT_EQ(Picture(*other), empty);
  // The observer was in place before the copy, yet it hears of the six removals alone; the
  // creations are not reported to it.
  EXPECT_EQ(events.size(), 6u);
  for (const auto& [id, event] : events) EXPECT_EQ(event, InstanceEvent::Removed) << id;
}

TEST(CopyRecursiveOneToOne, AReferenceWhoseFarEndTakesOneIsNotTakenFromTheOriginal) {
  StructurePtr s(ToStructureDa::CreateDastru());
  ModelBuilder b(*s);
  ToEntityDa& sensor = b.CreateEntity({u"sensor", nullptr, BaseType::None, u""});
  ToEntityDa& port = b.CreateEntity({u"port", nullptr, BaseType::None, u""});
  AttributeDefinition link;
  link.type = cValTypDa::Instance;
  link.name = u"port";
  IAttributeDa& toPort = b.AddAttribute(sensor, link);
  // The same definition is used again with another name; the two attributes become the two ends of
  // one relation at SetInverse below.
  link.name = u"sensor";
  IAttributeDa& toSensor = b.AddAttribute(port, link);
  b.SetReference(toPort, port, RelationKind::Reference);
  b.SetReference(toSensor, sensor, RelationKind::Reference);
  b.SetInverse(toPort, toSensor);
  b.Finish();
  ToInstDa* original = nullptr;
  ToInstDa* p = nullptr;
  ASSERT_EQ(s->CreateInstance(sensor, original), Err::Ok);
  ASSERT_EQ(s->CreateInstance(port, p), Err::Ok);
  ASSERT_EQ(original->SetVal(toPort.GetIndex(), 1, 1, &p, cValTypDa::Instance), Err::Ok);

  ToInstDa* copy = nullptr;
  ASSERT_EQ(original->CopyRecursive(s.get(), copy), Err::Ok);
  // Each end holds a single partner. Giving the copy the same port would turn the port's sensor to
  // the copy and take it from the original, so the copy goes without.
  EXPECT_EQ(copy->CountValues(toPort.GetIndex()), 0);
  ToInstDa* partner = nullptr;
  ASSERT_EQ(p->GetVal(toSensor.GetIndex(), 1, 1, &partner, cValTypDa::Instance), Err::Ok);
  EXPECT_EQ(partner, original);
}

/// Values that cannot be read from their file.
class UnreadableValues : public IValueSource {
 public:
  cErrCodeDa ReadValues(uint64_t, uint64_t, void*, cValTypDa) override {
    // A particular error code, so that the test can see the cause of the failure passed on
    // unchanged.
    return Err::PluginTimeout;
  }
};

TEST_F(CopyRecursiveTest, AFailedCopyLeavesTheTargetAsItWas) {
  // The sequence lies deepest in the tree, below the channel and its local column, so the copy has
  // to get well into its work before the values fail.
  ASSERT_EQ(
      seq_->AttachExternalValues(m_.seqValues, 4, SetMask(), std::make_shared<UnreadableValues>()),
      Err::Ok);
  int events = 0;
  s_->SetInstanceObserver([&](ToInstDa&, InstanceEvent) { ++events; });
  const std::string before = Picture(*s_);
  // Starts out non-null so that the check below proves a failed call resets it.
  ToInstDa* copy = test_;
  EXPECT_EQ(m_1->CopyRecursive(s_.get(), copy), Err::PluginTimeout);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Picture(*s_), before);

  StructurePtr readOnly(ToStructureDa::CreateDastru());
  // With a matching model in place, the read-only mode is left as the reason for the refusal.
  ModelBuilder::CopyModel(*s_, *readOnly);
  readOnly->SetReadOnly(true);
  // The second channel has no local column, so the unreadable sequence plays no part in these
  // refusals.
  EXPECT_EQ(c2_->CopyRecursive(readOnly.get(), copy), Err::ReadOnly);
  StructurePtr bare(ToStructureDa::CreateDastru());
  EXPECT_EQ(c2_->CopyRecursive(bare.get(), copy), Err::ModelMismatch);
  // A deleted instance can still be asked afterwards; it answers with an error instead of being
  // copied.
  ASSERT_EQ(m_.channel->DeleteInstance(c2_), Err::Ok);
  EXPECT_EQ(c2_->CopyRecursive(s_.get(), copy), Err::InstanceDeleted);
}

}  // namespace
}  // namespace DataCache::test
