#pragma once

#include <cstdint>

#include "datacache/Guid.hpp"
#include "datacache/Instance.hpp"

namespace vrk {

/// What a store tells its observer about an instance (the data cache's events, same numbers).
enum class InstanceState : uint32_t {
  Alive = 0,    ///< a rollback brought the deleted instance back
  Removed = 1,  ///< deleted, or its creation rolled back; the data-cache object stays valid
};

/// The library's observer of a store's instances. The store's observer registry owns the
/// registered one (one reference) and calls it on the thread of the store operation that caused
/// the change, under the store's lock, once that operation is complete. The store manager holds
/// no lock of its own during the call.
class iInstanceChangeObserver {
 public:
  /// The result of a `QueryInterface` that finds nothing.
  static constexpr int32_t kNoInterface = static_cast<int32_t>(0x80004002);

  /// 0 and `*out` with a reference, or `kNoInterface` and null. The store manager never asks.
  virtual int32_t QueryInterface(const DataCache::Guid& id, void** out) noexcept = 0;
  virtual uint32_t AddRef() noexcept = 0;
  virtual uint32_t Release() noexcept = 0;
  /// `state` is an `InstanceState`; must not throw.
  virtual void OnInstanceChanged(ToInstDa* instance, uint32_t state) noexcept = 0;

 protected:
  ~iInstanceChangeObserver() = default;
};

}  // namespace vrk
