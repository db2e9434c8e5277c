/*
 * Fills and creates the credentials object; each setter stores its values and then switches the
 * kind, by which `AuthenticationToXml` picks the fields that count.
 */
#include "store/Authentication.hpp"

#include <new>

#include "tfx/ThrowError.hpp"

namespace hv::orv {

void CAuthentication::SetUsernameAndPassword(std::u16string_view userName,
                                             std::u16string_view password) {
  // Both copies are made before any member changes, so an exception here leaves the old
  // credentials whole.
  tfx::String newUser(userName);
  tfx::String newPassword(password);
  userName_.swap(newUser);
  password_.swap(newPassword);
  kind_ = Kind::UserAndPassword;
}

void CAuthentication::SetEnvironment(uint32_t environmentId, uint32_t clientVersion) noexcept {
  environmentId_ = environmentId;
  clientVersion_ = clientVersion;
  kind_ = Kind::Environment;
}

tInterfacePtr<CAuthentication> CreateAuthenticationObject() {
  auto* authentication = new (std::nothrow) CAuthentication();
  if (authentication == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<CAuthentication>::Adopt(authentication);
}

}  // namespace hv::orv
