// The operations of an instance that come with its matrices.
#include "model/Instance.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IMatrix* CInstance::GetMatrix() { NotBuiltYet(); }
IMatrix* CInstance::GetTypedMatrix(uint16_t /*matrixType*/) { NotBuiltYet(); }

}  // namespace hv::orv
