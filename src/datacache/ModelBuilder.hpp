#pragma once

#include <cstdint>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/BaseType.hpp"
#include "datacache/Entity.hpp"

namespace DataCache {

class ToStructureDa;

/// What an entity is made of.
struct EntityDefinition {
  String name;
  /// The entity derived from; it has all of its attributes, at the same indices, before its own.
  ToEntityDa* supertype = nullptr;
  /// Set for a base (`ao…`) entity only: the others take the base of their supertype.
  BaseType baseType = BaseType::None;
  /// Empty: no namespace.
  String namespaceUri;
};

/// What an attribute is made of. A reference (type Instance) gets its target from
/// `SetReference`.
struct AttributeDefinition {
  String name;
  String baseName;
  cValTypDa type = cValTypDa::Text;
  bool scalar = true;
  bool optional = true;
  int32_t minimum = 0;
  int32_t maximum = 1;  ///< -1: no limit
  /// Non-empty: a Text attribute whose values are these texts, kept as their numbers.
  std::vector<Enumeration::Item> enumeration;
  /// The instance's id: type Int64, one value, read-only.
  bool isId = false;
};

/// Builds the model of a structure that has none, for the store manager. Entities come before
/// their subtypes. `Finish` checks the relations and fixes the model; from then on it never
/// changes. A failure throws BadModel (or std::bad_alloc), after which the structure's model is
/// unusable.
class ModelBuilder {
 public:
  /// Throws BadModel when the structure's model is finished already.
  explicit ModelBuilder(ToStructureDa& structure);

  ToEntityDa& CreateEntity(const EntityDefinition& definition);
  IAttributeDa& AddAttribute(ToEntityDa& entity, const AttributeDefinition& definition);
  /// Makes a reference attribute point at `target`; `kind` is Owning or Reference.
  void SetReference(IAttributeDa& attribute, ToEntityDa& target, RelationKind kind);
  /// Pairs two references as each other's inverse; the inverse of an owning one is owned-by.
  void SetInverse(IAttributeDa& a, IAttributeDa& b);
  /// Gives every entity its supertype's attributes, checks every relation, and fixes the model.
  void Finish();

  /// Builds in `target` (whose model is empty) a copy of the finished model of `source`.
  static void CopyModel(const ToStructureDa& source, ToStructureDa& target);

 private:
  void Check(bool condition) const;
  const ModelNamespace* Namespace(const String& uri);
  /// The attributes an entity has as its own, in the order they were added.
  std::vector<std::unique_ptr<IAttributeDa>>& Own(ToEntityDa& entity);

  ToStructureDa& structure_;
  /// By entity index - 1: the attributes added to it, which `Finish` places after the inherited.
  std::vector<std::vector<std::unique_ptr<IAttributeDa>>> own_;
};

}  // namespace DataCache
