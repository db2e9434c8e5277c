#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "orv/IMatrix.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

class CInstance;
class CStore;
class IEntity;

/// The matrix of a measurement whose channels each have a submatrix of their own; their bulks
/// follow the sequence representation of the channel's local column.
///
/// The channel names are read from the store once, on first use, into a map keyed by their case
/// folding (two names are equal ignoring case exactly when their foldings are), so that finding
/// and creating a channel cost a map's logarithm of plain comparisons however many channels the
/// measurement has. After that only this matrix's own channel operations change the map:
/// what other objects do to the channels in the store later is not seen. Two names that differ
/// only in case are one key; the channel met first keeps it.
///
/// Holds one reference to its store, its measurement, every mapped channel and, while set, the
/// channel entity. Every operation but `GetMatrixType` runs under the store lock, which guards
/// the map, its flag and the property bits.
class CMatrixCompressibleVectors final : public tObject<IMatrix> {
 public:
  /// Handed to the bulks made afterwards.
  static constexpr uint32_t kBulkProperty2 = 0x2;
  static constexpr uint32_t kBulkProperty4 = 0x4;
  /// The matrix's own: creating and renaming do not test whether the name is free.
  static constexpr uint32_t kAllowDuplicateNames = 0x8;

  CMatrixCompressibleVectors(CStore& store, CInstance& measurement);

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
  using ChannelNameMap = std::map<std::u16string, tInterfacePtr<IInstance>, std::less<>>;

  ~CMatrixCompressibleVectors() override = default;

  /// Fills the map from the store the first time it is called, and never again: a build that
  /// ends early leaves the channels it missed unknown to this matrix.
  void BuildChannelNameMap();
  /// The measurement quantity, its submatrix and local column; on failure the quantity and the
  /// submatrix are deleted again.
  IInstance* CreateChannelInstances(std::u16string_view name, uint32_t type);
  /// Drops the map entry that holds this very channel, if any.
  void ForgetChannel(const IInstance* channel);
  bool AllowsDuplicateNames() const noexcept { return (properties_ & kAllowDuplicateNames) != 0; }

  tInterfacePtr<CStore> store_;
  tInterfacePtr<CInstance> measurement_;
  uint32_t properties_ = 0;
  bool mapBuilt_ = false;
  ChannelNameMap channels_;
  tInterfacePtr<IEntity> channelEntity_;
};

}  // namespace hv::orv
