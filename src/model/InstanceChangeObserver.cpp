/*
 * Carries a state reported for a data-cache instance to the wrapper recorded there, whose
 * CheckInstanceAlive tests it on the next use.
 */
#include "model/InstanceChangeObserver.hpp"

#include <new>

#include "datacache/Instance.hpp"
#include "model/Instance.hpp"

namespace hv::orv {

tInterfacePtr<CInstanceChangeObserver> CInstanceChangeObserver::Create() noexcept {
  return tInterfacePtr<CInstanceChangeObserver>::Adopt(new (std::nothrow)
                                                           CInstanceChangeObserver());
}

int32_t CInstanceChangeObserver::QueryInterface(const DataCache::Guid& /*id*/,
                                                void** out) noexcept {
  // A refused query still clears the caller's pointer, so no stale value is taken for an
  // interface.
  if (out != nullptr) *out = nullptr;
  return kNoInterface;
}

uint32_t CInstanceChangeObserver::AddRef() noexcept { return count_.Increment(); }

uint32_t CInstanceChangeObserver::Release() noexcept {
  // The count is kept in a local because the member is gone after the delete.
  const uint32_t count = count_.Decrement();
  if (count == 0) delete this;
  return count;
}

void CInstanceChangeObserver::OnInstanceChanged(ToInstDa* instance, uint32_t state) noexcept {
  if (instance == nullptr) return;
  // Without a wrapper there is nobody to tell: one made later starts alive.
  if (CInstance* wrapper = CInstance::RecordedIn(*instance)) wrapper->SetState(state);
}

}  // namespace hv::orv
