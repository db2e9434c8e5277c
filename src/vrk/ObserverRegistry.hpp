#pragma once

#include "datacache/Structure.hpp"
#include "orv/InterfacePtr.hpp"
#include "vrk/StoreServices.hpp"

namespace vrk {

/// A store's observer registry: owns the registered observer and hands it the structure's
/// events. Used under the store's lock.
class ObserverRegistry final : public iObserverRegistry {
 public:
  ObserverRegistry() = default;
  ObserverRegistry(const ObserverRegistry&) = delete;
  ObserverRegistry& operator=(const ObserverRegistry&) = delete;

  void Register(iInstanceChangeObserver* observer) override;
  /// Forwards a structure's event; nobody hears it while nothing is registered.
  void Notify(ToInstDa& instance, DataCache::InstanceEvent event) noexcept;

 private:
  hv::orv::tInterfacePtr<iInstanceChangeObserver> observer_;
};

}  // namespace vrk
