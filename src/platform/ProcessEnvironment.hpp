#pragma once

#include <string>
#include <string_view>

namespace hv::platform {

/// `text` with each `%NAME%` replaced by the value of the environment variable NAME. A reference
/// to a variable that is not set stays as it stands, and so does a '%' without a partner; the
/// values themselves are not expanded again.
std::string ExpandEnvironment(std::string_view text);

}  // namespace hv::platform
