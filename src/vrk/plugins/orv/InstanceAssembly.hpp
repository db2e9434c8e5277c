#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Structure.hpp"
#include "datacache/ValueTypes.hpp"

namespace vrk::orvdoc {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

/// The instances of a document as its `instances` element gives them, made in the structure
/// once all of them are known: in the order of their ids, then their values, then their
/// relations, each written whole in document order. The model is finished before the first
/// instance. Every refusal throws `DocumentError` with the line of its cause.
class InstanceAssembly {
 public:
  InstanceAssembly(ToStructureDa& structure, DataCache::InstanceKind kind);

  void SetNextId(std::u16string_view text);
  void BeginInstance(std::u16string_view entity, std::u16string_view id);

  /// A `value` of an attribute of the current instance.
  void BeginValue(std::u16string_view attribute);
  /// An `instance-attribute` of the current instance.
  void BeginInstanceAttribute(std::u16string_view name, std::u16string_view type);
  /// Whether the current value is made of `s` elements rather than tokens.
  bool TakesTexts() const { return texts_; }
  /// Character data of the current value, in pieces.
  void Characters(std::u16string_view text);
  /// One `s` element of the current value, or an `unset` one.
  void Text(std::u16string text);
  void UnsetText();
  void EndValue();

  /// Makes the instances in the structure, inside a loading scope.
  void Finish();

 private:
  struct Column {
    uint32_t index;
    DataCache::Values values;
    std::vector<int32_t> unset;  ///< 1-based positions
  };
  struct InstanceAttributeValue {
    hv::tfx::String name;
    cValTypDa type;
    DataCache::Values value;  ///< empty: unset
    uint64_t line;
  };
  struct Pending {
    ToEntityDa* entity;
    int64_t id;
    uint64_t line;
    std::vector<Column> columns;
    std::vector<InstanceAttributeValue> instanceAttributes;
    std::vector<uint32_t> given;  ///< the attribute indices with a `value`
  };
  struct Link {
    std::size_t instance;  ///< in `pending_`
    uint32_t index;
    std::vector<int64_t> ids;
    uint64_t line;
  };
  enum class Target { None, Column, Relation, InstanceAttribute };

  void Token(std::u16string_view token);
  /// Room for one more value of the current target.
  void CountOne();
  void WriteValues(ToInstDa& instance, Pending& pending);
  void WriteLinks(const std::vector<ToInstDa*>& made);
  void CheckOwnership(const std::vector<ToInstDa*>& made);

  ToStructureDa& structure_;
  DataCache::InstanceKind kind_;
  std::vector<Pending> pending_;
  std::vector<Link> links_;
  int64_t nextId_ = 0;
  uint64_t nextIdLine_ = 0;

  // The value being read.
  Target target_ = Target::None;
  const DataCache::IAttributeDa* attribute_ = nullptr;
  bool texts_ = false;
  bool scalar_ = false;
  uint64_t count_ = 0;
  uint64_t valueLine_ = 0;
  DataCache::Values run_;
  std::vector<int32_t> unset_;
  std::vector<int64_t> ids_;
  std::u16string partial_;
  InstanceAttributeValue instanceAttribute_{};
};

}  // namespace vrk::orvdoc
