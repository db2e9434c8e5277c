/*
 * Builds a structure's model in two phases. While documents are read, BeginModel sets the
 * namespace that AddEntity gives to its entities, and AddAttribute hangs attributes on them; each
 * step is checked against the records kept here before the builder sees it. Relations stay as
 * names in their drafts until Finish, since a far end may be defined later than the relation.
 * Finish then resolves them in definition order, pairs inverses and closes the builder. Builder
 * errors are caught and turned into refusals that name the element at fault.
 */
#include "vrk/plugins/orv/ModelAssembly.hpp"

#include <utility>

#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

using DataCache::RelationKind;
using hv::tfx::String;

/// Whether the kinds of two ends of a relation fit: owning faces owned-by, plain faces plain.
bool KindsFit(RelationKind a, RelationKind b) {
  // Anything but the two ownership kinds must match itself, so a plain relation can't be the
  // inverse of an owning one.
  switch (a) {
    case RelationKind::Owning:
      return b == RelationKind::OwnedBy;
    case RelationKind::OwnedBy:
      return b == RelationKind::Owning;
    default:
      return a == b;
  }
}

}  // namespace

ModelAssembly::ModelAssembly(ToStructureDa& structure) : builder_(structure) {}

void ModelAssembly::BeginModel(std::u16string_view namespaceUri) {
  if (finished_) Refuse(u"a model comes after the instances");
  // The empty URI is an entry like the others, so a document set can hold one model without a
  // namespace.
  if (!namespaces_.emplace(namespaceUri).second) {
    Refuse(namespaceUri.empty() ? u"a model without a namespace is defined twice"
                                : u"the model " + Quoted(namespaceUri) + u" is defined twice");
  }
  currentNamespace_ = namespaceUri;
}

bool ModelAssembly::IsDefined(std::u16string_view namespaceUri) const {
  return namespaces_.contains(std::u16string(namespaceUri));
}

ModelAssembly::EntityRecord* ModelAssembly::FindEntity(std::u16string_view name) {
  const auto found = entities_.find(std::u16string(name));
  return found == entities_.end() ? nullptr : found->second.get();
}

std::optional<ModelAssembly::Found> ModelAssembly::FindAttribute(EntityRecord& entity,
                                                                 std::u16string_view name) {
  // The search climbs from the entity to its root, so an inherited attribute is found too. The
  // draft pointer in the result aims into the map's own node and stays valid when more attributes
  // are added.
  for (EntityRecord* e = &entity; e != nullptr; e = e->supertype) {
    const auto found = e->own.find(std::u16string(name));
    if (found != e->own.end()) return Found{found->second.first, &found->second.second};
  }
  return std::nullopt;
}

ToEntityDa& ModelAssembly::AddEntity(std::u16string_view name, std::u16string_view supertype,
                                     std::optional<DataCache::BaseType> baseType) {
  if (name.empty()) Refuse(u"an entity has no name");
  // Entities are looked up by name alone, so the same name in two namespaces counts as a
  // duplicate.
  if (FindEntity(name) != nullptr) Refuse(u"the entity " + Quoted(name) + u" is defined twice");
  EntityRecord* super = nullptr;
  if (!supertype.empty()) {
    // The supertype has to be defined already, which also rules out circles of inheritance: an
    // entity can name neither itself nor a later one.
    super = FindEntity(supertype);
    if (super == nullptr) {
      Refuse(u"the supertype " + Quoted(supertype) + u" of the entity " + Quoted(name) +
             u" is not defined before it");
    }
  }
  // The set spans all models, so a base type given in one namespace is taken for the others as
  // well.
  if (baseType && !baseTypes_.insert(*baseType).second) {
    Refuse(u"a second entity, " + Quoted(name) + u", has the same base type");
  }
  DataCache::EntityDefinition definition;
  definition.name = String(name);
  definition.supertype = super ? super->entity : nullptr;
  definition.baseType = baseType.value_or(DataCache::BaseType::None);
  definition.namespaceUri = String(std::u16string_view(currentNamespace_));
  ToEntityDa* entity = nullptr;
  try {
    entity = &builder_.CreateEntity(definition);
  } catch (const cErrCodeDa&) {
    // Refuse throws, so the pointer is set whenever the code below runs.
    Refuse(u"the entity " + Quoted(name) + u" cannot be part of the model");
  }
  // The supertype links and order_ hold plain pointers to the record, which stays in place when
  // its unique_ptr moves into the map. order_ is needed because the unordered map loses the order
  // of definition.
  auto record = std::make_unique<EntityRecord>(EntityRecord{entity, super, {}});
  order_.push_back(record.get());
  entities_.emplace(std::u16string(name), std::move(record));
  return *entity;
}

