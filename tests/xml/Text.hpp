#pragma once

#include <string>

#include "tfx/StringBase.hpp"

namespace hv::orv::test {

/// A string's units as a standard string, which the test framework compares and prints whole,
/// NUL units too.
inline std::u16string Text(const tfx::String& s) { return std::u16string(s.view()); }

}  // namespace hv::orv::test
