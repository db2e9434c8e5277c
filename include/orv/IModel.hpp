#pragma once

#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IDisplayNames;
class IEntity;
class IEntityList;
class IInstance;

/// The data model of a store: its entities, the entity of an instance, and display names. A face
/// of the store object. Interface results carry a new reference for the caller.
class IModel : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x7F67373B, 0xA9CA, 0x4B36, {0xB3, 0xC5, 0x59, 0x62, 0x90, 0x65, 0x7B, 0x0D}};

  /// Every entity of the model, in model order.
  virtual IEntityList* ListEntities() = 0;
  /// The entity of that application name; fails for a name the model does not hold.
  virtual IEntity* GetEntity(std::u16string_view name) = 0;
  virtual IEntity* GetEntityOfInstance(IInstance* instance) = 0;
  /// Whether the store holds entities of the model of that namespace.
  virtual bool ContainsDatamodel(std::u16string_view model) = 0;
  /// As `GetEntity`, but null for a name the model does not hold.
  virtual IEntity* FindEntity(std::u16string_view name) = 0;
  /// The display names of a language, the same object for the same key while the store lives.
  virtual IDisplayNames* GetDisplayNames(std::u16string_view languageKey) = 0;

 protected:
  ~IModel() = default;
};

}  // namespace hv::orv
