#pragma once

#include <cstdint>

#include "vrk/InstanceChangeObserver.hpp"

// The services a store object gives through `iVrk::GetService`. They belong to the store object:
// callers take no reference and use them while they hold the store.
namespace vrk {

class iService {
 protected:
  ~iService() = default;
};

/// Numbered properties of a store. Called under the store's lock.
class iPropertyService : public iService {
 public:
  static constexpr uint32_t kKind = 2;
  /// Non-zero when the store is read-only or a commit could not write its file.
  static constexpr uint32_t kReadOnlyOrUnwritable = 2;

  /// 0 for an id that was never set.
  virtual uint32_t Get(uint32_t id) = 0;
  /// Keeps the value of any id but the store's own (`kReadOnlyOrUnwritable`), which stays as it is.
  virtual void Set(uint32_t id, uint32_t value) = 0;

 protected:
  ~iPropertyService() = default;
};

/// The one observer of a store's instances. Called under the store's lock.
class iObserverRegistry : public iService {
 public:
  static constexpr uint32_t kKind = 3;

  /// Takes over the caller's reference to `observer` and releases the one registered before;
  /// null ends the notifications.
  virtual void Register(iInstanceChangeObserver* observer) = 0;

 protected:
  ~iObserverRegistry() = default;
};

}  // namespace vrk
