#pragma once

#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

/// Credentials for the stores that need them. A client gets an empty one from its environment,
/// sets them, and passes the object to the connect and import operations, which hand them only
/// to the store manager.
class IAuthentication : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xDBDDC8A3, 0x39AC, 0x43CB, {0xBE, 0x13, 0x10, 0xB5, 0xD1, 0xF3, 0xB9, 0x4C}};

  /// Replaces both texts; an empty one is left out of the credentials.
  virtual void SetUsernameAndPassword(std::u16string_view userName,
                                      std::u16string_view password) = 0;

 protected:
  ~IAuthentication() = default;
};

}  // namespace hv::orv