void ModelAssembly::AddAttribute(ToEntityDa& entity, AttributeDraft draft) {
  // The entity must come from this object's AddEntity; the lookup result is used without a null
  // test.
  EntityRecord& record = *FindEntity(entity.GetName().view());
  const std::u16string where = u" of the entity " + Quoted(entity.GetName().view());
  if (draft.name.empty()) Refuse(u"an attribute" + where + u" has no name", draft.line);
  // Inherited names count as well, so an entity can't redefine an attribute of its supertype.
  if (FindAttribute(record, draft.name)) {
    Refuse(u"the attribute " + Quoted(draft.name) + where + u" is defined twice", draft.line);
  }
  // Derived entities share the id of their root, hence one id per hierarchy, held by the entity
  // without a supertype.
  if (draft.isId) {
    if (record.supertype != nullptr) {
      Refuse(
          u"only an entity without a supertype has an id, not " + Quoted(entity.GetName().view()),
          draft.line);
    }
    // No structured binding here: it crashes clang-tidy 16's optional-access check.
    for (const auto& entry : record.own) {
      if (entry.second.second.isId) Refuse(u"a second id" + where, draft.line);
    }
  }
  // -1 means no limit and is exempt: minimum 2 with maximum -1 passes, minimum 2 with maximum 1 is
  // refused.
  if (draft.maximum != -1 && draft.maximum < draft.minimum) {
    Refuse(u"the attribute " + Quoted(draft.name) + where + u" has a max below its min",
           draft.line);
  }
  DataCache::AttributeDefinition definition;
  definition.name = String(std::u16string_view(draft.name));
  definition.baseName = String(std::u16string_view(draft.base));
  // The draft's own type counts only for plain attributes; an id is Int64 and a relation is
  // Instance whatever the draft says.
  definition.type =
      draft.isId ? cValTypDa::Int64 : (draft.isRelation ? cValTypDa::Instance : draft.type);
  definition.scalar = !draft.list;
  definition.optional = draft.optional;
  definition.minimum = draft.minimum;
  definition.maximum = draft.maximum;
  definition.enumeration = draft.items;
  definition.isId = draft.isId;
  DataCache::IAttributeDa* attribute = nullptr;
  try {
    attribute = &builder_.AddAttribute(entity, definition);
  } catch (const cErrCodeDa&) {
    Refuse(u"the attribute " + Quoted(draft.name) + where + u" cannot be part of the model",
           draft.line);
  }
  // The key is copied first because the same call moves the draft, and its name with it, into the
  // map.
  std::u16string name = draft.name;
  record.own.emplace(std::move(name), std::make_pair(attribute, std::move(draft)));
}

void ModelAssembly::ResolveRelation(EntityRecord& owner, Found relation,
                                    std::set<const void*>& paired) {
  const AttributeDraft& a = *relation.draft;
  const std::u16string what = u"the relation " + Quoted(a.name) + u" of the entity " +
                              Quoted(owner.entity->GetName().view());
  EntityRecord* target = FindEntity(a.to);
  if (target == nullptr)
    Refuse(what + u" refers to " + Quoted(a.to) + u", which is not defined", a.line);
  try {
    // An owned-by end is handed over as a plain reference; its ownership is expressed through the
    // owning end it is paired with below.
    builder_.SetReference(
        *relation.attribute, *target->entity,
        a.kind == RelationKind::Owning ? RelationKind::Owning : RelationKind::Reference);
  } catch (const cErrCodeDa&) {
    Refuse(what + u" cannot refer to " + Quoted(a.to), a.line);
  }
  if (a.inverse.empty()) {
    if (a.kind == RelationKind::OwnedBy) Refuse(what + u" is owned-by without an inverse", a.line);
    return;
  }
  const std::optional<Found> inverse = FindAttribute(*target, a.inverse);
  if (!inverse || !inverse->draft->isRelation) {
    Refuse(what + u" names " + Quoted(a.inverse) + u" of " + Quoted(a.to) +
               u" as its inverse, which is no relation there",
           a.line);
  }
  const AttributeDraft& b = *inverse->draft;
  EntityRecord* back = FindEntity(b.to);
  std::optional<Found> backAgain;
  // Matching names aren't enough, as another entity may have a relation of the same name. If
  // `orders` of Customer names `customer` of Order, then `customer` must name `orders`, and
  // looking that up from its own far end must lead back to the very same attribute object.
  if (back != nullptr && b.inverse == a.name) backAgain = FindAttribute(*back, b.inverse);
  if (!backAgain || backAgain->attribute != relation.attribute) {
    Refuse(what + u" and its inverse " + Quoted(a.inverse) + u" do not name each other", a.line);
  }
  if (!KindsFit(a.kind, b.kind)) {
    Refuse(what + u" and its inverse " + Quoted(a.inverse) + u" have kinds that do not fit",
           a.line);
  }
  // The far end refers back to this relation's entity or to one derived from it.
  if (!back->entity->IsKindOf(owner.entity)) {
    Refuse(what + u" and its inverse " + Quoted(a.inverse) + u" join entities that do not fit",
           a.line);
  }
  // Both ends of a pair come through here in turn. The first visit records both attributes, so the
  // second finds its own already present and doesn't set the inverse again with the ends swapped.
  if (paired.insert(relation.attribute).second && paired.insert(inverse->attribute).second) {
    builder_.SetInverse(*relation.attribute, *inverse->attribute);
  }
}

void ModelAssembly::Finish() {
  if (finished_) return;
  std::set<const void*> paired;
  for (EntityRecord* record : order_) {
    for (auto& [name, attribute] : record->own) {
      if (attribute.second.isRelation) {
        ResolveRelation(*record, Found{attribute.first, &attribute.second}, paired);
      }
    }
  }
  try {
    builder_.Finish();
  } catch (const cErrCodeDa&) {
    Refuse(u"the model's entities and relations do not fit together");
  }
  // Set only after everything succeeded; a refusal on the way leaves the model unfinished.
  finished_ = true;
}

}  // namespace vrk::orvdoc
