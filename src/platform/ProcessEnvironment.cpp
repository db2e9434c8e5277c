#include "platform/ProcessEnvironment.hpp"

#include <cstdlib>

namespace hv::platform {

std::string ExpandEnvironment(std::string_view text) {
  std::string expanded;
  expanded.reserve(text.size());
  while (!text.empty()) {
    const std::size_t open = text.find('%');
    const std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    expanded += text.substr(0, open);
    const std::string name(text.substr(open + 1, close - open - 1));
    // A name with '=' could never be set, and getenv would match it against a longer entry.
    const char* value =
        name.empty() || name.find('=') != std::string::npos ? nullptr : std::getenv(name.c_str());
    if (value != nullptr) {
      expanded += value;
    } else {
      expanded += text.substr(open, close - open + 1);
    }
    text.remove_prefix(close + 1);
  }
  expanded += text;
  return expanded;
}

}  // namespace hv::platform
