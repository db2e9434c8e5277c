#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "util/conv/ValueTypeDa.hpp"

// What the store manager makes for a client's value type code (`hv::orv::ValueType`).
namespace vrk {

/// The entity whose "values" keep a value sequence of that type; empty for a code that has none.
/// Each integer width keeps its values whole: both 64-bit types go to "longlong_sequence".
std::u16string_view ValueSequenceEntity(uint32_t valueType);

/// The exact data-cache type of an instance attribute of that code; none for a code that an
/// instance attribute cannot have.
std::optional<DataCache::cValTypDa> InstanceAttributeType(uint32_t valueType);

}  // namespace vrk
