/*
 * Translates data-cache statuses into the codes a client sees, by a linear search through a fixed
 * table. Several causes may share one client code, so the translation cannot be reversed.
 */
#include "vrk/StatusCodes.hpp"

#include <utility>

namespace vrk {
namespace {

using DataCache::cErrCodeDa;
using hv::orv::Status;
namespace Err = DataCache::Err;

// The first matching row wins, so a second row for the same status would have no effect.
constexpr std::pair<cErrCodeDa, Status> kStatuses[] = {
    {Err::ReadOnly, Status::StoreReadOnly},
    {Err::AttributeReadOnly, Status::NoWriteAccess},
    {Err::OtherStructure, Status::InvalidInstance},
    {Err::WrongEntity, Status::InvalidInstance},
    {Err::RelationConflict, Status::InvalidInstance},
    {Err::InstanceDeleted, Status::InstanceDeleted},
    {Err::NoSuchAttribute, Status::AttributeNotFound},
    {Err::NoSuchUndoStep, Status::UndoStepFailed},
    {Err::InstanceAttributeExists, Status::InvalidArgument},
    {Err::NoInstanceAttributes, Status::InvalidArgument},
    {Err::InstanceAttributeNotFound, Status::InstanceAttributeNotFound},
    {Err::PluginTimeout, Status::Timeout},
    {Err::PluginPermissionDenied, Status::PermissionDenied},
    {Err::OutOfMemory, Status::OutOfMemory},
    {Err::NoIdLeft, Status::OperationFailed},
};

}  // namespace

Status ClientStatus(cErrCodeDa status) noexcept {
  for (const auto& [from, to] : kStatuses) {
    if (from == status) return to;
  }
  // Ok has no row and would end here too, so callers test for success first, as Store::Check does.
  return Status::DataAccessFailed;
}

}  // namespace vrk
