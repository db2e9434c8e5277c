#pragma once

#include <cstddef>
#include <memory>

namespace hv::tfx {

/// A new buffer of `length` units with a NUL after them, for a converter to fill; the units
/// themselves are unset. The caller owns it.
template <class Unit>
std::unique_ptr<Unit[]> NewTerminatedText(std::size_t length) {
  std::unique_ptr<Unit[]> text(new Unit[length + 1]);
  text[length] = 0;
  return text;
}

}  // namespace hv::tfx
