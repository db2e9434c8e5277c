#pragma once

#include <string_view>

#include "orv/Status.hpp"

namespace vrk {

/// Throws `hv::orv::ExceptionUserMsg` with `code`, whose user text names the file (when there is
/// one) and the cause: "<file>: <cause>"; the message is the same text.
[[noreturn]] void ThrowStoreError(hv::orv::Status code, std::u16string_view file,
                                  std::u16string_view cause);

}  // namespace vrk
