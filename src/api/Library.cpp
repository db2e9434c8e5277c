#include "api/Library.hpp"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <mutex>
#include <string>

#include "api/EnvironmentRegistry.hpp"
#include "api/LeakReport.hpp"
#include "orv/orv.h"
#include "store/Installation.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"

namespace hv::orv::api {
namespace {

// Guarded by LibraryLock().
uint32_t gStartUps = 0;

// Tells at unload of the start-ups that no shut-down matched. It reads the count without the
// lock, which may be gone by then: at unload no other call of the library may run.
struct UnloadCheck {
  UnloadCheck() = default;
  UnloadCheck(const UnloadCheck&) = delete;
  UnloadCheck& operator=(const UnloadCheck&) = delete;
  ~UnloadCheck() {
    if (gStartUps != 0) ReportUnbalancedStartUp(gStartUps);
  }
};
const UnloadCheck gUnloadCheck;

void Start(Embedding embedding) {
  xercesc::XMLPlatformUtils::Initialize("en_US");
  try {
    vrkInit(embedding == Embedding::Embedded ? 1 : 0);
    vrk::RegisterDataFolder([] { return std::u16string(GetOrvDir().view()); });
  } catch (...) {
    xercesc::XMLPlatformUtils::Terminate();
    throw;
  }
}

// Every step runs, whichever fails before it.
void Stop() noexcept {
  ReleaseAllEnvironments();
  try {
    vrkCleanup();
  } catch (...) {  // NOLINT(bugprone-empty-catch): shut-down goes on regardless
  }
  try {
    xercesc::XMLPlatformUtils::Terminate();
  } catch (...) {  // NOLINT(bugprone-empty-catch)
  }
}

}  // namespace

tfx::CriticalSection& LibraryLock() noexcept {
  // Made on first use. Whoever touches the registry holds it first, so it is made before the
  // registry and outlives it at exit.
  static tfx::CriticalSection lock;
  return lock;
}

void InitLibrary(Embedding embedding) noexcept {
  try {
    const std::scoped_lock lock(LibraryLock());
    if (gStartUps == 0) Start(embedding);
    ++gStartUps;
  } catch (...) {  // NOLINT(bugprone-empty-catch): no status word; the library stays stopped
  }
}

void CleanupLibrary() noexcept {
  try {
    const std::scoped_lock lock(LibraryLock());
    if (gStartUps == 0) return;
    if (--gStartUps == 0) Stop();
  } catch (...) {  // NOLINT(bugprone-empty-catch): locking failed; nothing was changed
  }
}

}  // namespace hv::orv::api

using hv::orv::api::CleanupLibrary;
using hv::orv::api::Embedding;
using hv::orv::api::InitLibrary;

void orvInit() { InitLibrary(Embedding::Standalone); }
void Init() { InitLibrary(Embedding::Standalone); }
void orvInitEmbedded() { InitLibrary(Embedding::Embedded); }
void orvCleanup() { CleanupLibrary(); }
void Cleanup() { CleanupLibrary(); }
