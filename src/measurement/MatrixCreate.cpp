// The one place where matrices are made: the matrix type picks the class.
#include <new>

#include "measurement/Matrix.hpp"
#include "measurement/MatrixCompressibleVectors.hpp"
#include "measurement/MatrixVectors.hpp"
#include "measurement/SparseMatrix.hpp"
#include "orv/Status.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

// The numbers are the ones callers pass to `CreateMatrix`, so changing one changes which class
// they get.
enum MatrixType : uint16_t { kNoChannels = 0, kSparse = 1, kCompressibleVectors = 2, kVectors = 3 };

// Plain `new` would report a shortage as `std::bad_alloc`; the form used here returns null, which
// is turned into the library's own error.
template <class Matrix>
IMatrix* Make(CStore& store, CInstance& measurement) {
  auto* made = new (std::nothrow) Matrix(store, measurement);
  if (made == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return made;
}

}  // namespace

IMatrix* CreateMatrix(CStore& store, CInstance& measurement, uint16_t type) {
  switch (type) {
    case kNoChannels:
    case kCompressibleVectors:
      return Make<CMatrixCompressibleVectors>(store, measurement);
    case kSparse:
      return Make<CMatrixSparseMatrix>(store, measurement);
    case kVectors:
      return Make<CMatrixVectors>(store, measurement);
    // Numbers from 4 upwards end here. The throw also means that no path leaves the switch without
    // a matrix.
    default:
      ThrowError(u"cannot create matrix of this matrix type", Status::InvalidMatrixType);
  }
}

}  // namespace hv::orv
