/*
 * Maps a value type code to an entity name, which `CStore::GetEntityOfInstance` looks up
 * unconverted in the store's data cache.
 */
#include "store/ModelTypeTables.hpp"

#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

std::u16string_view InstAttrEntityName(uint32_t valueType) {
  // Unsigned and wider types share the entity of the signed type that holds them.
  switch (static_cast<ValueType>(valueType)) {
    case ValueType::Int8:
    case ValueType::UInt8:
      return u"byte_attribute";
    case ValueType::Int16:
    case ValueType::UInt16:
      return u"short_attribute";
    case ValueType::Int32:
    case ValueType::UInt32:
      return u"long_attribute";
    // 64-bit integers go to the double entity, so an Int64 and a Float64 attribute both give
    // "double_attribute".
    case ValueType::Int64:
    case ValueType::UInt64:
    case ValueType::Float64:
      return u"double_attribute";
    case ValueType::Float32:
      return u"float_attribute";
    case ValueType::String:
      return u"string_attribute";
    case ValueType::Time:
      return u"time_attribute";
    // Codes outside the enumeration land here too; the throw is why no return follows the switch.
    default:
      ThrowError(u"cannot create instance attribute for this type",
                 Status::InstanceAttributeTypeNotSupported);
  }
}

}  // namespace hv::orv
