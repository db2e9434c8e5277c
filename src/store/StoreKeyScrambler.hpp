#pragma once

#include "tfx/StringBase.hpp"

// Instance keys as the library hands them out when the environment scrambles them: a tag, then
// four lowercase hexadecimal digits per UTF-16 unit of the plain key, each unit mixed with a
// rolling value. The form hides the store manager's key syntax; it is no protection.
namespace hv::orv {

/// The scrambled form of a plain key.
tfx::String EncodeInstKey(const tfx::String& key);
/// The plain key of a scrambled one; a text without the tag (ignoring case) comes back as it is.
/// Never fails: a malformed group decodes to what its digits give.
tfx::String DecodeInstKey(const tfx::String& text);

}  // namespace hv::orv
