/*
 * Serves a channel whose representation is fixed: the getter and the type query answer without
 * side effects, and both setters throw before changing anything.
 */
#include "measurement/BulkConfig.hpp"

#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {
constexpr uint32_t kExplicit = 0;
}  // namespace

IContainer* CBulkConfig::GetSequenceRepresentation(uint32_t& representation) {
  representation = kExplicit;
  return nullptr;
}

void CBulkConfig::SetSequenceRepresentation(IContainer* /*parameters*/,
                                            uint32_t /*representation*/) {
  ThrowError(u"CBulkConfig::SetSequenceRepresentation not implemented", Status::NotImplemented);
}

void CBulkConfig::SetNumberOfRows(uint64_t /*numberOfRows*/) {
  ThrowError(u"CBulkConfig::SetSequenceRepresentation not implemented", Status::NotImplemented);
}

// The queried interface lives until the end of the full expression, so its reference is dropped
// only after the call has returned.
uint32_t CBulkConfig::GetRawDataType() { return Query<IBulk>(this)->GetType(); }

}  // namespace hv::orv
