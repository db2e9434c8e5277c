#pragma once

#include <cstdint>

namespace hv::orv {

class CInstance;
class CStore;
class IBulk;

/// The bulk of one channel (a measurement quantity) of a compressible-vector matrix. Its values
/// are read and written by a worker that follows the representation stored in the channel's
/// local column: stored values, values computed from a first value and an increment, or raw
/// values scaled by two parameters. The bulk adds what belongs to the channel as a whole: its
/// type, unit, flags, row count and the conversion to another representation.
///
/// Returns the bulk with one reference for the caller. `propertyBits` are the matrix's; bit 4
/// suppresses the announcement of writes to the store. Fails with the status of the step that
/// cannot be done: `Status::InstanceDeleted` for a deleted channel, `Status::InternalError` for a
/// channel without local column or submatrix, `Status::NotImplemented` for a representation without
/// a worker.
IBulk* CreateBulkCompressibleVector(CStore& store, CInstance& channel, uint32_t propertyBits);

}  // namespace hv::orv
