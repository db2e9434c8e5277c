#pragma once

#include <cstdint>

// The process's environments, one per environment id, each held with one reference of the
// registry's own. Every function here is called with `LibraryLock()` held.
namespace hv::orv {
class IEnvironment;
}

namespace hv::orv::api {

/// The environment of that id with a new reference for the caller; made on first use with the
/// client version of that call (later calls' versions are not kept). -800 when it cannot be made.
IEnvironment* GetOrCreateEnvironment(uint32_t environmentId, uint32_t clientVersion);

/// Gives back the registry's references, in ascending id order, and empties it. A client that
/// still holds an environment keeps it alive; a later request for its id makes a new one.
void ReleaseAllEnvironments() noexcept;

}  // namespace hv::orv::api
