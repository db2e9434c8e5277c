#pragma once

#include <cstdint>

#include "util/conv/ValueTypeDa.hpp"

namespace hv::orv {

/// The data cache's value type of a type code: enumerations and no type give 0, instances
/// `Instance`; stores and unknown codes are `Status::IllegalConversion`.
DataCache::cValTypDa ToConversionType(uint32_t type);

/// The type code of a data-cache value type; 0 stays 0, and a type without a code is
/// `Status::IllegalConversion`.
uint32_t AttributeTypeToContainerType(DataCache::cValTypDa type);

}  // namespace hv::orv
