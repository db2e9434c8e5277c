#pragma once

#include <cstdint>

// Packed versions: major in bits 22-27, minor 18-21, update 14-17, build 0-13; bits 28-31 belong
// to no field.
namespace hv::orv::api {

/// Throws -1000 when a client built for `clientVersion` needs a newer library than this one;
/// only major, minor and update count.
void CheckRuntimeVersion(uint32_t clientVersion);

}  // namespace hv::orv::api
