#pragma once

#include <string_view>

#include "tfx/StringBase.hpp"
#include "tfx/Vector.hpp"

namespace hv::tfx::osdep {

/// Lists the entries of a directory whose names match a wildcard pattern.
class DirectoryIterator {
 public:
  /// The full paths of the entries that match the last component of `pattern` ('*' any run of
  /// characters, '?' one character; ignoring case on a drive or UNC path), in the order the system
  /// gives them: the text up to the last separator, then the name. "." and ".." are listed when
  /// they match. A directory that cannot be read has no entries.
  Vector<String> List(std::u16string_view pattern);
};

}  // namespace hv::tfx::osdep
