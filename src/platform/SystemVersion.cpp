/*
 * Answers the constant version 10.0 and asks the host for nothing.
 */
#include "platform/SystemVersion.hpp"

namespace hv::platform {

SystemVersion CurrentSystemVersion() noexcept { return {10, 0}; }

}  // namespace hv::platform
