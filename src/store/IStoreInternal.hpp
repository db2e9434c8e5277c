#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace DataCache {
class ToInstDa;
}
namespace vrk {
class iVrk;
}

namespace hv::orv {

class IInstance;

/// What instances, bulks, the environment and store-type plug-ins need of a store. A face of the
/// store object, reached by `QueryInterface` from any of its faces; no exported function uses it.
///
/// `GetPluginProperty` and `FindInstanceByKey` take the store lock; `WrapInstDa`, which touches
/// the store's wrapper cache as `FindInstanceByKey` does, must be called with it held; the others
/// take no lock.
class IStoreInternal : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x8447FB49, 0x21F0, 0x4E75, {0x99, 0x2E, 0x34, 0xC9, 0x55, 0x9B, 0x72, 0x16}};

  /// The store manager's text for that key (empty when it has none).
  virtual std::u16string GetPluginProperty(intptr_t key) = 0;
  /// The store manager's store object, no reference added: valid while the store lives.
  virtual vrk::iVrk* GetPluginStore() = 0;
  /// The number the environment gave the store; unique within the environment.
  virtual uint32_t GetStoreId() = 0;
  /// The environment id in the top 8 bits, the store id below (bits pushed out are lost).
  virtual uint32_t GetGlobalStoreId() = 0;
  /// The one wrapper of a data-cache instance of this store, with a reference for the caller.
  virtual IInstance* WrapInstDa(DataCache::ToInstDa* instance) = 0;
  virtual bool IsPluginFlagClear() = 0;
  virtual IInstance* FindInstanceByKey(std::u16string_view key) = 0;
  virtual intptr_t CallPluginStore(intptr_t first, intptr_t second) = 0;
  /// The data-cache instance of a library instance wrapper; null for any other object.
  virtual DataCache::ToInstDa* GetInstDa(IInstance* instance) = 0;

 protected:
  ~IStoreInternal() = default;
};

}  // namespace hv::orv
