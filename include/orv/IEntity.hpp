#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IAttribute;
class IContainer;
class IEntityList;

/// An entity of a store's model: its name, its attributes, its base type, supertype and
/// subtypes. One object per entity of a store while it has references, so two handles of the
/// same entity compare equal. The model never changes while a store is open.
///
/// Operations that take an attribute name accept the attribute's application name, or a name
/// that the store's name map converts into one (a base name, say).
class IEntity : public IUnknown {
 public:
  static constexpr Guid kIid{
      0x699257FD, 0x6823, 0x4085, {0x88, 0x60, 0xEA, 0x8A, 0x7E, 0x73, 0xDF, 0x06}};

  virtual void GetName(std::u16string& name) = 0;
  /// A new container of String: the application names of the attributes, in model order.
  virtual IContainer* ListAttributes() = 0;
  /// The base entity; fails with `NoBaseType` when there is none.
  virtual IEntity* GetBasetype() = 0;
  /// The supertype; fails with `NoSupertype` when there is none below the model's root.
  virtual IEntity* GetSupertype() = 0;
  /// A new list of the direct subtypes.
  virtual IEntityList* GetSubtypes() = 0;
  virtual void GetBaseAttribute(std::u16string_view attribute, std::u16string& baseName) = 0;
  /// A value type code, as `IAttribute::GetType` gives it.
  virtual uint32_t GetAttributeType(std::u16string_view attribute) = 0;
  virtual IEntity* GetReferencedEntity(std::u16string_view attribute) = 0;
  /// A new container of String: the texts of the attribute's enumeration.
  virtual IContainer* GetEnumStrings(std::u16string_view attribute) = 0;
  /// True when this entity is `other` or derived from it.
  virtual bool IsDerivedFrom(IEntity* other) = 0;
  /// A new attribute object; fails with `UnknownEntityAttribute` for an unknown name.
  virtual IAttribute* GetAttribute(std::u16string_view attribute) = 0;
  virtual bool DoesAttributeExist(std::u16string_view attribute) = 0;
  /// As `GetAttribute`, but null for an unknown name.
  virtual IAttribute* FindAttribute(std::u16string_view attribute) = 0;
  /// The base entity, or null when there is none or it is this entity.
  virtual IEntity* FindBasetype() = 0;
  /// The namespace URI of the entity's model; empty when it has none.
  virtual void GetNamespaceUri(std::u16string& uri) = 0;
  /// The supertype, or null when there is none or it is the model's root.
  virtual IEntity* FindSupertype() = 0;

 protected:
  ~IEntity() = default;
};

}  // namespace hv::orv
