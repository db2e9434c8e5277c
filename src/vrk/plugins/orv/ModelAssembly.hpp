#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "datacache/ModelBuilder.hpp"
#include "datacache/Structure.hpp"

namespace vrk::orvdoc {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;

/// One attribute or relation of an entity as a document gives it; the enumeration items of an
/// attribute follow it.
struct AttributeDraft {
  std::u16string name;
  std::u16string base;
  bool isId = false;
  bool isRelation = false;
  cValTypDa type = cValTypDa::Text;
  bool list = false;
  bool optional = true;
  int32_t minimum = 0;
  int32_t maximum = 1;  ///< -1: no limit
  std::vector<DataCache::Enumeration::Item> items;
  // A relation's far end, by name, resolved once every model is in.
  std::u16string to;
  DataCache::RelationKind kind = DataCache::RelationKind::Reference;
  std::u16string inverse;
  uint64_t line = 0;
};

/// The model of a structure as it is put together from the `model` elements of a document and
/// of the documents it uses, in document order. Names are matched exactly, as the document
/// spells them. Every refusal throws `DocumentError` with the line of its cause.
class ModelAssembly {
 public:
  explicit ModelAssembly(ToStructureDa& structure);

  /// A `model` element; an empty URI is a model without a namespace.
  void BeginModel(std::u16string_view namespaceUri);
  bool IsDefined(std::u16string_view namespaceUri) const;
  /// An `entity` element of the current model.
  ToEntityDa& AddEntity(std::u16string_view name, std::u16string_view supertype,
                        std::optional<DataCache::BaseType> baseType);
  /// An attribute, relation or id of `entity`, with its items.
  void AddAttribute(ToEntityDa& entity, AttributeDraft draft);
  /// Resolves the relations and fixes the model; nothing can be added afterwards.
  void Finish();
  bool IsFinished() const { return finished_; }

  /// Whether a used model of that key (a namespace or a file) is to be read: false when it was
  /// taken in already.
  bool TakeUse(const std::u16string& key) { return uses_.insert(key).second; }

 private:
  struct EntityRecord {
    ToEntityDa* entity;
    EntityRecord* supertype;
    /// Its own attributes by name, with what a relation still needs.
    std::unordered_map<std::u16string, std::pair<DataCache::IAttributeDa*, AttributeDraft>> own;
  };
  struct Found {
    DataCache::IAttributeDa* attribute;
    const AttributeDraft* draft;
  };

  EntityRecord* FindEntity(std::u16string_view name);
  /// An attribute of the entity or one it derives from.
  std::optional<Found> FindAttribute(EntityRecord& entity, std::u16string_view name);
  void ResolveRelation(EntityRecord& owner, Found relation, std::set<const void*>& paired);

  DataCache::ModelBuilder builder_;
  std::unordered_map<std::u16string, std::unique_ptr<EntityRecord>> entities_;
  std::vector<EntityRecord*> order_;
  std::set<std::u16string> namespaces_;
  std::set<std::u16string> uses_;
  std::set<DataCache::BaseType> baseTypes_;
  std::u16string currentNamespace_;
  bool finished_ = false;
};

}  // namespace vrk::orvdoc
