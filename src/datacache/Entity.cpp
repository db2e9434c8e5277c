/*
 * Answers questions about an entity of the model by position, by name and along the chain of
 * supertypes, and passes the deletion of an instance on to the structure. Names are matched with
 * the structure's case rule.
 */
#include "datacache/Entity.hpp"

#include "datacache/Structure.hpp"

namespace DataCache {

bool ToEntityDa::CaseSensitive() const noexcept { return structure_->IsCaseSensitive(); }

const String& ToEntityDa::GetBaseName() const noexcept {
  // Static because the method returns a reference, which must outlive the call.
  static const String kNone;
  return base_ ? base_->name_ : kNone;
}

ToEntityDa* ToEntityDa::GetSubtype(uint32_t position) const noexcept {
  return position >= 1 && position <= subtypes_.size() ? subtypes_[position - 1] : nullptr;
}

IAttributeDa* ToEntityDa::GetAttributeAt(uint32_t position) const noexcept {
  return position < attributes_.size() ? attributes_[position].get() : nullptr;
}

uint32_t ToEntityDa::GetAttributeIndex(std::u16string_view name) const {
  return attributeNames_.Find(name, CaseSensitive());
}

uint32_t ToEntityDa::GetAttributeIndexByBaseName(std::u16string_view baseName) const {
  return attributeBaseNames_.Find(baseName, CaseSensitive());
}

int32_t ToEntityDa::IsReferenceValid(std::u16string_view relation, const ToEntityDa* target) const {
  // An unknown name gives index 0, and 0 - 1 wraps to 0xFFFFFFFF, which GetAttributeAt answers
  // with null.
  const IAttributeDa* attribute = GetAttributeAt(GetAttributeIndex(relation) - 1);
  return attribute != nullptr && attribute->IsReference() && target != nullptr &&
         target->IsKindOf(attribute->GetReferencedEntity());
}

int32_t ToEntityDa::IsKindOf(const ToEntityDa* other) const noexcept {
  if (other == nullptr) return 0;
  // The walk starts at the entity itself, so an entity is a kind of itself.
  for (const ToEntityDa* e = this; e != nullptr; e = e->supertype_) {
    if (e == other) return 1;
  }
  return 0;
}

cErrCodeDa ToEntityDa::DeleteInstance(ToInstDa* instance) {
  // Instances of derived entities are accepted too.
  if (instance == nullptr || !instance->GetMyEntity()->IsKindOf(this)) return Err::WrongEntity;
  if (instance->GetDastru() != structure_) return Err::OtherStructure;
  return structure_->DeleteInstances(std::span<ToInstDa* const>(&instance, 1));
}

}  // namespace DataCache
