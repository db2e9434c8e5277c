#include "vrk/ObserverRegistry.hpp"

namespace vrk {

void ObserverRegistry::Register(iInstanceChangeObserver* observer) {
  // The new observer is in place before the one registered before goes.
  observer_ = hv::orv::tInterfacePtr<iInstanceChangeObserver>::Adopt(observer);
}

void ObserverRegistry::Notify(ToInstDa& instance, DataCache::InstanceEvent event) noexcept {
  if (observer_) observer_->OnInstanceChanged(&instance, static_cast<uint32_t>(event));
}

}  // namespace vrk
