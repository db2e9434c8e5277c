#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <tuple>

#include "orv/Unknown.hpp"

namespace hv::orv {

/// The interface that a base listed in `tObject` answers for: an interface itself, or a class
/// that implements one and names it as `Interface` (as `CNode` does for `INode`).
template <class Base>
struct FaceOf {
  using Type = Base;
};
template <class Base>
requires requires { typename Base::Interface; }
struct FaceOf<Base> {
  using Type = typename Base::Interface;
};

/// Reference counting and `QueryInterface` for every object of the library, once.
///
///   class CToolbox final : public tObject<IToolbox> { ... };
///   class CContainer final : public tObject<IContainer, CNode> { ... };
///
/// The object derives from each listed base; `QueryInterface` answers the identifier of each
/// base's interface with that face, and `IUnknown` with the first. The count starts at 1, the
/// creator's reference, and is atomic, so references may be taken and dropped on any thread.
/// The `Release` that brings it to 0 calls `FinalRelease`, which destroys the object unless a
/// class needs more (the store leaves its environment's list first).
template <class... Bases>
class tObject : public Bases... {
  using First = typename FaceOf<std::tuple_element_t<0, std::tuple<Bases...>>>::Type;

 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override {
    if (out == nullptr) return QueryResult::NoInterface;
    *out = nullptr;
    if (iid == IUnknown::kIid) {
      *out = static_cast<First*>(this);
    } else {
      (void)((TryFace<Bases>(iid, out)) || ...);
      if (*out == nullptr) *out = FindOtherFace(iid);
    }
    if (*out == nullptr) return QueryResult::NoInterface;
    AddRef();
    return QueryResult::Ok;
  }

  uint32_t AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

  uint32_t Release() override {
    const uint32_t count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) FinalRelease();
    return count;
  }

  tObject(const tObject&) = delete;
  tObject& operator=(const tObject&) = delete;

 protected:
  tObject() = default;
  virtual ~tObject() = default;

  /// Runs once the count has reached 0.
  virtual void FinalRelease() { delete this; }
  /// A face that no listed base gives (an interface implemented by a member, say); null for none.
  /// The caller adds the reference.
  virtual void* FindOtherFace(const Guid& /*iid*/) { return nullptr; }

  /// The count now; for a class whose own `Release` must decide under a lock (the store).
  std::atomic<uint32_t>& Count() noexcept { return count_; }

 private:
  template <class Base>
  bool TryFace(const Guid& iid, void** out) {
    using Face = typename FaceOf<Base>::Type;
    if (!(iid == Face::kIid)) return false;
    *out = static_cast<Face*>(static_cast<Base*>(this));
    return true;
  }

  std::atomic<uint32_t> count_{1};
};

}  // namespace hv::orv
