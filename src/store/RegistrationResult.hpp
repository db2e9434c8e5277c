#pragma once

#include <cstdint>

namespace hv::orv {

/// How an attempt to register a file ended.
enum class RegistrationResult : uint32_t {
  Registered = 0,  // the registration tool registered it
  Deferred = 1,    // recorded, for the installation to register later
  Failed = 2,      // neither
};

}  // namespace hv::orv
