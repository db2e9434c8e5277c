#include "vrk/ObserverRegistry.hpp"

#include <utility>

namespace vrk {

ObserverRegistry::~ObserverRegistry() { Register(nullptr); }

void ObserverRegistry::Register(iInstanceChangeObserver* observer) {
  iInstanceChangeObserver* before = std::exchange(observer_, observer);
  if (before != nullptr) before->Release();
}

void ObserverRegistry::Notify(ToInstDa& instance, DataCache::InstanceEvent event) noexcept {
  if (observer_ != nullptr) observer_->OnInstanceChanged(&instance, static_cast<uint32_t>(event));
}

}  // namespace vrk
