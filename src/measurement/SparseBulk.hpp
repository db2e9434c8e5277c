#pragma once

namespace hv::orv {

class CInstance;
class CMatrixSparseMatrix;
class CStore;
class IBulk;

/// The read-only bulk of one channel of a sparse matrix whose loader merges the submatrices:
/// the channel's column over the merged axis, Float64 (Time for a time channel) or String. It
/// keeps no values: every read has the loader write the whole column and keeps the rows asked
/// for, with flag 15 where the channel has a value and 0 where it has none. Returns the bulk with
/// one reference for the caller; the loader's failures pass out, and a deleted channel gives
/// `Status::InstanceDeleted`.
IBulk* CreateBulkSparseMatrix(CStore& store, CMatrixSparseMatrix& matrix, CInstance& quantity);

}  // namespace hv::orv
