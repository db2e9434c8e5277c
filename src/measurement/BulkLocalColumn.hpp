#pragma once

namespace hv::orv {

class CInstance;
class CStore;
class IBulk;

/// The bulk over the stored values of a local column, with one reference for the caller. The
/// values lie in the local column's value sequence, which the bulk finds (or, on its first
/// write, has the store create) when it first needs it; the flags lie in the local column's own
/// "flags". Flags pass through whole and range reads and writes only for clients of version
/// 0.0.0; the scalar flag operations always reach them.
///
/// The bulk holds references to the store and to the local column, never a bare data-cache
/// pointer across calls. Fails with `Status::InstanceDeleted` for a deleted local column,
/// `Status::OutOfMemory` when it cannot be made. Called with the store lock held.
IBulk* CreateBulkLocalColumn(CStore& store, CInstance& localColumn);

/// As `CreateBulkLocalColumn`, but the flags pass through whole and range reads and writes
/// whenever the local column's entity has "flags", whatever the client's version. A vector
/// matrix hands out this one.
IBulk* CreateExplicitBulkLocalColumn(CStore& store, CInstance& localColumn);

}  // namespace hv::orv
