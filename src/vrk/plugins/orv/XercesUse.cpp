#include "vrk/plugins/orv/XercesUse.hpp"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <mutex>
#include <string>

#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

// The platform's count of users is not atomic: every start and stop of ours goes through this
// lock. The library's own start and stop happen at its initialisation, before any store exists.
// The lock is never destroyed, as formats may let go of the platform during the process's exit.
std::mutex& PlatformLock() {
  static std::mutex* const lock = new std::mutex;
  return *lock;
}

}  // namespace

XercesUse::XercesUse(OnFailure onFailure) {
  const std::lock_guard lock(PlatformLock());
  try {
    xercesc::XMLPlatformUtils::Initialize();
    started_ = true;
  } catch (const xercesc::XMLException& e) {
    if (onFailure == OnFailure::Throw) {
      throw DocumentError{0, u"the XML parser cannot start: " + std::u16string(e.getMessage())};
    }
  }
}

XercesUse::~XercesUse() {
  if (!started_) return;
  const std::lock_guard lock(PlatformLock());
  xercesc::XMLPlatformUtils::Terminate();
}

}  // namespace vrk::orvdoc
