#include "api/EnvironmentRegistry.hpp"

#include <map>
#include <new>

#include "api/LeakReport.hpp"
#include "orv/InterfacePtr.hpp"
#include "store/Environment.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::api {
namespace {

using Registry = std::map<uint32_t, tInterfacePtr<CEnvironment>>;

// Made on first use under the library lock; at unload its destruction releases what it still
// holds.
Registry& Environments() {
  static Registry environments;
  return environments;
}

}  // namespace

IEnvironment* GetOrCreateEnvironment(uint32_t environmentId, uint32_t clientVersion) {
  Registry& environments = Environments();
  auto found = environments.find(environmentId);
  if (found == environments.end()) {
    auto created = tInterfacePtr<CEnvironment>::Adopt(
        new (std::nothrow) CEnvironment(environmentId, clientVersion));
    if (!created) ThrowError(u"Creation of new environment failed", Status::OutOfMemory);
    found = environments.emplace(environmentId, std::move(created)).first;
  }
  return tInterfacePtr<IEnvironment>(found->second).Detach();
}

void ReleaseAllEnvironments() noexcept {
  Registry& environments = Environments();
  while (!environments.empty()) {
    auto first = environments.begin();
    DumpEnvironment(*first->second);
    // Taken out before the release, so that a destruction that reaches back finds it gone.
    tInterfacePtr<CEnvironment> environment = std::move(first->second);
    environments.erase(first);
  }
}

}  // namespace hv::orv::api
