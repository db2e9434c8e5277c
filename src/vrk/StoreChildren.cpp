// The store's child operations: one instance's relation to others, both ends kept in step by the
// data cache.

#include <algorithm>
#include <string>

#include "vrk/RelationAccess.hpp"
#include "vrk/Store.hpp"

namespace vrk {
namespace {

/// Whether `target` is among the instance's targets of the relation. Where the relation has a
/// to-one inverse, the target's end tells, since the data cache keeps both ends in step: adding
/// many children to one parent then costs no scan of the children.
bool IsTarget(ToInstDa& owner, uint32_t index, const DataCache::IAttributeDa& relation,
              ToInstDa& target) {
  if (const DataCache::IAttributeDa* inverse = relation.GetInverse()) {
    const DataCache::IAttributeDa* back = target.GetAttributeInfo(inverse->GetIndex());
    if (back != nullptr && back->IsScalar()) {
      ToInstDa* partner = nullptr;
      // A target without a partner counts 0 values and fails at once. Otherwise its single partner
      // is read and compared by address, so a child of another parent gives false.
      return target.CountValues(back->GetIndex()) == 1 &&
             target.GetVal(back->GetIndex(), 1, 1, &partner, DataCache::cValTypDa::Instance) ==
                 DataCache::Err::Ok &&
             partner == &owner;
    }
  }
  // Reached when the relation has no inverse or a to-many one; the cost then grows with the number
  // of targets.
  const std::vector<ToInstDa*> current = Targets(owner, index);
  return std::find(current.begin(), current.end(), &target) != current.end();
}

}  // namespace

using hv::orv::Status;

uint32_t Store::RelationIndex(const ToInstDa& parent, std::u16string_view relation) const {
  const uint32_t index = FindRelation(parent, relation);
  // Attribute indexes start at 1, which leaves 0 free to mean that no such relation exists.
  if (index == 0) {
    Fail(Status::AttributeNotFound, u"the entity " +
                                        std::u16string(parent.GetMyEntity()->GetName().view()) +
                                        u" has no relation " + std::u16string(relation));
  }
  return index;
}

ToInstDa* Store::CreateChild(ToInstDa* parent, ToEntityDa* entity, const String& relation) {
  RefuseIfReadOnly();
  ToInstDa& owner = Own(parent, u"the parent");
  const uint32_t index = RelationIndex(owner, relation.view());
  ToEntityDa* target = owner.GetAttributeInfo(index)->GetReferencedEntity();
  // Without an entity the child gets the relation's own target type. A given entity must belong to
  // this store and be of that type or derived from it.
  if (entity == nullptr) {
    entity = target;
  } else if (OwnEntity(entity).IsKindOf(target) == 0) {
    Fail(Status::InvalidInstance, u"the relation " + std::u16string(relation.view()) +
                                      u" takes no instance of " +
                                      std::u16string(entity->GetName().view()));
  }
  ToInstDa* child = nullptr;
  // The checks above run before anything is made, so a refusal by them leaves nothing to undo.
  Check(structure_->CreateInstance(*entity, child), u"creating an instance");
  try {
    AddChild(parent, relation, child);
  } catch (...) {
    // Without this step a failed link would leave an instance in the store that the caller never
    // received. The first exception is passed on unchanged.
    ToInstDa* const made[] = {child};
    structure_->DeleteInstances(made);
    throw;
  }
  return child;
}

void Store::AddChild(ToInstDa* parent, const String& relation, ToInstDa* child) {
  RefuseIfReadOnly();
  ToInstDa& owner = Own(parent, u"the parent");
  ToInstDa& added = Own(child, u"the child");
  const uint32_t index = RelationIndex(owner, relation.view());
  const DataCache::IAttributeDa* attribute = owner.GetAttributeInfo(index);
  // Adding a child that is already there succeeds and changes nothing, so the list gets no
  // duplicate.
  if (IsTarget(owner, index, *attribute, added)) return;
  ToInstDa* target = &added;
  // Positions count from 1: with 3 children the new one goes to position 4. A scalar relation has
  // one place, so its value is written at position 1 whatever was there.
  const int32_t position = attribute->IsScalar() ? 1 : owner.CountValues(index) + 1;
  Check(owner.SetVal(index, position, 1, &target, DataCache::cValTypDa::Instance),
        u"adding a child");
}

void Store::AddChildAt(ToInstDa* parent, const String& relation, ToInstDa* child,
                       uint32_t position) {
  RefuseIfReadOnly();
  ToInstDa& owner = Own(parent, u"the parent");
  ToInstDa& added = Own(child, u"the child");
  const uint32_t index = RelationIndex(owner, relation.view());
  // With a single place there is no order to keep, so the position is ignored.
  if (owner.GetAttributeInfo(index)->IsScalar()) return AddChild(parent, relation, child);
  const std::vector<ToInstDa*> current = Targets(owner, index);
  std::vector<ToInstDa*> wanted = current;
  // Taking the child out first makes this a move when it is already in the list, and the position
  // then counts in the list without it. With children A, B, C, adding A at 2 gives B, C and then
  // B, C, A.
  std::erase(wanted, &added);
  // The position counts from 0, and one past the end is cut to the list's size, which appends the
  // child.
  wanted.insert(wanted.begin() + std::min<std::size_t>(position, wanted.size()), &added);
  Check(RewriteTargets(owner, index, current, wanted), u"adding a child");
}

void Store::RemoveChild(ToInstDa* parent, const String& relation, ToInstDa* child) {
  RefuseIfReadOnly();
  ToInstDa& owner = Own(parent, u"the parent");
  ToInstDa& removed = Own(child, u"the child");
  const uint32_t index = RelationIndex(owner, relation.view());
  const std::vector<ToInstDa*> current = Targets(owner, index);
  std::vector<ToInstDa*> wanted = current;
  // Unlike a repeated add, removing a child that is not there is an error.
  if (std::erase(wanted, &removed) == 0) {
    Fail(Status::InvalidInstance,
         u"the instance is not in the relation " + std::u16string(relation.view()));
  }
  // The child loses its place in the relation, but no instance is deleted here.
  Check(RewriteTargets(owner, index, current, wanted), u"removing a child");
}

}  // namespace vrk
