#pragma once

#include <cstdint>
#include <string_view>

#include "orv/IMatrix.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

class CInstance;
class CStore;
class IEntity;

/// The matrix of a measurement whose channels each have a local column of their own and no
/// submatrix. It caches nothing: every lookup reads the measurement's channels afresh, so
/// channels that other objects create, rename or delete are seen at once.
///
/// Holds one reference to its store, its measurement and, while set, the channel entity. Every
/// operation but `GetMatrixType` and `SetProperty` runs under the store lock, which also guards
/// the channel entity.
class CMatrixVectors final : public tObject<IMatrix> {
 public:
  CMatrixVectors(CStore& store, CInstance& measurement);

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

 private:
  ~CMatrixVectors() override = default;

  /// The measurement quantity and its local column; on failure the quantity is deleted again.
  IInstance* CreateChannelInstances(std::u16string_view name, uint32_t type);

  tInterfacePtr<CStore> store_;
  tInterfacePtr<CInstance> measurement_;
  tInterfacePtr<IEntity> channelEntity_;
};

}  // namespace hv::orv
