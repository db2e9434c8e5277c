#pragma once

#include <cstdint>

// Packed version words, and the client versions that switch the environment's behaviour. Every
// test of a client version made by the environment is one of the predicates here.
namespace hv::orv {

/// The fields of a packed version word: major in bits 22 to 27, minor 18 to 21, update 14 to 17,
/// build 0 to 13.
struct PackedVersion {
  uint32_t major;
  uint32_t minor;
  uint32_t update;
  uint32_t build;

  static constexpr PackedVersion From(uint32_t word) noexcept {
    return {(word >> 22) & 0x3F, (word >> 18) & 0xF, (word >> 14) & 0xF, word & 0x3FFF};
  }
};

/// The library's own version, 1.7.1.3946.
inline constexpr uint32_t kOrvVersion = (1U << 22) | (7U << 18) | (1U << 14) | 3946U;

/// Clients 0.0.0 and 0.0.1 (of any build) use other no-value markers for floating-point values,
/// and their imports get no dummy file name.
constexpr bool IsEarliestClient(uint32_t clientVersion) noexcept {
  const PackedVersion v = PackedVersion::From(clientVersion);
  return v.major == 0 && v.minor == 0 && v.update <= 1;
}

/// Clients older than 1.7 read and write times by the older rules of the data cache.
constexpr bool UsesLegacyTimeRules(uint32_t clientVersion) noexcept {
  const PackedVersion v = PackedVersion::From(clientVersion);
  return v.major == 0 || (v.major == 1 && v.minor < 7);
}

}  // namespace hv::orv
