#pragma once

#include <cstdint>

#include "orv/IBulk.hpp"

namespace hv::orv {

/// The generic `IBulkConfig` of a channel bulk: an explicit channel that cannot change its
/// representation. It has no fields and reaches the object's `IBulk` through `QueryInterface`
/// on its own face; a class joins it with `tChannelBulk` and replaces what it offers.
class CBulkConfig : public IBulkConfig {
 public:
  /// Explicit (0), no parameters (null).
  IContainer* GetSequenceRepresentation(uint32_t& representation) override;
  /// Both refuse with `Status::NotImplemented`.
  void SetSequenceRepresentation(IContainer* parameters, uint32_t representation) override;
  void SetNumberOfRows(uint64_t numberOfRows) override;
  /// The object's `GetType`.
  uint32_t GetRawDataType() override;

 protected:
  CBulkConfig() = default;
  ~CBulkConfig() = default;
  CBulkConfig(const CBulkConfig&) = delete;
  CBulkConfig& operator=(const CBulkConfig&) = delete;
};

}  // namespace hv::orv
