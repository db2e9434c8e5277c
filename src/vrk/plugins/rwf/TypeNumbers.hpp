#pragma once

// The numbers by which a store file names value types: those of the library's public type codes.

#include <cstdint>
#include <optional>

#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// The data cache's type of a file's type number; none for a number the format does not have.
std::optional<cValTypDa> TypeOfNumber(uint32_t number) noexcept;

/// The file's number of a storable value type (not a reference); 0 for any other.
uint32_t NumberOfType(cValTypDa type) noexcept;

}  // namespace vrk::rwf
