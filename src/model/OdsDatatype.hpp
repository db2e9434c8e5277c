#pragma once

#include <cstdint>
#include <string_view>

// The ASAM ODS data type names of the value types, which a channel's "datatype" holds.
namespace hv::orv {

/// "DT_SHORT", "DT_DOUBLE", ...; `Status::IllegalConversion` for a type without a name.
std::u16string_view OdsDatatypeFromValueType(uint32_t type);

/// The value type code of a name, ignoring case; `ValueType::None` for any other text (and for
/// the byte-string and blob types, which no value type holds).
uint32_t ValueTypeFromOdsDatatype(std::u16string_view name);

}  // namespace hv::orv
