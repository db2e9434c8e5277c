/*
 * Makes one random edit at a time on a real structure and on a map of plain records, then compares
 * the two in full. Edit picks live instances from the plain model, calls the structure and applies
 * the same rule to the records; Check reads everything back. Undo steps are paired with whole
 * copies of the plain model, so a rollback just puts a copy back. An observer keeps a third view,
 * the set of live ids, which must agree as well. The random numbers are seeded, so a failing seed
 * and step can be run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "TestModel.hpp"

// Random edits and rollbacks on a structure, checked after every step against a plain model that
// does the same in the most obvious way: whole copies for undo, linear scans for relations.

namespace DataCache::test {
namespace {

// The order must match the array in EntityOf, which is indexed by these values. The last entry is
// their count and serves as the bound for a random kind.
enum Kind { kMeasurement, kChannel, kLocalColumn, kSequence, kUnit, kKinds };

/// One instance as the plain model sees it. Ids name instances; 0 is none.
struct Plain {
  Kind kind = kMeasurement;
  std::vector<int64_t> children;              ///< measurement: quantities; channel: local columns
  int64_t parent = 0;                         ///< channel: measurement; local column: channel
  int64_t sequence = 0;                       ///< local column: its values (owned, no inverse)
  int64_t unit = 0;                           ///< channel: its unit (no inverse)
  std::vector<std::optional<double>> values;  ///< sequence
  std::vector<std::pair<std::u16string, std::optional<double>>> notes;  ///< instance attributes
};

using PlainModel = std::map<int64_t, Plain>;

class RandomEdits : public DataCacheTest {
 protected:
  RandomEdits() {
    // Undo is switched on before the first edit, as steps and rollbacks come up at random from
    // then on.
    EXPECT_NE(s_->InitUndo(0, 0), 0);
    s_->SetInstanceObserver([this](ToInstDa& i, InstanceEvent e) {
      if (e == InstanceEvent::Removed) {
        // A removal must name an id that is in the set, and any other event one that is not, so an
        // event told twice fails at once. Edit enters the ids of new instances itself, with an
        // insert that accepts an id already there.
        EXPECT_EQ(seen_.erase(i.GetId()), 1u);
      } else {
        EXPECT_TRUE(seen_.insert(i.GetId()).second);
      }
    });
  }

  ToEntityDa* EntityOf(Kind kind) const {
    ToEntityDa* const entities[] = {m_.measurement, m_.channel, m_.localColumn, m_.sequence,
                                    m_.unit};
    return entities[kind];
  }

  /// A live instance of that kind, or 0.
  int64_t Pick(Kind kind) {
    // The map yields ids in ascending order, so the choice depends only on the seed and the model,
    // not on addresses.
    std::vector<int64_t> ids;
    for (const auto& [id, p] : plain_) {
      if (p.kind == kind) ids.push_back(id);
    }
    return ids.empty() ? 0
                       : ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(rng_)];
  }
  // Gives 0 to n - 1, so n must be at least 1. Callers that roll over a length add something to it
  // for that reason.
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // The plain model's rules.

  static void Erase(std::vector<int64_t>& list, int64_t id) {
    const auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end()) list.erase(found);
  }
  void SetParent(int64_t child, int64_t parent) {
    Plain& c = plain_.at(child);
    // Setting the same parent again keeps the child's place in the list. A new parent gets the
    // child at the end, after the old one has lost it.
    if (c.parent == parent) return;
    if (c.parent != 0) Erase(plain_.at(c.parent).children, child);
    c.parent = parent;
    plain_.at(parent).children.push_back(child);
  }
  void Delete(int64_t root) {
    // The list grows while it is walked, which is why the loop goes by index: what an instance
    // owns is added behind it until nothing new turns up.
    std::vector<int64_t> doomed{root};
    for (std::size_t i = 0; i < doomed.size(); ++i) {
      const Plain& p = plain_.at(doomed[i]);
      for (int64_t owned : p.children) doomed.push_back(owned);
      // Two local columns may share one sequence, so it is added only if it is not on the list
      // yet.
      if (p.sequence != 0 && std::find(doomed.begin(), doomed.end(), p.sequence) == doomed.end()) {
        doomed.push_back(p.sequence);
      }
    }
    for (int64_t id : doomed) {
      const Plain& p = plain_.at(id);
      // Only a parent that survives needs its list mended; a doomed one disappears together with
      // its list.
      if (p.parent != 0 && !std::count(doomed.begin(), doomed.end(), p.parent)) {
        Erase(plain_.at(p.parent).children, id);
      }
    }
    for (int64_t id : doomed) plain_.erase(id);
    // Survivors may still name a deleted sequence or unit, and those references become 0. Their
    // lists of children must already be free of deleted ids.
    for (auto& [id, p] : plain_) {
      if (!plain_.count(p.sequence)) p.sequence = 0;
      if (!plain_.count(p.unit)) p.unit = 0;
      for (int64_t& child : p.children) EXPECT_TRUE(plain_.count(child));
      if (!plain_.count(p.parent)) p.parent = 0;
    }
  }

  /// A copy of `root` and what it owns, with ids from `next` on in the order the tree is walked:
  /// breadth first, owned instances in relation order. References out of the tree stay, so a
  /// copied root joins its original's parent.
  void Copy(int64_t root, int64_t next) {
    std::vector<int64_t> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
      const Plain& p = plain_.at(tree[i]);
      std::vector<int64_t> owned = p.children;
      // The sequence comes after the children, and one shared by several columns is entered once.
      // This order decides the new ids.
      if (p.sequence != 0) owned.push_back(p.sequence);
      for (int64_t id : owned) {
        if (std::find(tree.begin(), tree.end(), id) == tree.end()) tree.push_back(id);
      }
    }
    std::map<int64_t, int64_t> copyOf;
    // With a tree of 4, 9 and 12 and next at 20, the copies become 20, 21 and 22.
    for (std::size_t i = 0; i < tree.size(); ++i) copyOf[tree[i]] = next + static_cast<int64_t>(i);
    auto mapped = [&](int64_t id) {
      const auto found = copyOf.find(id);
      return found == copyOf.end() ? id : found->second;
    };
    for (int64_t id : tree) {
      // The unit is left as it is, so a channel and its copy refer to the same unit.
      Plain copy = plain_.at(id);
      for (int64_t& child : copy.children) child = mapped(child);
      copy.parent = mapped(copy.parent);
      copy.sequence = mapped(copy.sequence);
      plain_[copyOf.at(id)] = std::move(copy);
    }
    // The copied root still names the original's parent, but that parent does not list it yet. It
    // is added at the end.
    if (const int64_t parent = plain_.at(root).parent; parent != 0) {
      plain_.at(parent).children.push_back(copyOf.at(root));
    }
  }

  // One random edit, made on both.

  void Edit() {
    // Thirteen equal chances: creating and editing a sequence take two each, every other edit one.
    switch (Roll(13)) {
      case 0:
      case 1: {  // create
        const auto kind = static_cast<Kind>(Roll(kKinds));
        ToInstDa* made = Make(EntityOf(kind));
        instances_[made->GetId()] = made;
        seen_.insert(made->GetId());
        plain_[made->GetId()].kind = kind;
        break;
      }
      case 2: {  // a channel under a measurement, from either end
        const int64_t c = Pick(kChannel), m = Pick(kMeasurement);
        if (c == 0 || m == 0) break;
        Plain& parent = plain_.at(m);
        if (Roll(2) == 0) {
          ASSERT_EQ(
              instances_[c]->SetVal(m_.chMeasurement, 1, 1, &instances_[m], cValTypDa::Instance),
              Err::Ok);
          SetParent(c, m);
          break;
        }
        // Any place from the first to one behind the last. With children 4 and 7, writing 7
        // succeeds only where it already stands and conflicts elsewhere. Writing 9 over the first
        // place gives 9 and 7 and leaves 4 without a parent; writing it behind the last gives 4, 7
        // and 9.
        const auto position =
            static_cast<std::size_t>(Roll(static_cast<int>(parent.children.size()) + 1));
        const cErrCodeDa status =
            instances_[m]->SetVal(m_.mQuantities, static_cast<int32_t>(position + 1), 1,
                                  &instances_[c], cValTypDa::Instance);
        const bool there = std::count(parent.children.begin(), parent.children.end(), c) != 0;
        const bool same = position < parent.children.size() && parent.children[position] == c;
        if (there && !same) {
          ASSERT_EQ(status, Err::RelationConflict);
          break;
        }
        ASSERT_EQ(status, Err::Ok);
        if (same) break;
        if (position < parent.children.size()) {
          plain_.at(parent.children[position]).parent = 0;
          Plain& child = plain_.at(c);
          // A former parent is a different measurement here, because a channel already in this
          // list was dealt with above. Erasing it there cannot shift the place about to be
          // written.
          if (child.parent != 0) Erase(plain_.at(child.parent).children, c);
          child.parent = m;
          parent.children[position] = c;
        } else {
          SetParent(c, m);
        }
        break;
      }
      case 3: {  // a local column under a channel
        const int64_t l = Pick(kLocalColumn), c = Pick(kChannel);
        if (l == 0 || c == 0) break;
        ASSERT_EQ(instances_[l]->SetVal(m_.lcQuantity, 1, 1, &instances_[c], cValTypDa::Instance),
                  Err::Ok);
        SetParent(l, c);
        break;
      }
      case 4: {  // cut a measurement's quantities
        const int64_t m = Pick(kMeasurement);
        if (m == 0) break;
        Plain& parent = plain_.at(m);
        const auto length =
            static_cast<std::size_t>(Roll(static_cast<int>(parent.children.size()) + 1));
        ASSERT_EQ(instances_[m]->SetChannelLength(m_.mQuantities, static_cast<int32_t>(length)),
                  Err::Ok);
        // Channels cut off stay alive without a parent: cutting 3, 5, 8 to length 1 leaves 3 and
        // orphans 5 and 8.
        for (std::size_t i = length; i < parent.children.size(); ++i)
          plain_.at(parent.children[i]).parent = 0;
        parent.children.resize(length);
        break;
      }
      case 5: {  // references without an inverse
        const int64_t l = Pick(kLocalColumn), sq = Pick(kSequence), c = Pick(kChannel),
                      u = Pick(kUnit);
        // The two references are independent, so either is set even if the other lacks a partner.
        if (l != 0 && sq != 0) {
          ASSERT_EQ(instances_[l]->SetVal(m_.lcValues, 1, 1, &instances_[sq], cValTypDa::Instance),
                    Err::Ok);
          plain_.at(l).sequence = sq;
        }
        if (c != 0 && u != 0) {
          ASSERT_EQ(instances_[c]->SetVal(m_.chUnit, 1, 1, &instances_[u], cValTypDa::Instance),
                    Err::Ok);
          plain_.at(c).unit = u;
        }
        break;
      }
      case 6:
      case 7: {  // values of a sequence
        const int64_t sq = Pick(kSequence);
        if (sq == 0) break;
        auto& values = plain_.at(sq).values;
        ToInstDa* i = instances_[sq];
        const int length = static_cast<int>(values.size());
        const int what = Roll(4);
        if (what == 0) {
          const int first = Roll(length + 3);
          std::vector<double> run(static_cast<std::size_t>(Roll(4) + 1));
          // Eighths are exact in a double, so Check can compare for equality.
          for (double& v : run) v = Roll(1000) / 8.0;
          ASSERT_EQ(i->SetVal(m_.seqValues, first + 1, static_cast<int32_t>(run.size()), run.data(),
                              cValTypDa::Float64),
                    Err::Ok);
          // A run may start behind the end, and the gap counts as unset. With 3 values and a run
          // of 2 from first = 5, the length becomes 7 and positions 4 and 5 are unset.
          if (values.size() < first + run.size()) values.resize(first + run.size());
          for (std::size_t k = 0; k < run.size(); ++k) values[first + k] = run[k];
        } else if (what == 1) {
          const int n = Roll(length + 3);
          ASSERT_EQ(i->SetChannelLength(m_.seqValues, n), Err::Ok);
          // Shrinking drops values; growing adds unset positions.
          values.resize(static_cast<std::size_t>(n));
        } else if (what == 2) {
          const int position = Roll(length + 1) + 1;
          ASSERT_EQ(i->UnSetValue(m_.seqValues, position), Err::Ok);
          // Unsetting never shortens the run, not even at its last position. One position behind
          // the end is accepted and changes nothing.
          if (position <= length) values[position - 1].reset();
        } else {
          const int position = Roll(length + 1) + 1;
          ASSERT_EQ(i->UnSetValuesBehind(m_.seqValues, position), Err::Ok);
          // The position counts from 1 and keeps its own value, so as an index from 0 it already
          // points at the next one. Position 2 of 4 clears the third and fourth.
          for (std::size_t k = position; k < values.size(); ++k) values[k].reset();
        }
        break;
      }
      case 8: {  // instance attributes of a channel
        const int64_t c = Pick(kChannel);
        if (c == 0) break;
        auto& notes = plain_.at(c).notes;
        // With just two names, creating one that exists and touching one that does not both come
        // up often.
        const std::u16string name = Roll(2) ? u"a" : u"b";
        const auto found =
            std::find_if(notes.begin(), notes.end(), [&](auto& n) { return n.first == name; });
        ToInstDa* i = instances_[c];
        const double v = Roll(100);
        switch (Roll(4)) {
          case 0:
            ASSERT_EQ(i->CreateInstanceAttribute(name, cValTypDa::Float64),
                      found == notes.end() ? Err::Ok : Err::InstanceAttributeExists);
            if (found == notes.end()) notes.emplace_back(name, std::nullopt);
            break;
          case 1:
            ASSERT_EQ(i->SetInstanceAttribute(name, &v, cValTypDa::Float64),
                      found == notes.end() ? Err::InstanceAttributeNotFound : Err::Ok);
            if (found != notes.end()) found->second = v;
            break;
          case 2:
            ASSERT_EQ(i->UnSetInstanceAttribute(name),
                      found == notes.end() ? Err::InstanceAttributeNotFound : Err::Ok);
            if (found != notes.end()) found->second.reset();
            break;
          default:
            ASSERT_EQ(i->DeleteInstanceAttribute(name),
                      found == notes.end() ? Err::InstanceAttributeNotFound : Err::Ok);
            if (found != notes.end()) notes.erase(found);
        }
        break;
      }
      case 9: {  // delete anything
        const int64_t id = Pick(static_cast<Kind>(Roll(kKinds)));
        if (id == 0) break;
        ASSERT_EQ(s_->DeleteInstances(std::vector<ToInstDa*>{instances_[id]}), Err::Ok);
        Delete(id);
        break;
      }
      case 10: {  // undo
        const int what = Roll(10);
        if (what < 5) {
          const uint32_t step = s_->BeginUndoStep();
          ASSERT_NE(step, 0u);
          // The snapshot is taken as the step begins, before any edit belongs to it.
          snapshots_.emplace_back(step, plain_);
        } else if (what < 9 && !snapshots_.empty()) {
          // Going back to snapshot k ends that step and all later ones. With three open and k = 1,
          // the state at the start of the second returns and only the first stays open.
          const std::size_t k = static_cast<std::size_t>(Roll(static_cast<int>(snapshots_.size())));
          ASSERT_EQ(s_->RollbackToStep(snapshots_[k].first), Err::Ok);
          plain_ = snapshots_[k].second;
          snapshots_.resize(k);
        } else if (!snapshots_.empty()) {
          ASSERT_EQ(s_->RollbackAll(), Err::Ok);
          // Edits made before the oldest step belong to no step and survive, so the model returns
          // to the first snapshot and not to an empty one.
          plain_ = snapshots_.front().second;
          snapshots_.clear();
        }
        break;
      }
      case 11: {  // a copy of a tree, beside the original; rarely, as copies grow the store
        const int64_t root = Roll(3) == 0 ? Pick(static_cast<Kind>(Roll(kKinds))) : 0;
        if (root == 0) break;
        // Read before copying, as the copied root must get exactly this id and the plain copy
        // counts on from it.
        const int64_t next = s_->GetNextInstanceId();
        ToInstDa* copy = nullptr;
        ASSERT_EQ(instances_[root]->CopyRecursive(s_.get(), copy), Err::Ok);
        ASSERT_EQ(copy->GetId(), next);
        Copy(root, next);
        for (Kind kind : {kMeasurement, kChannel, kLocalColumn, kSequence, kUnit}) {
          for (ToInstDa* i : s_->CollectInstances(*EntityOf(kind), false)) {
            // Whatever the map does not know yet is part of the new copy; only those ids join the
            // observer's set.
            if (instances_.emplace(i->GetId(), i).second) seen_.insert(i->GetId());
          }
        }
        break;
      }
      default:
        s_->ResetModified();  // a commit: changes nothing an observer sees
    }
  }

  std::vector<int64_t> Ids(ToInstDa* i, uint32_t index) {
    std::vector<int64_t> ids;
    for (ToInstDa* ref : Refs(i, index)) ids.push_back(ref->GetId());
    return ids;
  }
  int64_t Id(ToInstDa* i, uint32_t index) {
    const auto ids = Ids(i, index);
    EXPECT_LE(ids.size(), 1u);
    return ids.empty() ? 0 : ids[0];
  }

  /// The structure as the plain model says it is, in everything the edits touch.
  void Check() {
    // The sets of ids are compared first, so that the detailed checks below run only on instances
    // both sides have.
    std::set<int64_t> live;
    for (Kind kind : {kMeasurement, kChannel, kLocalColumn, kSequence, kUnit}) {
      for (ToInstDa* i : s_->CollectInstances(*EntityOf(kind), false)) live.insert(i->GetId());
    }
    std::set<int64_t> expected;
    for (const auto& [id, p] : plain_) expected.insert(id);
    ASSERT_EQ(live, expected);
    ASSERT_EQ(seen_, expected) << "the observer was not told";
    for (const auto& [id, p] : plain_) {
      SCOPED_TRACE(id);
      // Pointers are kept after a deletion, so an instance brought back by a rollback has to be
      // live again at its old address.
      ToInstDa* i = instances_.at(id);
      ASSERT_FALSE(i->IsDeleted());
      switch (p.kind) {
        case kMeasurement:
          // Lists are compared in order, so a right set of children in the wrong places fails too.
          ASSERT_EQ(Ids(i, m_.mQuantities), p.children);
          break;
        case kChannel:
          ASSERT_EQ(Id(i, m_.chMeasurement), p.parent);
          ASSERT_EQ(Ids(i, m_.chLocalColumns), p.children);
          ASSERT_EQ(Id(i, m_.chUnit), p.unit);
          CheckNotes(i, p);
          break;
        case kLocalColumn:
          ASSERT_EQ(Id(i, m_.lcQuantity), p.parent);
          ASSERT_EQ(Id(i, m_.lcValues), p.sequence);
          break;
        case kSequence: {
          ASSERT_EQ(i->CountValues(m_.seqValues), static_cast<int32_t>(p.values.size()));
          for (std::size_t k = 0; k < p.values.size(); ++k) {
            ASSERT_EQ(i->IsValueSet(m_.seqValues, static_cast<int32_t>(k + 1)) != 0,
                      p.values[k].has_value())
                << k;
            if (p.values[k]) {
              ASSERT_EQ(Double(i, m_.seqValues, static_cast<int32_t>(k + 1)), *p.values[k]);
            }
          }
          break;
        }
        default:
          break;
      }
    }
  }

  void CheckNotes(ToInstDa* i, const Plain& p) {
    uint32_t count = 0;
    ASSERT_EQ(i->ListInstanceAttributes(nullptr, 0, count), Err::Ok);
    ASSERT_EQ(count, p.notes.size());
    std::vector<String> names(count);
    ASSERT_EQ(i->ListInstanceAttributes(names.data(), count, count), Err::Ok);
    for (std::size_t k = 0; k < count; ++k) {
      // Names must come back in the order they were created, which the plain list keeps through
      // deletions.
      ASSERT_EQ(names[k].view(), p.notes[k].first);
      // No edit stores -1, so a read that reports success without writing the value is noticed.
      double v = -1;
      const cErrCodeDa status = i->GetInstanceAttribute(names[k].view(), &v, cValTypDa::Float64);
      if (p.notes[k].second) {
        ASSERT_EQ(status, Err::Ok);
        ASSERT_EQ(v, *p.notes[k].second);
      } else {
        ASSERT_EQ(status, Err::InstanceAttributeUnset);
      }
    }
  }

  std::mt19937 rng_;
  // Holds live instances only, whereas the pointer map below also keeps deleted ones.
  PlainModel plain_;
  std::map<int64_t, ToInstDa*> instances_;
  std::set<int64_t> seen_;  ///< alive as the observer was told
  // Oldest first, one entry for each undo step still open, with the state from its beginning.
  std::vector<std::pair<uint32_t, PlainModel>> snapshots_;
};

TEST_F(RandomEdits, AgreeWithAPlainModelAfterEveryEditAndRollback) {
  // All seeds work on the same structure, so each starts from what the one before left behind.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    rng_.seed(seed);
    for (int step = 0; step < 500; ++step) {
      SCOPED_TRACE(step);
      // A failed assertion inside Edit or Check only leaves that function; this wrapper ends the
      // test as well, before later steps build on a mismatch.
      ASSERT_NO_FATAL_FAILURE(Edit());
      ASSERT_NO_FATAL_FAILURE(Check());
    }
    ASSERT_EQ(s_->RollbackAll(), Err::Ok);
    // If no step is open, the rollback has nothing to undo and the model stays as it is.
    if (!snapshots_.empty()) plain_ = snapshots_.front().second;
    snapshots_.clear();
    ASSERT_NO_FATAL_FAILURE(Check());
  }
}

}  // namespace
}  // namespace DataCache::test
