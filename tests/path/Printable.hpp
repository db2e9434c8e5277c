#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hv::orv::test {

/// A UTF-16 text for test output: printable ASCII as it is, every other unit as \uXXXX.
inline std::string Printable(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out;
}

}  // namespace hv::orv::test
