/*
 * Answers questions about a measurement's channels and hands out bulks that read them.
 * Construction makes one loader for the measurement, and `GetBulk` later asks it which kind of
 * bulk fits. Lookups and bulk requests take the store lock, and some of them call each other while
 * holding it, so that lock must stay recursive. Requests to create, delete or rename a channel, or
 * to set a property, end in `Status::NotImplemented`.
 */
#include "measurement/SparseMatrix.hpp"

#include <mutex>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/BulkCompVect.hpp"
#include "measurement/MatrixChannels.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/SparseBulk.hpp"
#include "model/Instance.hpp"
#include "orv/IBulk.hpp"
#include "orv/Status.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv {

namespace {

constexpr uint16_t kSparseMatrixType = 1;
/// Bit 0 of a row flag clear marks the row invalid.
constexpr uint32_t kInvalidWhenBitClear = 0;

[[noreturn]] void RefuseCreating() {
  ThrowError(u"this matrix (default) does not support creating of channels",
             Status::NotImplemented);
}

}  // namespace

CMatrixSparseMatrix::CMatrixSparseMatrix(CStore& store, CInstance& measurement)
    : store_(&store), measurement_(&measurement) {
  const DataCache::ToConvertDa& converter =
      measurement.CheckInstanceAlive()->GetDastru()->GetConverter();
  // The loader gets the Float64 no-value and the flag rule here, so both stay fixed for the life
  // of the matrix. With 0 as the invalid bit, a row flag of 14 marks its row invalid and 15 leaves
  // it valid.
  loader_ = sparsematrix::CreateLoader(measurement, converter.noValueDouble, kInvalidWhenBitClear);
}

CMatrixSparseMatrix::~CMatrixSparseMatrix() = default;

IBulk* CMatrixSparseMatrix::GetBulk(IInstance* channel) {
  const std::scoped_lock lock(store_->GetLock());
  CInstance* quantity = CInstance::From(channel);
  if (quantity == nullptr) {
    ThrowError(u"instance for bulk is not a measurement", Status::InvalidChannel);
  }
  // A quantity of another measurement is refused here, because the loader was built for
  // `measurement_` alone.
  if (!IsQuantityOfMeasurement(quantity->CheckInstanceAlive(),
                               measurement_->CheckInstanceAlive())) {
    ThrowError(u"Not a valid measurement quantity", Status::InvalidChannel);
  }
  // An unsorted loader offers no common axis to read over, so the channel gets a plain vector
  // bulk. The other bulk is given this matrix, through which it reaches the loader.
  if (loader_->IsUnsorted()) return CreateBulkCompressibleVector(*store_, *quantity, 0);
  return CreateBulkSparseMatrix(*store_, *this, *quantity);
}

IBulk* CMatrixSparseMatrix::GetBulkByName(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  // `GetChannel` returns a counted reference. Adopting it releases the channel on every way out,
  // including a throw from `GetBulk`.
  const auto channel = tInterfacePtr<IInstance>::Adopt(GetChannel(channelName));
  return GetBulk(channel.Get());
}

uint16_t CMatrixSparseMatrix::GetMatrixType() { return kSparseMatrixType; }

bool CMatrixSparseMatrix::DoesChannelExist(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  return FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), channelName) != nullptr;
}

IInstance* CMatrixSparseMatrix::GetChannel(std::u16string_view channelName) {
  const std::scoped_lock lock(store_->GetLock());
  return GetChannelByName(*store_, *measurement_, channelName);
}

IInstance* CMatrixSparseMatrix::CreateChannel(std::u16string_view /*channelName*/,
                                              uint32_t /*type*/) {
  RefuseCreating();
}

void CMatrixSparseMatrix::DeleteChannel(IInstance* /*channel*/) {
  ThrowError(u"this matrix (default) does not support deleteing of channels",
             Status::NotImplemented);
}

void CMatrixSparseMatrix::SetProperty(uint32_t /*property*/, uint32_t /*value*/) {
  ThrowError(u"", Status::NotImplemented);
}

IInstance* CMatrixSparseMatrix::GetOrCreateChannel(std::u16string_view channelName,
                                                   uint32_t /*type*/) {
  const std::scoped_lock lock(store_->GetLock());
  // An existing channel is returned whatever type was asked for, as the type is not compared. A
  // missing one ends in the same refusal as `CreateChannel`.
  if (DataCache::ToInstDa* quantity =
          FindMeasurementQuantityByName(*measurement_->CheckInstanceAlive(), channelName)) {
    return store_->WrapInstDa(quantity);
  }
  RefuseCreating();
}

void CMatrixSparseMatrix::RenameChannel(IInstance* /*channel*/, std::u16string_view /*newName*/) {
  ThrowError(u"this matrix (default) does not support renaming of channels",
             Status::NotImplemented);
}

void CMatrixSparseMatrix::SetEntityOfToBeCreatedChannels(IEntity* /*entity*/) {
  ThrowError(u"this matrix (default) does not support the creation of channels",
             Status::NotImplemented);
}

}  // namespace hv::orv
