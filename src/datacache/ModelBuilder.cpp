/*
 * Turns entity and attribute definitions into a structure's model in two phases. While it is
 * built, each entity's own attributes wait in own_, where references and inverses are set on them.
 * Finish then checks the relations, joins inherited and own attributes into one list per entity,
 * fills the name indices and sets finished_, after which Check makes further building calls throw.
 * CopyModel replays a finished model through these same calls into an empty one.
 */
#include "datacache/ModelBuilder.hpp"

#include <map>

#include "datacache/Structure.hpp"
#include "platform/Collation.hpp"

namespace DataCache {

ModelBuilder::ModelBuilder(ToStructureDa& structure) : structure_(structure) {
  Check(!structure.model_.finished_);
  own_.resize(structure.model_.entities_.size());
}

// A finished model fails here whatever the condition, so Check(true) tests for that alone.
void ModelBuilder::Check(bool condition) const {
  if (!condition || structure_.model_.finished_) throw Err::BadModel;
}

const ModelNamespace* ModelBuilder::Namespace(const String& uri) {
  if (uri.empty()) return nullptr;
  for (const auto& ns : structure_.model_.namespaces_) {
    if (ns->uri == uri) return ns.get();
  }
  // Entities keep raw pointers to these, which stay valid when the vector grows because each
  // namespace is allocated on its own.
  structure_.model_.namespaces_.push_back(std::make_unique<ModelNamespace>(ModelNamespace{uri}));
  return structure_.model_.namespaces_.back().get();
}

std::vector<std::unique_ptr<IAttributeDa>>& ModelBuilder::Own(ToEntityDa& entity) {
  // An entity of another structure would have an index that picks an unrelated slot here.
  Check(entity.structure_ == &structure_);
  return own_[entity.index_ - 1];
}

ToEntityDa& ModelBuilder::CreateEntity(const EntityDefinition& definition) {
  Model& model = structure_.model_;
  // The supertype must exist already, so its index is lower than the new entity's; Finish and
  // CopyModel rely on that order.
  Check(!definition.name.empty() &&
        (definition.supertype == nullptr || definition.supertype->structure_ == &structure_));
  const auto index = static_cast<uint32_t>(model.entities_.size() + 1);
  std::unique_ptr<ToEntityDa> entity(new ToEntityDa(structure_, index));
  entity->name_ = definition.name;
  entity->namespace_ = Namespace(definition.namespaceUri);
  entity->supertype_ = definition.supertype;
  // A base entity is its own base, the others take their supertype's. With A a base, B under A and
  // C under B, both B and C get A.
  if (definition.baseType != BaseType::None) {
    entity->baseType_ = definition.baseType;
    entity->base_ = entity.get();
  } else if (definition.supertype != nullptr) {
    entity->base_ = definition.supertype->base_;
  }
  // Room is made before the name is added, so that the steps after it cannot run out of memory and
  // leave a name whose entity is missing.
  own_.reserve(own_.size() + 1);
  model.entities_.reserve(model.entities_.size() + 1);
  if (definition.supertype)
    definition.supertype->subtypes_.reserve(definition.supertype->subtypes_.size() + 1);
  // A duplicate name throws here, before the entity is linked to its supertype or the model.
  Check(model.names_.Add(definition.name.view(), index));
  if (definition.supertype) definition.supertype->subtypes_.push_back(entity.get());
  own_.emplace_back();
  model.entities_.push_back(std::move(entity));
  return *model.entities_.back();
}

// The attribute has no final index yet; Finish gives it one. The returned reference stays good
// through Finish, which moves the pointer and not the attribute.
IAttributeDa& ModelBuilder::AddAttribute(ToEntityDa& entity,
                                         const AttributeDefinition& definition) {
  auto& own = Own(entity);
  const bool enumerated = !definition.enumeration.empty();
  Check(!definition.name.empty() && IsStorable(definition.type));
  Check(!enumerated || definition.type == cValTypDa::Text);
  Check(!definition.isId || definition.type == cValTypDa::Int64);
  std::unique_ptr<IAttributeDa> attribute(new IAttributeDa());
  attribute->name_ = definition.name;
  attribute->baseName_ = definition.baseName;
  attribute->type_ = definition.type;
  // An id holds one value even when its definition says otherwise.
  attribute->scalar_ = definition.scalar || definition.isId;
  attribute->optional_ = definition.optional;
  attribute->minimum_ = definition.minimum;
  attribute->maximum_ = definition.maximum;
  attribute->isId_ = definition.isId;
  if (enumerated)
    attribute->enumeration_ = std::make_shared<const Enumeration>(definition.enumeration);
  // A local column's flags: a gap holds valid flags, so that values written past the end of
  // the flags are not made invalid by it.
  const cValTypDa stored = attribute->StoredType();
  attribute->gapsAreValidFlags_ =
      hv::platform::EqualIgnoringCase(definition.name.view(), u"flags") &&
      stored != cValTypDa::Text && stored != cValTypDa::Time && stored != cValTypDa::Instance;
  attribute->carriesInstanceAttributes_ =
      definition.type == cValTypDa::Instance && definition.baseName == u"instance_attributes";
  attribute->parent_ = &entity;
  own.push_back(std::move(attribute));
  return *own.back();
}

void ModelBuilder::SetReference(IAttributeDa& attribute, ToEntityDa& target, RelationKind kind) {
  // OwnedBy is not accepted as a kind: Finish derives it from the owning end.
  Check(attribute.IsReference() && attribute.parent_->structure_ == &structure_ &&
        target.structure_ == &structure_ &&
        (kind == RelationKind::Owning || kind == RelationKind::Reference));
  attribute.referenced_ = &target;
  attribute.kind_ = kind;
}

// Sets both ends at once. Pairing a with b and later b with c leaves a pointing at b, which no
// longer points back; Finish rejects that.
void ModelBuilder::SetInverse(IAttributeDa& a, IAttributeDa& b) {
  Check(a.IsReference() && b.IsReference() && &a != &b && a.parent_->structure_ == &structure_ &&
        b.parent_->structure_ == &structure_);
  a.inverse_ = &b;
  b.inverse_ = &a;
}

void ModelBuilder::Finish() {
  Model& model = structure_.model_;
  Check(true);
  // Relations first, on the attributes as they were added.
  for (auto& own : own_) {
    for (auto& a : own) {
      if (!a->IsReference()) continue;
      Check(a->referenced_ != nullptr);
      const IAttributeDa* b = a->inverse_;
      if (b == nullptr) continue;
      // Each end must be an attribute that the other end's target has, itself or by inheritance:
      // if a points at entity T, b must belong to T or to a supertype of T.
      Check(b->inverse_ == a.get() && a->referenced_->IsKindOf(b->parent_) &&
            b->referenced_ != nullptr && b->referenced_->IsKindOf(a->parent_));
      Check(a->kind_ != RelationKind::Owning || b->kind_ != RelationKind::Owning);
      // Works in whichever order the two ends are visited, as an end turned into OwnedBy still
      // passes the check above when its partner's turn comes.
      if (b->kind_ == RelationKind::Owning) a->kind_ = RelationKind::OwnedBy;
    }
  }
  // Supertypes come first, so each entity copies attributes that are complete already.
  for (auto& entity : model.entities_) {
    auto& attributes = entity->attributes_;
    attributes.clear();
    if (const ToEntityDa* super = entity->supertype_) {
      for (const auto& inherited : super->attributes_) {
        // The copy keeps the index and gets its own parent, but its inverse still points at the
        // attribute originally paired, on the entity that declared it.
        auto copy = std::make_unique<IAttributeDa>(*inherited);
        copy->parent_ = entity.get();
        attributes.push_back(std::move(copy));
      }
    }
    for (auto& a : own_[entity->index_ - 1]) {
      // Own attributes follow the inherited ones: after 3 inherited, the first own one gets index
      // 4.
      a->index_ = static_cast<uint32_t>(attributes.size() + 1);
      attributes.push_back(std::move(a));
    }
    own_[entity->index_ - 1].clear();
    entity->attributeNames_ = NameIndex();
    entity->attributeBaseNames_ = NameIndex();
    for (const auto& a : attributes) {
      // An own attribute named exactly like an inherited one fails here.
      Check(entity->attributeNames_.Add(a->name_.view(), a->index_));
      // Base names may repeat; Add then changes nothing and the first attribute keeps the name.
      if (!a->baseName_.empty()) entity->attributeBaseNames_.Add(a->baseName_.view(), a->index_);
    }
  }
  // Maps a base's name to the first entity derived from it, leaving out the base itself. With base
  // A at 1 and B and C under it at 2 and 3, A's name gives 2.
  for (const auto& entity : model.entities_) {
    if (entity->base_ != nullptr && entity->base_ != entity.get()) {
      model.baseNames_.Add(entity->base_->name_.view(), entity->index_);
    }
  }
  structure_.lists_.resize(model.entities_.size());
  // Set last, so that a failure in any step above leaves the model unfinished.
  model.finished_ = true;
}

void ModelBuilder::CopyModel(const ToStructureDa& source, ToStructureDa& target) {
  const Model& from = source.model_;
  if (!from.finished_ || !target.model_.entities_.empty()) throw Err::BadModel;
  ModelBuilder builder(target);
  std::vector<ToEntityDa*> entities;
  std::map<const IAttributeDa*, IAttributeDa*> copies;
  for (const auto& e : from.entities_) {
    EntityDefinition definition;
    definition.name = e->name_;
    // Supertypes precede their subtypes in the source, so the copy looked up here is made already.
    definition.supertype = e->supertype_ ? entities[e->supertype_->index_ - 1] : nullptr;
    definition.baseType = e->base_ == e.get() ? e->baseType_ : BaseType::None;
    if (e->namespace_) definition.namespaceUri = e->namespace_->uri;
    ToEntityDa& made = builder.CreateEntity(definition);
    entities.push_back(&made);
    // Inherited attributes are skipped, since Finish adds them again: with 4 inherited out of 6,
    // only positions 4 and 5 are copied.
    const std::size_t inherited = e->supertype_ ? e->supertype_->attributes_.size() : 0;
    for (std::size_t i = inherited; i < e->attributes_.size(); ++i) {
      const IAttributeDa& a = *e->attributes_[i];
      AttributeDefinition attribute;
      attribute.name = a.name_;
      attribute.baseName = a.baseName_;
      attribute.type = a.type_;
      attribute.scalar = a.scalar_;
      attribute.optional = a.optional_;
      attribute.minimum = a.minimum_;
      attribute.maximum = a.maximum_;
      attribute.isId = a.isId_;
      if (a.enumeration_) {
        attribute.enumeration.assign(a.enumeration_->Items().begin(),
                                     a.enumeration_->Items().end());
      }
      copies[&a] = &builder.AddAttribute(made, attribute);
    }
  }
  // References wait until all entities and attributes exist, because a target may come later than
  // the entity that refers to it.
  for (const auto& [original, copy] : copies) {
    if (!original->IsReference()) continue;
    builder.SetReference(
        *copy, *entities[original->referenced_->index_ - 1],
        original->kind_ == RelationKind::Owning ? RelationKind::Owning : RelationKind::Reference);
    // SetInverse fills both ends, so the second end of a pair finds its inverse set and is passed
    // over.
    if (original->inverse_ && copy->inverse_ == nullptr) {
      builder.SetInverse(*copy, *copies.at(original->inverse_));
    }
  }
  builder.Finish();
}

}  // namespace DataCache
