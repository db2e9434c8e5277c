#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/Unknown.hpp"

namespace hv::orv {

class IContainer;
class IEntity;

/// One attribute of an entity. Each request gives a new object over the same description.
class IAttribute : public IUnknown {
 public:
  static constexpr Guid kIid{
      0xBD899FF8, 0x1168, 0x4058, {0xBE, 0x8A, 0x65, 0x41, 0x88, 0x0B, 0x16, 0x0D}};

  virtual void GetAppName(std::u16string& name) = 0;
  /// Empty for an attribute without a base attribute.
  virtual void GetBaseName(std::u16string& name) = 0;
  /// A value type code: `ValueType::Enum` for a text attribute with an enumeration,
  /// `ValueType::Instance` for a reference.
  virtual uint32_t GetType() = 0;
  /// A maximum of -1 means no limit.
  virtual void GetCardinality(int32_t& minimum, int32_t& maximum) = 0;
  virtual bool IsOptional() = 0;
  virtual bool IsScalar() = 0;
  /// The entity a reference attribute refers to.
  virtual IEntity* GetReference() = 0;
  /// The entity the attribute belongs to.
  virtual IEntity* GetParentEntity() = 0;
  /// A new container of String: the enumeration's texts in its order.
  virtual IContainer* GetEnumStrings() = 0;
  virtual int32_t GetEnumValue(std::u16string_view text) = 0;
  virtual void GetEnumString(std::u16string& text, uint32_t value) = 0;
  /// The attribute at the other end of a reference, or null when there is none.
  virtual IAttribute* GetReferencedAttribute() = 0;

 protected:
  ~IAttribute() = default;
};

}  // namespace hv::orv
