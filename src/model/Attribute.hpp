#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orv/IAttribute.hpp"
#include "orv/InterfacePtr.hpp"
#include "values/tObject.hpp"

namespace DataCache {
class IAttributeDa;
}

namespace hv::orv {

class CStore;
class IEntity;

/// One attribute descriptor of a store's model, behind `IAttribute`. Not cached: every request
/// makes a new one. The descriptor lives as long as the store's model, which the store reference
/// keeps.
///
/// The data cache throws its status from descriptors; each operation turns it into its own
/// failure. `GetReference`, `GetParentEntity` and `GetReferencedAttribute` hold the store lock,
/// since they reach the store's wrapper cache; the rest take no lock.
///
/// The static forms answer the same questions for callers that hold no wrapper (the entity).
class CAttribute final : public tObject<IAttribute> {
 public:
  /// A new wrapper; `Status::OutOfMemory` when it cannot be made.
  static tInterfacePtr<IAttribute> Create(CStore& store, const DataCache::IAttributeDa& attribute);

  /// The value type code: the data cache's type mapped, `ValueType::Enum` for a text attribute
  /// with an enumeration.
  static uint32_t TypeOf(const DataCache::IAttributeDa& attribute);
  static void BaseNameOf(const DataCache::IAttributeDa& attribute, std::u16string& name);
  /// The referenced entity's wrapper. Takes the store lock.
  static tInterfacePtr<IEntity> ReferenceOf(CStore& store,
                                            const DataCache::IAttributeDa& attribute);
  static IContainer* EnumStringsOf(const DataCache::IAttributeDa& attribute);

  void GetAppName(std::u16string& name) override;
  void GetBaseName(std::u16string& name) override;
  uint32_t GetType() override;
  void GetCardinality(int32_t& minimum, int32_t& maximum) override;
  bool IsOptional() override;
  bool IsScalar() override;
  IEntity* GetReference() override;
  IEntity* GetParentEntity() override;
  IContainer* GetEnumStrings() override;
  int32_t GetEnumValue(std::u16string_view text) override;
  void GetEnumString(std::u16string& text, uint32_t value) override;
  IAttribute* GetReferencedAttribute() override;

 private:
  CAttribute(CStore& store, const DataCache::IAttributeDa& attribute);
  ~CAttribute() override;

  tInterfacePtr<CStore> store_;
  const DataCache::IAttributeDa& attribute_;
};

}  // namespace hv::orv
