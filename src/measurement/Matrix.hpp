#pragma once

#include <cstdint>

namespace hv::orv {

class CInstance;
class CStore;
class IMatrix;

/// The matrix of the measurement for a matrix type: 0 and 2 the compressible-vector matrix
/// (which reports 2), 1 the sparse matrix, 3 the vector matrix; any other type fails with
/// `Status::InvalidMatrixType`. Does not test that the instance is a measurement: the matrices
/// do where they need to. Returns one reference for the caller; under the store lock.
IMatrix* CreateMatrix(CStore& store, CInstance& measurement, uint16_t type);

}  // namespace hv::orv
