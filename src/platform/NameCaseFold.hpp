#pragma once

#include <string>
#include <string_view>

namespace hv::platform {

/// The full case folding of a UTF-16 name: two names are equal ignoring case (as
/// `EqualIgnoringCase` decides) exactly when their foldings are the same units, so a folding can
/// key a hash map of names. ASCII names are folded without ICU; a text that ICU cannot fold is
/// its own folding.
std::u16string FoldNameCase(std::u16string_view name);

}  // namespace hv::platform
