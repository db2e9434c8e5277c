/*
 * Resolves names through the model's and the entity's indices, trying the application name first
 * and the base name only when that fails; an unknown name gives an empty string.
 */
#include "datacache/NameMap.hpp"

#include "datacache/Structure.hpp"

namespace DataCache {

String ToNameMapDa::ConvertEntityNameEx(std::u16string_view name, uint32_t /*direction*/) const {
  const Model& model = structure_.GetModel();
  const bool caseSensitive = structure_.IsCaseSensitive();
  const ToEntityDa* entity = model.FindEntity(name, caseSensitive);
  if (entity == nullptr) entity = model.FindEntityByBaseName(name, caseSensitive);
  return entity ? entity->GetName() : String();
}

String ToNameMapDa::ConvertAttributeNameEx(const ToEntityDa* entity, std::u16string_view name,
                                           uint32_t /*direction*/) const {
  if (entity == nullptr) return String();
  uint32_t index = entity->GetAttributeIndex(name);
  if (index == 0) index = entity->GetAttributeIndexByBaseName(name);
  // Indices are 1-based with 0 for not found, which wraps to 4294967295 here, hence the null test.
  const IAttributeDa* attribute = entity->GetAttributeAt(index - 1);
  return attribute ? attribute->GetAppName() : String();
}

}  // namespace DataCache
