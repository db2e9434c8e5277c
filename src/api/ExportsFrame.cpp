#include <mutex>

#include "api/EnvironmentRegistry.hpp"
#include "api/Guard.hpp"
#include "api/Library.hpp"
#include "api/RuntimeVersion.hpp"
#include "orv/IEnvironment.hpp"
#include "orv/orv.h"

using namespace hv::orv;       // NOLINT(google-build-using-namespace): the exports' own names
using namespace hv::orv::api;  // NOLINT(google-build-using-namespace)

uint32_t orvAddRef(void* handle) {
  IUnknown* object = Face(handle);
  return object == nullptr ? 0 : object->AddRef();
}

uint32_t orvRelease(void* handle) {
  IUnknown* object = Face(handle);
  return object == nullptr ? 0 : object->Release();
}

orvString orvGetUserMessage(int32_t* status) {
  // Runs whatever the word holds, and writes it only when no handle can be made.
  int32_t own = 0;
  std::u16string message;
  try {
    message = CopyThreadUserMessage();
  } catch (...) {
    Fail(status, Status::OutOfMemory);
    return nullptr;
  }
  orvString handle = WrapString(std::move(message), &own);
  if (handle == nullptr) Fail(status, Status::OutOfMemory);
  return handle;
}

orvEnvironment orvGetEnvironment(uint32_t environmentId, orvString clientText,
                                 uint32_t clientVersion, int32_t* status) {
  return CallFree(status, [&] {
    Text(clientText);  // refused when null, its content unused
    const std::scoped_lock lock(LibraryLock());
    CheckRuntimeVersion(clientVersion);
    return GetOrCreateEnvironment(environmentId, clientVersion);
  });
}
