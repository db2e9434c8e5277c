#pragma once

#include <cstdint>

#include "orv/InterfacePtr.hpp"

namespace hv::orv {

class IEnvironment;

/// The id of the environment in which the library opens stores for its own use (store
/// information files), apart from every client's.
inline constexpr uint32_t kLibraryEnvironmentId = 114;

/// The library's own environment, of the library's own version, with a reference for the
/// caller; made on first use and kept for the life of the process. Takes no lock of any
/// environment or store, so a caller may hold none or any.
tInterfacePtr<IEnvironment> GetLibraryEnvironment();

}  // namespace hv::orv
