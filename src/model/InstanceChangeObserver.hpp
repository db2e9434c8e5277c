#pragma once

#include <cstdint>

#include "orv/InterfacePtr.hpp"
#include "tfx/AtomicCounter.hpp"
#include "vrk/InstanceChangeObserver.hpp"

namespace hv::orv {

/// The store's observer of its data-cache instances. It keeps no list: it finds the one wrapper
/// of an instance in the instance's user parameter and hands it the reported state, which marks
/// the wrapper gone for any state but 0. Holds nothing of the store.
///
/// The store makes one and registers it with its store object's observer registry, which takes
/// the reference over; the store's destructor registers null. Notifications come under the store
/// lock from the store operation that caused them; the observer takes no lock of its own.
class CInstanceChangeObserver final : public vrk::iInstanceChangeObserver {
 public:
  /// A new observer with one reference, or null when memory is short.
  static tInterfacePtr<CInstanceChangeObserver> Create() noexcept;

  CInstanceChangeObserver(const CInstanceChangeObserver&) = delete;
  CInstanceChangeObserver& operator=(const CInstanceChangeObserver&) = delete;

  /// Answers no identifier: the observer is reached only through the registry.
  int32_t QueryInterface(const DataCache::Guid& id, void** out) noexcept override;
  uint32_t AddRef() noexcept override;
  uint32_t Release() noexcept override;
  void OnInstanceChanged(ToInstDa* instance, uint32_t state) noexcept override;

 private:
  CInstanceChangeObserver() = default;
  ~CInstanceChangeObserver() = default;

  tfx::AtomicCounter count_{1};
};

}  // namespace hv::orv
