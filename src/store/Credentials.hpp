#pragma once

#include "tfx/StringBase.hpp"

namespace hv::orv {

class IAuthentication;

/// The credentials text that the store manager reads: for a user and password the elements
/// `user` and `pwd` (each only when not empty, the texts as set); for the environment's own
/// object `env`, `major`, `minor` and `update`. Null, an object of kind none and one of another
/// implementation give the empty text. The text is handed to the store manager only.
tfx::String AuthenticationToXml(IAuthentication* authentication);

}  // namespace hv::orv
