#pragma once

#include <cstdint>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IBulk;
class IEntity;
class IInstance;

/// The channel group of one measurement: finds, creates, renames and deletes its channels by name
/// (names compare ignoring case) and hands out the bulk that reads and writes a channel's values.
/// A channel is the store's instance of a measurement quantity; while a reference to it is held,
/// the same channel comes back as the same object.
class IMatrix : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x0EB9F0DC, 0xAC2A, 0x4EF0, {0x88, 0x10, 0x4F, 0x6C, 0x21, 0x80, 0xCA, 0xB4}};

  virtual IBulk* GetBulk(IInstance* channel) = 0;
  virtual IBulk* GetBulkByName(std::u16string_view channelName) = 0;
  virtual uint16_t GetMatrixType() = 0;
  virtual bool DoesChannelExist(std::u16string_view channelName) = 0;
  virtual IInstance* GetChannel(std::u16string_view channelName) = 0;
  /// `type` is the value type code of the channel's values.
  virtual IInstance* CreateChannel(std::u16string_view channelName, uint32_t type) = 0;
  virtual void DeleteChannel(IInstance* channel) = 0;
  virtual void SetProperty(uint32_t property, uint32_t value) = 0;
  virtual IInstance* GetOrCreateChannel(std::u16string_view channelName, uint32_t type) = 0;
  virtual void RenameChannel(IInstance* channel, std::u16string_view newName) = 0;
  /// The entity that channels created from now on get; null for the default.
  virtual void SetEntityOfToBeCreatedChannels(IEntity* entity) = 0;

 protected:
  ~IMatrix() = default;
};

}  // namespace hv::orv
