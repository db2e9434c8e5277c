// The operations of an instance that come with its matrices.
#include <mutex>

#include "measurement/Matrix.hpp"
#include "model/Instance.hpp"
#include "orv/IMatrix.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

/// The store manager's answer for a measurement that holds no channels yet: any matrix fits.
constexpr uint16_t kNoChannels = 0;

}  // namespace

IMatrix* CInstance::GetMatrix() {
  const std::scoped_lock lock(store_->GetLock());
  const uint16_t type = PluginStore().GetMatrixType(CheckInstanceAlive());
  return CreateMatrix(*store_, *this, type);
}

IMatrix* CInstance::GetTypedMatrix(uint16_t matrixType) {
  const std::scoped_lock lock(store_->GetLock());
  if (matrixType == kNoChannels) {
    ThrowError(u"cannot create empty matrix", Status::InvalidMatrixType);
  }
  const uint16_t reported = PluginStore().GetMatrixType(CheckInstanceAlive());
  if (reported != kNoChannels && reported != matrixType) {
    ThrowError(u"cannot create matrix of different type than the currently exisiting",
               Status::InvalidMatrixType);
  }
  return CreateMatrix(*store_, *this, matrixType);
}

}  // namespace hv::orv
