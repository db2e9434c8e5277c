#include "datacache/Relations.hpp"

#include <unordered_map>

#include "datacache/EditRecords.hpp"

namespace DataCache {
namespace {

using Refs = EditRecords::Refs;

/// The descriptor of the relation's inverse on the target's entity: subtypes hold inherited
/// attributes at the same index.
const IAttributeDa* InverseOn(const ToInstDa& target, const IAttributeDa& relation) {
  const IAttributeDa* inverse = relation.GetInverse();
  return inverse ? target.GetAttributeInfo(inverse->GetIndex()) : nullptr;
}

ValueColumn& RefColumn(ToInstDa& holder, const IAttributeDa& attribute) {
  ValueColumn* column = nullptr;
  Edits::Prepare(holder, attribute, column);  // references are never external: no status
  return *column;
}

/// Removes one reference to `who` from the holder's attribute, looking from the end, where the
/// latest references are.
void EraseOne(ToInstDa& holder, const IAttributeDa& attribute, const ToInstDa* who) {
  ValueColumn& column = RefColumn(holder, attribute);
  const Refs& refs = column.Refs();
  for (std::size_t i = refs.size(); i-- > 0;) {
    if (refs[i] == who) {
      Edits::EraseRefs(holder, attribute, column, {i});
      return;
    }
  }
}

/// Adds `who` to the target's end of a relation: appended to a list, or replacing the one
/// reference of a to-one end, whose former partner then loses the target.
void LinkBack(ToInstDa& target, const IAttributeDa& back, const IAttributeDa& relation,
              ToInstDa& who) {
  ValueColumn& column = RefColumn(target, back);
  if (back.IsScalar() && column.Length() == 1) {
    ToInstDa* partner = column.Refs()[0];
    if (partner != &who)
      EraseOne(*partner, *partner->GetAttributeInfo(relation.GetIndex()), &target);
  }
  Edits::Put(target, back, column, back.IsScalar() ? 0 : column.Length(), Values(Refs{&who}));
}

/// The references that a write takes out of a range and puts in, as multisets: a target that
/// stays keeps its place at the far end.
void Difference(const Refs& old, const Refs& targets, Refs& removed, Refs& added) {
  if (old.empty()) {
    added = targets;
    return;
  }
  if (old.size() == 1 && targets.size() == 1) {
    if (old[0] != targets[0]) {
      removed = old;
      added = targets;
    }
    return;
  }
  std::unordered_map<const ToInstDa*, int64_t> balance;
  for (const ToInstDa* o : old) ++balance[o];
  for (const ToInstDa* t : targets) --balance[t];
  for (ToInstDa* o : old) {
    if (balance[o] > 0) {
      removed.push_back(o);
      --balance[o];
    }
  }
  for (ToInstDa* t : targets) {
    if (balance[t] < 0) {
      added.push_back(t);
      ++balance[t];
    }
  }
}

}  // namespace

cErrCodeDa Relations::Write(ToInstDa& owner, const IAttributeDa& relation, uint64_t first,
                            const std::vector<ToInstDa*>& targets) {
  for (const ToInstDa* target : targets) {
    if (const cErrCodeDa live = owner.structure_->CheckLive(target); live != Err::Ok) return live;
    if (!target->entity_->IsKindOf(relation.GetReferencedEntity())) return Err::WrongEntity;
  }
  if (relation.IsScalar() && first + targets.size() > 1) return Err::LengthFixed;
  ValueColumn& column = RefColumn(owner, relation);
  if (first > column.Length()) return Err::BadPosition;  // a reference cannot be a gap
  const Refs old = EditRecords::Slice(column.Refs(), first, first + targets.size());
  Refs removed;
  Refs added;
  Difference(old, targets, removed, added);

  const IAttributeDa* inverse = relation.GetInverse();
  if (inverse != nullptr && inverse->IsScalar()) {
    // A to-one inverse that names the owner already puts the target elsewhere in this relation.
    std::unordered_set<const ToInstDa*> seen;
    for (const ToInstDa* target : added) {
      const ValueColumn* back = target->FindColumn(inverse->GetIndex());
      if (back != nullptr && back->Length() == 1 && back->Refs()[0] == &owner) {
        return Err::RelationConflict;
      }
      if (added.size() > 1 && !seen.insert(target).second) return Err::RelationConflict;
    }
  }
  if (inverse != nullptr) {
    for (ToInstDa* target : removed) EraseOne(*target, *InverseOn(*target, relation), &owner);
    for (ToInstDa* target : added)
      LinkBack(*target, *InverseOn(*target, relation), relation, owner);
  }
  Edits::Put(owner, relation, column, first, Values(Refs(targets)));
  return Err::Ok;
}

cErrCodeDa Relations::Cut(ToInstDa& owner, const IAttributeDa& relation, uint64_t length) {
  ValueColumn& column = RefColumn(owner, relation);
  if (length > column.Length()) return Err::LengthFixed;  // a reference cannot be a gap
  if (length == column.Length()) return Err::Ok;
  if (relation.GetInverse() != nullptr) {
    const Refs dropped = EditRecords::Slice(column.Refs(), length, column.Length());
    for (ToInstDa* target : dropped) EraseOne(*target, *InverseOn(*target, relation), &owner);
  }
  Edits::Resize(owner, relation, column, length);
  return Err::Ok;
}

void Relations::Unlink(const std::vector<ToInstDa*>& doomed,
                       const std::unordered_set<const ToInstDa*>& isDoomed) {
  auto doomedOne = [&](const ToInstDa* i) { return isDoomed.count(i) != 0; };
  // Every list outside the doomed set that names one of them, once each.
  std::vector<IncomingRef> partners;
  std::unordered_set<IncomingRef, IncomingRefHash> seen;
  auto add = [&](ToInstDa* holder, uint32_t index) {
    if (seen.insert(IncomingRef{holder, index}).second) partners.push_back({holder, index});
  };
  for (ToInstDa* d : doomed) {
    for (uint32_t index = 1; index <= d->columns_.size(); ++index) {
      const ValueColumn* column = d->columns_[index - 1].get();
      const IAttributeDa& attribute = *d->GetAttributeInfo(index);
      if (column == nullptr || !attribute.IsReference() || attribute.GetInverse() == nullptr)
        continue;
      for (ToInstDa* target : column->Refs()) {
        if (!doomedOne(target)) add(target, attribute.GetInverse()->GetIndex());
      }
    }
    if (d->incoming_) {
      for (const auto& [ref, count] : *d->incoming_) {
        if (!doomedOne(ref.referrer)) add(ref.referrer, ref.attribute);
      }
    }
  }
  for (const auto& [holder, index] : partners) {
    const IAttributeDa& attribute = *holder->GetAttributeInfo(index);
    ValueColumn& column = RefColumn(*holder, attribute);
    std::vector<uint64_t> positions;
    const Refs& refs = column.Refs();
    for (uint64_t p = 0; p < refs.size(); ++p) {
      if (doomedOne(refs[p])) positions.push_back(p);
    }
    Edits::EraseRefs(*holder, attribute, column, positions);
  }
  for (ToInstDa* d : doomed) {
    for (uint32_t index = 1; index <= d->columns_.size(); ++index) {
      ValueColumn* column = d->columns_[index - 1].get();
      const IAttributeDa& attribute = *d->GetAttributeInfo(index);
      if (column != nullptr && attribute.IsReference()) Edits::Resize(*d, attribute, *column, 0);
    }
  }
}

void Relations::Owned(const ToInstDa& instance, std::vector<ToInstDa*>& owned) {
  for (uint32_t index = 1; index <= instance.columns_.size(); ++index) {
    const ValueColumn* column = instance.columns_[index - 1].get();
    if (column != nullptr &&
        instance.GetAttributeInfo(index)->GetRelationKind() == RelationKind::Owning) {
      owned.insert(owned.end(), column->Refs().begin(), column->Refs().end());
    }
  }
}

}  // namespace DataCache
