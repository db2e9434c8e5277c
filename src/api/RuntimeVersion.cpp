#include "api/RuntimeVersion.hpp"

#include <tuple>

#include "store/EnvironmentVersion.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::api {
namespace {

// A release: the fields that decide whether a library serves a client, the build left out.
constexpr auto ReleaseOf(uint32_t packed) noexcept {
  const PackedVersion v = PackedVersion::From(packed);
  return std::tuple(v.major, v.minor, v.update);
}

}  // namespace

void CheckRuntimeVersion(uint32_t clientVersion) {
  if (ReleaseOf(clientVersion) > ReleaseOf(kOrvVersion)) {
    ThrowError(u"orv runtime version older than requested version", Status::RuntimeTooOld);
  }
}

}  // namespace hv::orv::api
