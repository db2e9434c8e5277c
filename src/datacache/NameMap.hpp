#pragma once

#include <cstdint>
#include <string_view>

#include "tfx/StringBase.hpp"

namespace DataCache {

class ToEntityDa;
class ToStructureDa;

/// Takes an application name or a base name to the internal name, which is the application name
/// the structure knows an entity or attribute by. An application name wins over a base name; a
/// base name gives the first entity made that derives from that base. Names match as the
/// structure's setting says. Owned by the structure; read without the store's lock.
class ToNameMapDa {
 public:
  explicit ToNameMapDa(const ToStructureDa& structure) : structure_(structure) {}

  /// The internal entity name, "" when unknown. Every direction gives the internal name.
  hv::tfx::String ConvertEntityNameEx(std::u16string_view name, uint32_t direction = 0) const;
  /// The internal name of an attribute of `entity`, "" when unknown.
  hv::tfx::String ConvertAttributeNameEx(const ToEntityDa* entity, std::u16string_view name,
                                         uint32_t direction = 0) const;
  hv::tfx::String ConvertAttributeName(const ToEntityDa* entity, std::u16string_view name,
                                       uint32_t direction = 0) const {
    return ConvertAttributeNameEx(entity, name, direction);
  }

 private:
  const ToStructureDa& structure_;
};

}  // namespace DataCache
