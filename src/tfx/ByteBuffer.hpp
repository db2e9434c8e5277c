#pragma once

#include <cstdint>
#include <cstring>

#include "tfx/Exception.hpp"

// Raw bytes, u32 values (little-endian) and single bytes at a cursor into a caller's buffer, which
// ends before `end`. The cursor advances only on success. A writer without room throws
// `BufferOverflow`, a reader without data `DeserializationError`; neither records a location.
namespace hv::tfx {

inline void WriteBytes(uint8_t*& cursor, const uint8_t* end, const void* bytes, uint32_t n) {
  if (static_cast<std::size_t>(end - cursor) < n) throw exception::BufferOverflow();
  if (n != 0) std::memcpy(cursor, bytes, n);
  cursor += n;
}

inline void WriteBytes(uint8_t*& cursor, const uint8_t* end, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  WriteBytes(cursor, end, bytes, 4);
}

inline void WriteBytes(uint8_t*& cursor, const uint8_t* end, uint8_t value) {
  WriteBytes(cursor, end, &value, 1);
}

inline void ReadBytes(const uint8_t*& cursor, const uint8_t* end, void* bytes, uint32_t n) {
  if (static_cast<std::size_t>(end - cursor) < n) throw exception::DeserializationError();
  if (n != 0) std::memcpy(bytes, cursor, n);
  cursor += n;
}

inline void ReadBytes(const uint8_t*& cursor, const uint8_t* end, uint32_t& value) {
  uint8_t bytes[4];
  ReadBytes(cursor, end, bytes, 4);
  value = bytes[0] | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

inline void ReadBytes(const uint8_t*& cursor, const uint8_t* end, uint8_t& value) {
  ReadBytes(cursor, end, &value, 1);
}

}  // namespace hv::tfx
