#pragma once

#include <cstdint>

#include "tfx/Vector.hpp"
#include "util/conv/ValueTypeDa.hpp"

namespace hv::datacache {

/// Whether a column of `count` values of `type` could be allocated now. False for a negative
/// count, for a type that no column stores (0, Other, unknown codes), when the values need more
/// bytes than the host has available (physical memory and free swap), or when a block of that
/// size cannot be had; the block tried is given back at once. Nothing is kept.
bool ChannelAllocCheck(DataCache::cValTypDa type, int32_t count) noexcept;

/// Fills `regions` with two numbers about this host's memory, in MiB, each at most 0xFFFFFFFF:
/// [0] the total physical memory, [1] what is available now without swapping. False, and
/// `regions` empty, when the system does not tell.
bool GetHeapRegions(hv::tfx::Vector<uint32_t>& regions);

}  // namespace hv::datacache
