#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tfx/StringBase.hpp"

namespace DataCache {
class IAttributeDa;
class ToEntityDa;
class ToStructureDa;
}  // namespace DataCache

// Finding entities and attributes by a name that the model may know only through its name map
// (a base name, say). Names go to the data cache as they stand. The model never changes once a
// store is open, so these need no lock of their own.
namespace hv::orv {

/// The internal name of an attribute of the entity, through its structure's name map.
tfx::String ConvertAttributeName(const DataCache::ToEntityDa& entity, std::u16string_view name);
/// The internal name of an entity; empty when the name map knows none.
tfx::String ConvertEntityName(DataCache::ToStructureDa& structure, std::u16string_view name);

/// The 1-based index of the attribute, by its own name or else its converted name; 0 for none.
uint32_t FindAttributeIndex(const DataCache::ToEntityDa& entity, std::u16string_view name);
/// The attribute's descriptor, found as `FindAttributeIndex` finds it; null for the empty name,
/// an unknown one, or when the data cache fails.
const DataCache::IAttributeDa* FindAttributeDa(const DataCache::ToEntityDa& entity,
                                               std::u16string_view name);
/// As `FindAttributeDa`; `Status::UnknownEntityAttribute` in place of null.
const DataCache::IAttributeDa& GetAttributeDa(const DataCache::ToEntityDa& entity,
                                              std::u16string_view name);

/// The entity of the converted name; null when there is none.
DataCache::ToEntityDa* FindEntityDa(DataCache::ToStructureDa& structure, std::u16string_view name);
/// As `FindEntityDa`; `Status::EntityNotFound` in place of null.
DataCache::ToEntityDa& GetEntityDa(DataCache::ToStructureDa& structure, std::u16string_view name);

/// The entity that holds value sequences of a value type code ("double_sequence", ...; the
/// 64-bit integers "longlong_sequence", or "long_sequence" in a model without it); null for other
/// codes or when the model lacks it.
DataCache::ToEntityDa* FindValueSequenceEntity(const DataCache::ToStructureDa& structure,
                                               uint32_t type);

/// Appends the entity, then each of its subtypes with their own subtypes, depth first.
void CollectEntityAndSubtypes(DataCache::ToEntityDa* entity,
                              std::vector<DataCache::ToEntityDa*>& entities);

/// Whether the name can be a new instance attribute of the entity's instances: not empty, no
/// leading digit, none of the characters that node paths and filters give a meaning to (nor
/// blanks and control characters), and no attribute of the entity by itself or converted.
bool IsValidNewAttributeName(const DataCache::ToEntityDa& entity, std::u16string_view name);

}  // namespace hv::orv
