#pragma once

#include <ostream>
#include <type_traits>

#include "tfx/StringBase.hpp"

namespace hv::tfx {

/// Lets a failing test show a string's units: printable ASCII as it is, the rest as hex escapes.
template <class Unit, class CodePage>
void PrintTo(const StringBase<Unit, CodePage>& s, std::ostream* os) {
  *os << '"';
  for (const Unit u : s) {
    const auto value = static_cast<std::make_unsigned_t<Unit>>(u);
    if (value >= 0x20 && value < 0x7F) {
      *os << static_cast<char>(value);
    } else {
      *os << "\\x" << std::hex << static_cast<unsigned>(value) << std::dec;
    }
  }
  *os << '"';
}

}  // namespace hv::tfx
