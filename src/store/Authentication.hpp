#pragma once

#include <cstdint>
#include <string_view>

#include "orv/IAuthentication.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// The credentials a client or the environment gives a store. A client's object carries a user
/// name and a password; the environment's own, made for the configuration stores, carries the
/// environment id and the client's version. The texts are handed only to the store manager
/// (`AuthenticationToXml`) and never appear in a message.
///
/// No lock: the count is atomic, and the object is filled by one thread before it is passed on.
class CAuthentication final : public tObject<IAuthentication> {
 public:
  enum class Kind : uint32_t { None = 0, UserAndPassword = 1, Environment = 2 };

  CAuthentication() = default;

  /// Kind user and password, from now on; both texts are replaced.
  void SetUsernameAndPassword(std::u16string_view userName, std::u16string_view password) override;
  /// Kind environment, for the configuration stores.
  void SetEnvironment(uint32_t environmentId, uint32_t clientVersion) noexcept;

  Kind GetKind() const noexcept { return kind_; }
  const tfx::String& GetUserName() const noexcept { return userName_; }
  const tfx::String& GetPassword() const noexcept { return password_; }
  uint32_t GetEnvironmentId() const noexcept { return environmentId_; }
  uint32_t GetClientVersion() const noexcept { return clientVersion_; }

 private:
  ~CAuthentication() override = default;

  Kind kind_ = Kind::None;
  tfx::String userName_;
  tfx::String password_;
  uint32_t environmentId_ = 0;
  uint32_t clientVersion_ = 0;
};

/// A new object of kind none; -800 "Out of memory" when there is no memory for it.
tInterfacePtr<CAuthentication> CreateAuthenticationObject();

}  // namespace hv::orv
