#pragma once

#include <string_view>

namespace hv::orv {

/// `text` without the units of `set` at either end.
inline std::u16string_view Trim(std::u16string_view text, std::u16string_view set) {
  const auto first = text.find_first_not_of(set);
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(set) - first + 1);
}

}  // namespace hv::orv
