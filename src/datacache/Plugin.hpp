#pragma once

#include <cstdint>

#include "datacache/Guid.hpp"

namespace DataCache {

/// An object shared by reference count and asked for its further interfaces by identity. The
/// object goes with its last reference; counting is safe from any thread.
class ISharedDa {
 public:
  virtual uint32_t AddRef() noexcept = 0;
  virtual uint32_t Release() noexcept = 0;
  /// `*out` := the interface of that identity with one reference for the caller, or null when
  /// the object has none; true when not null.
  virtual bool QueryInterface(const Guid& id, void** out) noexcept = 0;

 protected:
  ~ISharedDa() = default;
};

// The interfaces that store-type plug-ins are asked for.
inline constexpr Guid kFilePluginInterface{
    0x96F63459, 0xF9F7, 0x48AF, {0xB6, 0x64, 0x11, 0xA6, 0xE8, 0x84, 0xF4, 0x27}};
inline constexpr Guid kVersionComparePluginInterface{
    0x47D663E7, 0x7FEF, 0x47E2, {0x85, 0xA3, 0xA7, 0xC4, 0x32, 0x51, 0xED, 0xFB}};
inline constexpr Guid kServerStoreInterface{
    0x4EAFE7C2, 0x12C0, 0x4BF5, {0xBB, 0x7F, 0xD9, 0x52, 0x4F, 0x55, 0x3C, 0x16}};

/// A store-type plug-in attached to a structure (`ToStructureDa::AttachPlugin`). Interfaces it
/// gave out stay valid while their holders keep them, also after the structure let it go.
class IPluginDa : public ISharedDa {
 public:
  /// The structure lets go of the plug-in (detached, replaced, or deleted); from now on the
  /// plug-in must not touch the structure. Called under the store's lock.
  virtual void OnDetach() noexcept {}

 protected:
  ~IPluginDa() = default;
};

/// An instance as the data cache hands it to a plug-in. Every one is a `ToInstDa`
/// (`AsInstance`).
class IPluginInstanceDa {
 protected:
  IPluginInstanceDa() = default;
  ~IPluginInstanceDa() = default;
};

}  // namespace DataCache
