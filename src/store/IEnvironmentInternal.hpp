#pragma once

#include <cstdint>
#include <string_view>

#include "orv/Unknown.hpp"

namespace vrk {
class iVrk;
}

namespace hv::orv {

class IContainer;
class IStore;

/// What stores, instances and the persistent-key reader need of their environment. The finders
/// look only at the stores connected (never at imports) and take the environment's lock.
class IEnvironmentInternal : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x3E06F4F7, 0x83DF, 0x4BEE, {0xA5, 0xA4, 0x53, 0xFB, 0x70, 0xF4, 0xC8, 0xEB}};

  /// The open store numbered `storeId`, with a reference for the caller; null when none is.
  virtual IStore* FindOpenStore(uint32_t storeId) = 0;
  /// The store manager's object of the open store numbered `storeId`, owned by that store (no
  /// reference for the caller); null when none is.
  virtual vrk::iVrk* FindOpenPluginStore(uint32_t storeId) = 0;
  /// `IEnvironment::EvalPersistentKey`, re-using open stores whatever the option says.
  virtual IContainer* EvalPersistentKeyWithOpenCheck(std::u16string_view persistentKey) = 0;

 protected:
  ~IEnvironmentInternal() = default;
};

}  // namespace hv::orv
