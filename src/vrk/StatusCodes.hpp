#pragma once

#include "datacache/CErrCodeDa.hpp"
#include "orv/Status.hpp"

namespace vrk {

/// The code a client gets for a data-cache status that ends an operation of the store manager.
hv::orv::Status ClientStatus(DataCache::cErrCodeDa status) noexcept;

}  // namespace vrk
