/*
 * Turns a failed status into an exception, keeping exhausted memory apart from damage to the file.
 */
#include "vrk/plugins/rwf/Damaged.hpp"

#include <new>

#include "datacache/CErrCodeDa.hpp"

namespace vrk::rwf {

void ExpectOk(cErrCodeDa status, std::u16string_view cause) {
  if (status == DataCache::Err::Ok) return;
  if (status == DataCache::Err::OutOfMemory) throw std::bad_alloc();
  ThrowDamaged(cause);
}

}  // namespace vrk::rwf
