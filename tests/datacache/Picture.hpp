/*
 * Walks the entities in index order, then the instances of each, and writes every attribute run
 * and every instance attribute into one string stream. Raw bytes become hex and references become
 * ids, so two texts can be compared as plain strings without knowing the types. Order is part of
 * the text: instances or instance attributes listed in another order give another picture.
 */
#pragma once

// A text that describes everything an observer can read from a structure: each live instance
// with each value (its bits, or the ids it references), which values are set, and its instance
// attributes. Two structures in the same state give the same text.

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "datacache/Structure.hpp"

namespace DataCache::test {

// The high half of each byte comes first, so a byte 0x3F is written as 3f.
inline void PictureBytes(std::ostringstream& out, const void* data, std::size_t size) {
  static const char* kHex = "0123456789abcdef";
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) out << kHex[bytes[i] >> 4] << kHex[bytes[i] & 15];
}

/// One value of a buffer of `type`, as the picture shows it.
inline void PictureValue(std::ostringstream& out, cValTypDa type, const void* buffer,
                         std::size_t i) {
  if (type == cValTypDa::Text) {
    const String& text = static_cast<const String*>(buffer)[i];
    PictureBytes(out, text.c_str(), text.length() * sizeof(char16_t));
  } else if (type == cValTypDa::Instance) {
    // Ids are written instead of addresses, which would differ between two structures; a null
    // reference shows as #0.
    const ToInstDa* target = static_cast<ToInstDa* const*>(buffer)[i];
    out << "#" << (target ? target->GetId() : 0);
  } else {
    const std::size_t size = ElementSize(type);
    PictureBytes(out, static_cast<const char*>(buffer) + i * size, size);
  }
}

inline void PictureRun(std::ostringstream& out, ToInstDa& instance, uint32_t index,
                       cValTypDa type) {
  // The count stands in brackets ahead of the values, so runs of different length differ even
  // where their values agree. An unset position gets a tilde before its value.
  const int32_t n = instance.CountValues(index);
  out << "[" << n << "]";
  if (n == 0) return;
  VisitStoredType(
      type,
      [&](auto t) {
        std::vector<typename decltype(t)::type> values(static_cast<std::size_t>(n));
        // A failed read leaves an exclamation mark in the text instead of ending the picture.
        if (instance.GetVal(index, 1, n, values.data(), type) != Err::Ok) out << "!";
        for (int32_t p = 1; p <= n; ++p) {
          out << (instance.IsValueSet(index, p) ? " " : " ~");
          PictureValue(out, type, values.data(), static_cast<std::size_t>(p - 1));
        }
      },
      [] {});
}

inline std::string Picture(ToStructureDa& s) {
  std::ostringstream out;
  for (uint32_t e = 1; e <= s.CountEntities(); ++e) {
    const ToEntityDa& entity = *s.GetEntity(e);
    for (ToInstDa* instance : s.CollectInstances(entity, false)) {
      out << entity.GetIndex() << ":" << instance->GetId() << "\n";
      for (uint32_t a = 1; a <= entity.CountAttributes(); ++a) {
        // Attributes are fetched by a position from 0, while values are read by an index from 1.
        const IAttributeDa& attribute = *entity.GetAttributeAt(a - 1);
        out << "  " << a;
        PictureRun(out, *instance, a, attribute.StoredType());
        out << "\n";
      }
      uint32_t count = 0;
      // The first call passes no buffer and only learns the count; the second fills the names.
      instance->ListInstanceAttributes(nullptr, 0, count);
      std::vector<String> names(count);
      instance->ListInstanceAttributes(names.data(), count, count);
      for (const String& name : names) {
        const cValTypDa type = instance->GetInstanceAttributeType(name.view());
        out << "  @";
        PictureBytes(out, name.c_str(), name.length() * 2);
        out << " " << static_cast<int>(type);
        VisitStoredType(
            type,
            [&](auto t) {
              typename decltype(t)::type value{};
              if (instance->GetInstanceAttribute(name.view(), &value, type) == Err::Ok) {
                out << " ";
                PictureValue(out, type, &value, 0);
              } else {
                out << " unset";
              }
            },
            [] {});
        out << "\n";
      }
    }
  }
  return out.str();
}

}  // namespace DataCache::test
