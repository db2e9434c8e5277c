#pragma once

#include <string>
#include <string_view>

#include "vrk/plugins/rwf/DataCacheNames.hpp"

namespace vrk::rwf {

/// A blob or a record that is not what a store file holds. Thrown inside this folder with its
/// cause; the caller reports it with the file's name.
struct Damaged {
  std::u16string cause;
};

[[noreturn]] inline void ThrowDamaged(std::u16string_view cause) {
  throw Damaged{std::u16string(cause)};
}

/// Throws for a status of the data cache that giving it the file's values met: `bad_alloc` when
/// memory ran out, else `Damaged` with the cause.
void ExpectOk(cErrCodeDa status, std::u16string_view cause);

}  // namespace vrk::rwf
