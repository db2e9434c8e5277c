#pragma once

#include <cstdint>

namespace DataCache {

/// The 16-byte identity of an interface, by which a plug-in is asked for one.
struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

}  // namespace DataCache
