#pragma once

#include <cstdint>

#include "tfx/AtomicCounter.hpp"

namespace vrk {

/// The reference count of the store manager's shared objects: `Interface` declares `AddRef` and
/// `Release`; the object starts with one reference, the creator's, and goes with the last one.
template <class Interface>
class Shared : public Interface {
 public:
  uint32_t AddRef() noexcept override { return count_.Increment(); }
  uint32_t Release() noexcept override {
    const uint32_t left = count_.Decrement();
    if (left == 0) delete this;
    return left;
  }

 protected:
  Shared() = default;
  virtual ~Shared() = default;

 private:
  hv::tfx::AtomicCounter count_{1};
};

}  // namespace vrk
