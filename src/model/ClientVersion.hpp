#pragma once

#include <cstdint>
#include <string_view>

#include "store/EnvironmentVersion.hpp"

// The client versions that switch the behaviour of instances and entities. The build number
// never takes part.
namespace hv::orv {

/// The model attribute that carries an instance's instance attributes, which several of the
/// switches below hide from newer clients. Compared ignoring case.
inline constexpr std::u16string_view kInstanceAttributes = u"instance_attributes";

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

// Switches of an instance's values and bulks by environment and client.

/// Environment 100 still answers the path "instance_attributes.name" with the instance
/// attributes' names for clients up to 1.1.1.
constexpr bool AnswersInstAttrNamesPath(uint32_t environmentId, uint32_t clientVersion) noexcept {
  return environmentId == 100 && IsVersionAtMost(clientVersion, MakeVersion(1, 1, 1));
}

/// Clients from 1.3 on get no instance list of "instance_attributes", except in environments
/// 102 to 104.
constexpr bool RefusesInstAttrList(uint32_t environmentId, uint32_t clientVersion) noexcept {
  return IsClient13OrNewer(clientVersion) && (environmentId < 102 || environmentId > 104);
}

/// Clients from 1.3 on get no bulk of "instance_attributes", except in environment 102.
constexpr bool RefusesInstAttrBulk(uint32_t environmentId, uint32_t clientVersion) noexcept {
  return IsClient13OrNewer(clientVersion) && environmentId != 102;
}

/// The environment whose earliest clients delete an instance without the store manager's
/// notification.
inline constexpr uint32_t kSilentDeletionEnvironment = 112;

/// Whether an instance deletion also takes what the instance owns and the references to it: not
/// for the earliest clients (0.0.0 and 0.0.1).
constexpr bool DeletesOwnedAndReferences(uint32_t clientVersion) noexcept {
  return !IsEarliestClient(clientVersion);
}

/// Whether an instance deletion asks the store manager to tell its observers: not for the
/// earliest clients in the silent-deletion environment.
constexpr bool NotifiesDeletion(uint32_t environmentId, uint32_t clientVersion) noexcept {
  return !IsEarliestClient(clientVersion) || environmentId != kSilentDeletionEnvironment;
}

}  // namespace hv::orv

// Switch of instance-attribute pseudo-instances by environment.
namespace hv::orv {

/// Environment 104 treats instance attributes as instances of their own: their pseudo-instances
/// deliver "name" and "values" as containers, and the store gives them entities.
constexpr bool TreatsInstAttrsAsInstances(uint32_t environmentId) noexcept {
  return environmentId == 104;
}

}  // namespace hv::orv
