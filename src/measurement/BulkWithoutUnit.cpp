/*
 * Sends both unit operations to one throwing helper, whose `[[noreturn]]` lets `GetUnitString` end
 * without a return value.
 */
#include "measurement/BulkWithoutUnit.hpp"

#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

[[noreturn]] void RefuseUnits() {
  ThrowError(u"units for attributes not supported", Status::NotImplemented);
}

}  // namespace

std::u16string CBulkWithoutUnit::GetUnitString() { RefuseUnits(); }

void CBulkWithoutUnit::SetUnitString(std::u16string_view /*unit*/) { RefuseUnits(); }

}  // namespace hv::orv
