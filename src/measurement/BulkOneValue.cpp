/*
 * Serves a bulk of one value by passing a permitted range on to `GetValues` and refusing property
 * and initialisation calls with an exception.
 */
#include "measurement/BulkOneValue.hpp"

#include <mutex>

#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

IContainer* CBulkOneValue::GetValuesSubset(uint64_t start, uint64_t count) {
  const std::scoped_lock lock(Lock());
  // The start must be 0 even for an empty request: (1, 0) throws just as (0, 2) does.
  if (start != 0 || count > 1) ThrowError(u"Bulk: No data available", Status::BulkReadFailed);
  return GetValues();
}

void CBulkOneValue::SetProperty(uint32_t /*property*/, uint32_t /*value*/) {
  ThrowError(u"SetProperty not implemented for instance attributes", Status::NotImplemented);
}

void CBulkOneValue::InitializeEx(uint64_t /*newBulkLength*/, uint64_t /*beginInitializingHere*/,
                                 IContainer* /*initialValue*/) {
  ThrowError(u"instance attribute does not support bulk initialization", Status::NotImplemented);
}

}  // namespace hv::orv
