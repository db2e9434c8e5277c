#pragma once

#include <utility>

namespace hv::orv {

/// Holds one reference to an interface (any type with AddRef and Release) and releases it when it
/// goes. Copying adds a reference; moving, `Adopt` and `Attach` take one over without adding.
///
///   tInterfacePtr<IStore> store = tInterfacePtr<IStore>::Adopt(CreateStore());  // count stays 1
///   tInterfacePtr<IStore> shared(rawStore);                                      // AddRef
template <class I>
class tInterfacePtr {
 public:
  /// A holder moved bitwise to another place is the same holder (see `hv::tfx::Vector`).
  using Relocatable = void;

  tInterfacePtr() noexcept = default;
  /// Shares `p`: adds a reference when it is not null.
  explicit tInterfacePtr(I* p) noexcept : p_(p) { AddRef(); }
  tInterfacePtr(const tInterfacePtr& other) noexcept : p_(other.p_) { AddRef(); }
  tInterfacePtr(tInterfacePtr&& other) noexcept : p_(other.Detach()) {}
  template <class J>
  tInterfacePtr(const tInterfacePtr<J>& other) noexcept : p_(other.Get()) {  // NOLINT: as I* = J*
    AddRef();
  }
  template <class J>
  tInterfacePtr(tInterfacePtr<J>&& other) noexcept : p_(other.Detach()) {}  // NOLINT: as I* = J*
  ~tInterfacePtr() { Release(); }

  tInterfacePtr& operator=(tInterfacePtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }

  /// A holder of `p` that takes over the caller's reference.
  static tInterfacePtr Adopt(I* p) noexcept {
    tInterfacePtr holder;
    holder.p_ = p;
    return holder;
  }

  /// Releases the pointer held and holds `p` without adding a reference.
  void Attach(I* p) noexcept {
    Release();
    p_ = p;
  }
  /// The pointer, with the reference that this holder had; the holder is left null.
  I* Detach() noexcept { return std::exchange(p_, nullptr); }
  /// Releases the pointer held and holds null.
  void Reset() noexcept { Attach(nullptr); }

  /// The pointer held, no reference added.
  I* Get() const noexcept { return p_; }
  I* operator->() const noexcept { return p_; }
  I& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  /// For an out parameter (as QueryInterface fills one): releases the pointer held and gives the
  /// place for a new one, which the holder then owns.
  I** Receive() noexcept {
    Reset();
    return &p_;
  }

  friend bool operator==(const tInterfacePtr& a, const tInterfacePtr& b) noexcept {
    return a.p_ == b.p_;
  }
  friend bool operator==(const tInterfacePtr& a, const I* b) noexcept { return a.p_ == b; }

 private:
  void AddRef() const noexcept {
    if (p_ != nullptr) p_->AddRef();
  }
  void Release() noexcept {
    if (p_ != nullptr) std::exchange(p_, nullptr)->Release();
  }

  I* p_ = nullptr;
};

}  // namespace hv::orv
