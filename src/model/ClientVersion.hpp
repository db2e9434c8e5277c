#pragma once

#include <cstdint>

#include "store/EnvironmentVersion.hpp"

// The client versions that switch the behaviour of instances and entities. The build number
// never takes part.
namespace hv::orv {

/// Clients from 1.3 on no longer see "instance_attributes" as an attribute of the model.
constexpr bool IsClient13OrNewer(uint32_t clientVersion) noexcept {
  const PackedVersion v = PackedVersion::From(clientVersion);
  return v.major >= 2 || (v.major == 1 && v.minor >= 3);
}

/// Whether version `a` is `b` or older.
constexpr bool IsVersionAtMost(uint32_t a, uint32_t b) noexcept {
  const PackedVersion x = PackedVersion::From(a);
  const PackedVersion y = PackedVersion::From(b);
  if (x.major != y.major) return x.major < y.major;
  if (x.minor != y.minor) return x.minor < y.minor;
  return x.update <= y.update;
}

/// A packed version word of major, minor and update.
constexpr uint32_t MakeVersion(uint32_t major, uint32_t minor, uint32_t update) noexcept {
  return (major << 22) | (minor << 18) | (update << 14);
}

}  // namespace hv::orv
