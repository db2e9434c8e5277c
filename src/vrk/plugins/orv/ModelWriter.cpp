/*
 * Writes a structure's model as markup, in the form a reader can take in from top to bottom.
 * NamespaceGroups sorts the entities into one group per namespace and orders the groups by
 * inheritance; WriteModels then turns each group into an element, with WriteEntity and
 * WriteAttribute filling in the levels below. Values equal to the format's defaults are left out,
 * and inherited attributes are written only with the entity that defines them. All text is
 * appended to one string, so a refusal can leave it partly written.
 */
#include "vrk/plugins/orv/ModelWriter.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vrk/plugins/orv/MarkupText.hpp"
#include "vrk/plugins/orv/Refusal.hpp"
#include "vrk/plugins/orv/Vocabulary.hpp"

namespace vrk::orvdoc {
namespace {

namespace el = element;
namespace at = attribute;
using DataCache::IAttributeDa;
using DataCache::RelationKind;

/// The entities of each namespace in order, the namespaces so that each comes after those its
/// entities derive from.
std::vector<std::vector<const ToEntityDa*>> NamespaceGroups(const ToStructureDa& structure) {
  std::vector<std::u16string> uris;
  std::vector<std::vector<const ToEntityDa*>> groups;
  std::map<const ToEntityDa*, std::size_t> groupOf;
  for (uint32_t i = 1; i <= structure.CountEntities(); ++i) {
    const ToEntityDa* entity = structure.GetEntity(i);
    // Entities without a namespace get the empty URI and so form a group of their own.
    const std::u16string uri(entity->GetNamespace() ? entity->GetNamespace()->uri.view() : u"");
    auto found = std::ranges::find(uris, uri);
    if (found == uris.end()) {
      uris.push_back(uri);
      groups.emplace_back();
      found = uris.end() - 1;
    }
    const auto group = static_cast<std::size_t>(found - uris.begin());
    groups[group].push_back(entity);
    groupOf[entity] = group;
  }
  // Kahn's order, the first namespace first among those free to come.
  const std::size_t n = groups.size();
  // before[h][g] means that group h has to be written ahead of group g.
  std::vector<std::vector<bool>> before(n, std::vector<bool>(n, false));
  for (const auto& [entity, group] : groupOf) {
    // Inheritance inside one namespace is skipped; it would make the group wait for itself.
    if (const ToEntityDa* super = entity->GetSupertype(); super && groupOf[super] != group) {
      before[groupOf[super]][group] = true;
    }
  }
  std::vector<bool> placed(n, false);
  std::vector<std::vector<const ToEntityDa*>> ordered;
  while (ordered.size() < n) {
    std::size_t next = n;
    // The scan restarts at the first group each round. With groups A, B, C where A derives from B,
    // round one places B, round two A, round three C.
    for (std::size_t g = 0; g < n && next == n; ++g) {
      if (placed[g]) continue;
      bool free = true;
      for (std::size_t h = 0; h < n; ++h) free = free && (placed[h] || !before[h][g]);
      if (free) next = g;
    }
    // Groups remain but each waits for another, so no order exists.
    if (next == n) Refuse(u"the model's namespaces derive from one another in a circle");
    placed[next] = true;
    ordered.push_back(std::move(groups[next]));
  }
  return ordered;
}

void WriteAttribute(std::u16string& out, const IAttributeDa& a) {
  const bool relation = a.IsReference();
  AppendStartTag(out, 3, a.IsId() ? el::kId : relation ? el::kRelation : el::kAttribute);
  AppendAttribute(out, at::kName, a.GetAppName().view());
  if (!a.GetBaseName().empty()) AppendAttribute(out, at::kBase, a.GetBaseName().view());
  // An id carries just its names, as its type and cardinality are fixed.
  if (a.IsId()) {
    out += u"/>\n";
    return;
  }
  if (!relation) {
    const std::optional<std::u16string_view> type = TypeName(a.GetType());
    if (!type) {
      Refuse(u"the attribute " + Quoted(a.GetAppName().view()) +
             u" has a type the format cannot keep");
    }
    AppendAttribute(out, at::kType, *type);
  } else {
    AppendAttribute(out, at::kTo, a.GetReferencedEntity()->GetName().view());
  }
  if (!a.IsScalar()) AppendAttribute(out, at::kList, kYes);
  if (!a.IsOptional()) AppendAttribute(out, at::kOptional, kNo);
  int32_t minimum = 0;
  int32_t maximum = 0;
  a.GetCardinality(minimum, maximum);
  if (minimum != 0) AppendAttribute(out, at::kMin, Decimal(minimum));
  // The default maximum depends on the shape: 1 for a scalar, no limit for a list. A list limited
  // to 5 gets a max of 5, while an unlimited one gets none.
  if (maximum != (a.IsScalar() ? 1 : -1)) {
    AppendAttribute(out, at::kMax, maximum == -1 ? std::u16string(kUnlimited) : Decimal(maximum));
  }
  if (relation) {
    if (a.GetRelationKind() != RelationKind::Reference) {
      AppendAttribute(out, at::kKind, KindName(a.GetRelationKind()));
    }
    if (a.GetInverse() != nullptr)
      AppendAttribute(out, at::kInverse, a.GetInverse()->GetAppName().view());
  }
  if (!a.HasEnumeration()) {
    out += u"/>\n";
    return;
  }
  out += u">\n";
  for (const auto& item : a.GetEnumItems()) {
    AppendStartTag(out, 4, el::kItem);
    AppendAttribute(out, at::kText, item.text.view());
    AppendAttribute(out, at::kNumber, Decimal(item.value));
    out += u"/>\n";
  }
  AppendEndTag(out, 3, el::kAttribute);
}

void WriteEntity(std::u16string& out, const ToEntityDa& entity) {
  AppendStartTag(out, 2, el::kEntity);
  AppendAttribute(out, at::kName, entity.GetName().view());
  const ToEntityDa* super = entity.GetSupertype();
  if (super) AppendAttribute(out, at::kSupertype, super->GetName().view());
  // The base type is written on the entity that is its own base entity; on a derived one it would
  // repeat what the supertype says.
  if (entity.GetBaseEntity() == &entity && entity.GetBaseType() != DataCache::BaseType::None) {
    AppendAttribute(out, at::kBaseType, BaseTypeName(entity.GetBaseType()));
  }
  // Inherited attributes take the first indexes. With 3 inherited out of 5, the loop below writes
  // indexes 3 and 4.
  const uint32_t inherited = super ? super->CountAttributes() : 0;
  if (entity.CountAttributes() == inherited) {
    out += u"/>\n";
    return;
  }
  out += u">\n";
  for (uint32_t i = inherited; i < entity.CountAttributes(); ++i) {
    WriteAttribute(out, *entity.GetAttributeAt(i));
  }
  AppendEndTag(out, 2, el::kEntity);
}

}  // namespace

void WriteModels(std::u16string& out, const ToStructureDa& structure) {
  for (const auto& group : NamespaceGroups(structure)) {
    AppendStartTag(out, 1, el::kModel);
    // A group is created together with its first entity, so front() exists, and its namespace
    // holds for the whole group.
    const DataCache::ModelNamespace* ns = group.front()->GetNamespace();
    if (ns != nullptr) AppendAttribute(out, at::kNamespace, ns->uri.view());
    out += u">\n";
    for (const ToEntityDa* entity : group) WriteEntity(out, *entity);
    AppendEndTag(out, 1, el::kModel);
  }
}

}  // namespace vrk::orvdoc
