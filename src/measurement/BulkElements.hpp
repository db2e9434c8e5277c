#pragma once

#include <cstdint>
#include <functional>

#include "util/conv/ValueTypeDa.hpp"

// Moving values between a container's elements and the data cache, whose texts are
// `tfx::String` where a container holds `std::u16string`: texts cross through a row of the data
// cache's own; every other element type is the same word for word and goes straight through.
namespace hv::orv {

using DataCacheCall = std::function<DataCache::cErrCodeDa(void* elements)>;
using DataCacheWrite = std::function<DataCache::cErrCodeDa(const void* elements)>;

/// Runs `read` on a buffer of `count` elements of `type` and leaves them in `elements` (a
/// container's block of that many elements); the status is `read`'s.
DataCache::cErrCodeDa ReadElements(void* elements, DataCache::cValTypDa type, uint32_t count,
                                   const DataCacheCall& read);

/// Runs `write` on the `count` elements at `elements` in the data cache's form of `type`.
DataCache::cErrCodeDa WriteElements(const void* elements, DataCache::cValTypDa type, uint32_t count,
                                    const DataCacheWrite& write);

}  // namespace hv::orv
