#pragma once

#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IAttribute;
class IEntity;

/// The display names of one display-name set for the entities and attributes of a store's
/// models, and the model names behind display names. A name without a display name maps to
/// itself, so every lookup has an answer. Display names of a model come from its store
/// information file for the set, read the first time a lookup touches that model.
///
/// An object takes no lock, so it is used by one thread at a time; it holds no reference to its
/// store and stays usable after the store is gone.
class IDisplayNames : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x2333BBA8, 0x4DA3, 0x41B1, {0x8E, 0xEB, 0x05, 0xC4, 0xE9, 0xD3, 0x58, 0x3E}};

  virtual std::u16string GetAttributeDisplayName(IAttribute* attribute) = 0;
  virtual std::u16string GetEntityDisplayName(IEntity* entity) = 0;
  /// The attribute name of `entity` that has that display name; matched exactly, case included.
  virtual std::u16string GetAttributeNameByDisplayName(IEntity* entity,
                                                       std::u16string_view displayName) = 0;
  virtual std::u16string GetAttributeDisplayNameByName(IEntity* entity,
                                                       std::u16string_view attributeName) = 0;
  /// The entity name of the model of `namespaceUri` that has that display name.
  virtual std::u16string GetEntityNameByDisplayName(std::u16string_view namespaceUri,
                                                    std::u16string_view displayName) = 0;

 protected:
  ~IDisplayNames() = default;
};

}  // namespace hv::orv
