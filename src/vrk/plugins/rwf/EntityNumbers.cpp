/*
 * Pairs each entity of a structure with the entity of the same name in the document's structure
 * and records the latter's index. Every mismatch throws, so a returned table has an entry for
 * every entity.
 */
#include "vrk/plugins/rwf/EntityNumbers.hpp"

#include <string>
#include <unordered_map>

#include "vrk/plugins/rwf/Damaged.hpp"

namespace vrk::rwf {

EntityNumbers EntityNumbers::Matching(const ToStructureDa& structure,
                                      const ToStructureDa& fromDocument) {
  if (structure.CountEntities() != fromDocument.CountEntities()) {
    ThrowDamaged(u"the model document does not give the store's model");
  }
  std::unordered_map<std::u16string, uint32_t> numberOf;
  // Entities are counted from 1, attributes further down from 0.
  for (uint32_t n = 1; n <= fromDocument.CountEntities(); ++n) {
    numberOf.emplace(std::u16string(fromDocument.GetEntity(n)->GetName().view()), n);
  }
  EntityNumbers numbers;
  numbers.numbers_.resize(structure.CountEntities());
  for (uint32_t i = 1; i <= structure.CountEntities(); ++i) {
    const ToEntityDa& entity = *structure.GetEntity(i);
    auto found = numberOf.find(std::u16string(entity.GetName().view()));
    if (found == numberOf.end())
      ThrowDamaged(u"the model document does not give the store's model");
    const ToEntityDa& twin = *fromDocument.GetEntity(found->second);
    // Records and lists name attributes by index: both sides must index them alike.
    bool alike = twin.CountAttributes() == entity.CountAttributes();
    for (uint32_t a = 0; alike && a < entity.CountAttributes(); ++a) {
      alike = twin.GetAttributeAt(a)->GetAppName() == entity.GetAttributeAt(a)->GetAppName();
    }
    if (!alike) ThrowDamaged(u"the model document does not give the store's model");
    // NumberOf looks this up by index - 1: if the document defines the structure's entity 3 first,
    // numbers_[2] is 1.
    numbers.numbers_[i - 1] = found->second;
  }
  return numbers;
}

}  // namespace vrk::rwf
