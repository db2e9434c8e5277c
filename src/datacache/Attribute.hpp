#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/ValueTypes.hpp"

namespace DataCache {

class ToEntityDa;

/// How a reference attribute ties its instance to its targets.
enum class RelationKind : int32_t {
  None = 0,       ///< not a reference
  Owning = 1,     ///< the instance owns its targets: deleting it deletes them
  OwnedBy = 2,    ///< the inverse of an owning relation: the targets own the instance
  Reference = 3,  ///< a plain reference
};

/// An enumeration's texts and their numbers, in the model's order.
class Enumeration {
 public:
  struct Item {
    String text;
    int32_t value;
  };

  explicit Enumeration(std::vector<Item> items) : items_(std::move(items)) {}

  std::span<const Item> Items() const noexcept { return items_; }
  std::optional<int32_t> ValueOf(std::u16string_view text, bool caseSensitive) const;
  const String* TextOf(int32_t value) const noexcept;

 private:
  std::vector<Item> items_;
};

/// An attribute descriptor: one attribute of an entity. It belongs to the structure's model and
/// lives as long as the structure; it never changes once the model is finished, so it is read
/// without the store's lock. Failures are thrown as `cErrCodeDa`.
class IAttributeDa {
 public:
  const String& GetAppName() const noexcept { return name_; }
  /// Empty for an attribute without a base attribute.
  const String& GetBaseName() const noexcept { return baseName_; }
  /// Text for an enumeration, Instance for a reference.
  cValTypDa GetType() const noexcept { return type_; }
  /// -1 as the maximum: no limit.
  void GetCardinality(int32_t& minimum, int32_t& maximum) const noexcept {
    minimum = minimum_;
    maximum = maximum_;
  }
  bool IsOptional() const noexcept { return optional_; }
  /// At most one value (a to-one relation).
  bool IsScalar() const noexcept { return scalar_; }

  bool HasEnumeration() const noexcept { return enumeration_ != nullptr; }
  /// Throws NoEnumeration.
  std::span<const Enumeration::Item> GetEnumItems() const;
  /// Throws NoEnumeration or InvalidEnumValue. Texts match as the structure's names do.
  int32_t GetEnumValue(std::u16string_view text) const;
  /// Throws NoEnumeration or InvalidEnumValue.
  const String& GetEnumString(uint32_t value) const;

  /// Null unless a reference.
  ToEntityDa* GetReferencedEntity() const noexcept { return referenced_; }
  RelationKind GetRelationKind() const noexcept { return kind_; }
  /// The attribute at the other end of the relation, or null.
  IAttributeDa* GetInverse() const noexcept { return inverse_; }
  ToEntityDa* GetParentEntity() const noexcept { return parent_; }
  /// 1-based index in its entity.
  uint32_t GetIndex() const noexcept { return index_; }

  // How the data cache keeps the values.

  /// The type of the column: Int32 (the numbers) for an enumeration.
  cValTypDa StoredType() const noexcept { return enumeration_ ? cValTypDa::Int32 : type_; }
  bool IsReference() const noexcept { return type_ == cValTypDa::Instance; }
  /// The instance's id, which the store gives: read-only, always one value.
  bool IsId() const noexcept { return isId_; }
  /// Gaps hold valid flags (15) rather than unset values: an attribute named "flags".
  bool GapsAreValidFlags() const noexcept { return gapsAreValidFlags_; }
  /// The relation that stands for the instance's instance attributes, which are kept apart
  /// from its values: one that plays "instance_attributes". It holds no references.
  bool CarriesInstanceAttributes() const noexcept { return carriesInstanceAttributes_; }
  const Enumeration* GetEnumeration() const noexcept { return enumeration_.get(); }

 private:
  friend class ModelBuilder;
  IAttributeDa() = default;

  String name_;
  String baseName_;
  cValTypDa type_ = cValTypDa::Text;
  int32_t minimum_ = 0;
  int32_t maximum_ = 1;
  bool optional_ = true;
  bool scalar_ = true;
  bool isId_ = false;
  bool gapsAreValidFlags_ = false;
  bool carriesInstanceAttributes_ = false;
  std::shared_ptr<const Enumeration> enumeration_;
  ToEntityDa* referenced_ = nullptr;
  RelationKind kind_ = RelationKind::None;
  IAttributeDa* inverse_ = nullptr;
  ToEntityDa* parent_ = nullptr;
  uint32_t index_ = 0;
};

}  // namespace DataCache
