#pragma once

#include <cstdint>
#include <string_view>

namespace hv::orv {

/// The name of the data-cache entity that describes instance attributes of a value type code;
/// `Status::InstanceAttributeTypeNotSupported` for a type no instance attribute can have.
std::u16string_view InstAttrEntityName(uint32_t valueType);

}  // namespace hv::orv
