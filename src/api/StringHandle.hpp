#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/orv.h"

// A string handle is a heap `std::u16string` and nothing else: no header, no count. The caller
// owns every handle that an export returns, except the element handles of a String container,
// which the container keeps owning.
namespace hv::orv::api {

inline std::u16string* StringOf(orvString handle) noexcept {
  return reinterpret_cast<std::u16string*>(handle);
}
inline orvString HandleOf(std::u16string* text) noexcept {
  return reinterpret_cast<orvString>(text);
}

/// The text of a string handle given as a text parameter; a null handle throws -1007.
std::u16string_view Text(orvString handle);

/// A new string handle owning `text`; null and -800 in the word when it cannot be allocated.
orvString WrapString(std::u16string&& text, int32_t* status) noexcept;

}  // namespace hv::orv::api
