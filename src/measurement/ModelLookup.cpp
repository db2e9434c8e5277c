/*
 * Resolves names to entities and attributes of the data cache's model, with the structure's name
 * map as translator. Attribute lookups try the name as given and consult the map only after a
 * miss, whereas entity lookups by name go through the map first. The Find functions report a miss
 * as 0 or null, and the Get functions turn that into an error. The check for new attribute names
 * rests on the same attribute lookup, so a name that already leads to an attribute is refused.
 */
#include "measurement/ModelLookup.hpp"

#include <array>
#include <cwctype>

#include "datacache/Attribute.hpp"
#include "datacache/Entity.hpp"
#include "datacache/NameMap.hpp"
#include "datacache/Structure.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

// Characters that node paths, filters and keys give a meaning to, blanks and control characters.
constexpr std::u16string_view kRefusedInNewNames =
    u".:,;'\\@<>#[]%(){}|*?=!\"^$&+-/ \n\t\v\b\r\f\a\u3000";

const DataCache::ToNameMapDa& NameMapOf(const DataCache::ToEntityDa& entity) {
  return *entity.GetDastru()->GetNameMap();
}

}  // namespace

tfx::String ConvertAttributeName(const DataCache::ToEntityDa& entity, std::u16string_view name) {
  return NameMapOf(entity).ConvertAttributeName(&entity, name, 0);
}

tfx::String ConvertEntityName(DataCache::ToStructureDa& structure, std::u16string_view name) {
  return structure.GetNameMap()->ConvertEntityNameEx(name, 0);
}

uint32_t FindAttributeIndex(const DataCache::ToEntityDa& entity, std::u16string_view name) {
  // The name as given wins: if it is itself an attribute's name, the map cannot redirect it to
  // another attribute.
  const uint32_t index = entity.GetAttributeIndex(name);
  if (index != 0) return index;
  const tfx::String converted = NameMapOf(entity).ConvertAttributeNameEx(&entity, name, 0);
  return converted.empty() ? 0 : entity.GetAttributeIndex(converted);
}

const DataCache::IAttributeDa* FindAttributeDa(const DataCache::ToEntityDa& entity,
                                               std::u16string_view name) {
  if (name.empty()) return nullptr;
  // An error code thrown by the data cache becomes null here, so callers cannot tell a failed
  // lookup from an unknown name. Other exception types pass through.
  try {
    const uint32_t index = FindAttributeIndex(entity, name);
    // The index counts from 1 but the descriptor list from 0: index 3 is read at position 2. The
    // test for 0 must come first, or the unsigned subtraction would wrap.
    return index == 0 ? nullptr : entity.GetAttributeAt(index - 1);
  } catch (DataCache::cErrCodeDa) {
    return nullptr;
  }
}

const DataCache::IAttributeDa& GetAttributeDa(const DataCache::ToEntityDa& entity,
                                              std::u16string_view name) {
  const DataCache::IAttributeDa* attribute = FindAttributeDa(entity, name);
  if (attribute == nullptr)
    ThrowError(u"cannot get attribute type", Status::UnknownEntityAttribute);
  return *attribute;
}

DataCache::ToEntityDa* FindEntityDa(DataCache::ToStructureDa& structure, std::u16string_view name) {
  const tfx::String converted = ConvertEntityName(structure, name);
  return converted.empty() ? nullptr : structure.GetEntity(converted.view());
}

DataCache::ToEntityDa& GetEntityDa(DataCache::ToStructureDa& structure, std::u16string_view name) {
  DataCache::ToEntityDa* entity = FindEntityDa(structure, name);
  if (entity == nullptr) ThrowError(u"entity not found", Status::EntityNotFound);
  return *entity;
}

DataCache::ToEntityDa* FindValueSequenceEntity(const DataCache::ToStructureDa& structure,
                                               uint32_t type) {
  std::u16string_view name;
  // Signed and unsigned codes of one width share an entity, so the entity alone does not tell them
  // apart.
  switch (static_cast<ValueType>(type)) {
    case ValueType::Int8:
    case ValueType::UInt8:
      name = u"byte_sequence";
      break;
    case ValueType::Int16:
    case ValueType::UInt16:
      name = u"short_sequence";
      break;
    case ValueType::Int32:
    case ValueType::UInt32:
      name = u"long_sequence";
      break;
    case ValueType::Int64:
    case ValueType::UInt64: {
      // 64-bit values in a 32-bit sequence would lose their high bits: their own entity, where
      // the model has one, as the store manager keeps them.
      if (DataCache::ToEntityDa* wide = structure.GetEntity(u"longlong_sequence")) return wide;
      name = u"long_sequence";
      break;
    }
    case ValueType::Float32:
      name = u"float_sequence";
      break;
    case ValueType::Float64:
      name = u"double_sequence";
      break;
    case ValueType::String:
      name = u"string_sequence";
      break;
    case ValueType::Time:
      name = u"time_sequence";
      break;
    default:
      return nullptr;
  }
  // The name goes to the structure directly, without the name map that `FindEntityDa` uses.
  return structure.GetEntity(name);
}

void CollectEntityAndSubtypes(DataCache::ToEntityDa* entity,
                              std::vector<DataCache::ToEntityDa*>& entities) {
  // The entity is appended before its subtypes: with subtypes A and B, and A1 below A, the order
  // is entity, A, A1, B. Nothing filters duplicates, so an entity reached through two parents
  // appears twice.
  entities.push_back(entity);
  const uint32_t count = entity->CountSubtypes();
  for (uint32_t i = 1; i <= count; ++i) {
    if (DataCache::ToEntityDa* subtype = entity->GetSubtype(i)) {
      CollectEntityAndSubtypes(subtype, entities);
    }
  }
}

bool IsValidNewAttributeName(const DataCache::ToEntityDa& entity, std::u16string_view name) {
  // The test for an empty name must come first, because `front()` needs a character.
  if (name.empty() || std::iswdigit(static_cast<wint_t>(name.front())) != 0) return false;
  if (name.find_first_of(kRefusedInNewNames) != std::u16string_view::npos) return false;
  return FindAttributeIndex(entity, name) == 0;
}

}  // namespace hv::orv
