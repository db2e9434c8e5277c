#pragma once

#include <string_view>

namespace hv::platform {

/// Whether a name matches a pattern in which '*' stands for any run of characters and '?' for
/// exactly one character; every other character stands for itself. UTF-8 and UTF-16 texts: a
/// character may span several units.
bool MatchesWildcard(std::string_view pattern, std::string_view name);
bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);

}  // namespace hv::platform
