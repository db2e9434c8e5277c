#pragma once

#include <source_location>
#include <string_view>

#include "orv/Exception.hpp"

namespace hv::orv {

/// Throws `Exception` with `code` and the message "(line): text", the line being the caller's.
/// Only the code is part of any interface; the line serves diagnosis.
[[noreturn]] void ThrowError(std::u16string_view text, Status code,
                             std::source_location where = std::source_location::current());

}  // namespace hv::orv
