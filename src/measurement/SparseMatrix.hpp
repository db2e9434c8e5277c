#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "measurement/SparseLoader.hpp"
#include "orv/IMatrix.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

class CInstance;
class CStore;
class IEntity;

/// The matrix of a measurement whose channels lie in several submatrices. When the submatrices
/// share an independent channel, its loader merges them on one axis of independent values and
/// each channel reads as one column over it, with no value where the channel has none;
/// otherwise each channel is its own local column. The matrix finds channels and hands out
/// read-only bulks; it creates, renames and deletes none.
///
/// Holds one reference to its store and its measurement, and owns the loader it made at
/// construction; a sparse-matrix bulk holds a reference to the matrix, so the loader lives as
/// long as the bulks that read through it. The channel operations run under the store lock; the
/// refusals and `GetMatrixType` take none.
class CMatrixSparseMatrix final : public tObject<IMatrix> {
 public:
  /// Makes the loader of the measurement, under the store lock that the caller holds:
  /// `Status::NotAMeasurement` for an instance that is not a measurement, and the loader's
  /// failures pass out.
  CMatrixSparseMatrix(CStore& store, CInstance& measurement);

  IBulk* GetBulk(IInstance* channel) override;
  IBulk* GetBulkByName(std::u16string_view channelName) override;
  uint16_t GetMatrixType() override;
  bool DoesChannelExist(std::u16string_view channelName) override;
  IInstance* GetChannel(std::u16string_view channelName) override;
  IInstance* CreateChannel(std::u16string_view channelName, uint32_t type) override;
  void DeleteChannel(IInstance* channel) override;
  void SetProperty(uint32_t property, uint32_t value) override;
  IInstance* GetOrCreateChannel(std::u16string_view channelName, uint32_t type) override;
  void RenameChannel(IInstance* channel, std::u16string_view newName) override;
  void SetEntityOfToBeCreatedChannels(IEntity* entity) override;

  /// The measurement's loader, for the bulks that hold this matrix.
  sparsematrix::ILoader& GetLoader() const noexcept { return *loader_; }

 private:
  ~CMatrixSparseMatrix() override;

  tInterfacePtr<CStore> store_;
  tInterfacePtr<CInstance> measurement_;
  std::unique_ptr<sparsematrix::ILoader> loader_;  // never null; goes before the instances
};

}  // namespace hv::orv
