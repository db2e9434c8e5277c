#pragma once

#include "tfx/CriticalSection.hpp"

// The library's start-up and shut-down. Calls pair up: the first start-up of a sequence starts
// the XML parser platform and the store manager, later ones only count, and the shut-down that
// matches the last of them releases the environments and stops both again.
namespace hv::orv::api {

enum class Embedding : bool { Standalone, Embedded };

/// Serialises start-up, shut-down and `orvGetEnvironment`; taken before any environment's lock.
tfx::CriticalSection& LibraryLock() noexcept;

/// Counts one start-up; the first starts the library. A failing start leaves the count as it was
/// and the library stopped; nothing is thrown.
void InitLibrary(Embedding embedding) noexcept;
/// Matches one start-up; without one it is ignored. Nothing is thrown.
void CleanupLibrary() noexcept;

}  // namespace hv::orv::api
