#include <unordered_map>

#include "datacache/Edits.hpp"
#include "datacache/InstanceTree.hpp"
#include "datacache/Operation.hpp"

namespace DataCache {
namespace {

/// Whether the instances of `target` (another structure's entity) take those of `source` value for
/// value: the same attributes at the same indices, stored alike.
bool SameShape(const ToEntityDa& source, const ToEntityDa& target) {
  if (source.CountAttributes() != target.CountAttributes()) return false;
  for (uint32_t p = 0; p < source.CountAttributes(); ++p) {
    const IAttributeDa& a = *source.GetAttributeAt(p);
    const IAttributeDa& b = *target.GetAttributeAt(p);
    if (a.GetAppName() != b.GetAppName() || a.StoredType() != b.StoredType() ||
        a.IsId() != b.IsId() || a.GetRelationKind() != b.GetRelationKind() ||
        a.HasEnumeration() != b.HasEnumeration()) {
      return false;
    }
  }
  return true;
}

}  // namespace

/// The steps of `ToInstDa::CopyRecursive`, each run inside its journaled operation on the target.
struct TreeCopy {
  ToStructureDa& target;
  bool sameStructure;
  std::unordered_map<const ToEntityDa*, ToEntityDa*> entities;
  std::unordered_map<const ToInstDa*, ToInstDa*> copies;

  /// The target's entity for a source entity; null when the target's model has none like it.
  ToEntityDa* EntityFor(ToEntityDa& source) {
    if (sameStructure) return &source;
    const auto [found, fresh] = entities.try_emplace(&source, nullptr);
    if (fresh) {
      ToEntityDa* candidate = target.GetEntity(source.GetName().view());
      if (candidate != nullptr && SameShape(source, *candidate)) found->second = candidate;
    }
    return found->second;
  }

  /// What a reference of the copy names in place of `original`: its copy when it is in the tree.
  /// One outside the tree is kept in the same structure, unless the far end of `relation` holds
  /// a single reference, which the original would lose; in another structure it is dropped.
  ToInstDa* Mapped(ToInstDa* original, const IAttributeDa* relation) const {
    if (original == nullptr || original->IsDeleted()) return nullptr;
    if (const auto found = copies.find(original); found != copies.end()) return found->second;
    const IAttributeDa* inverse = relation ? relation->GetInverse() : nullptr;
    return sameStructure && (inverse == nullptr || !inverse->IsScalar()) ? original : nullptr;
  }

  /// Values with their unset state, and instance attributes.
  cErrCodeDa CopyValues(const ToInstDa& original, ToInstDa& copy) const {
    const ToStructureDa& source = *original.structure_;
    for (uint32_t index = 1; index <= original.columns_.size(); ++index) {
      const ValueColumn* column = original.columns_[index - 1].get();
      const IAttributeDa& attribute = *copy.Attribute(index);
      if (column == nullptr || column->Length() == 0 || attribute.IsReference() ||
          attribute.IsId()) {
        continue;
      }
      const uint64_t length = column->Length();
      Values run = MakeValues(column->Type());
      const cErrCodeDa read = std::visit(
          [&](auto& v) {
            v.resize(length);
            return column->Read(0, length, v.data(), column->Type(), source.GetConverter(),
                                source.GetExternBlockSize());
          },
          run);
      if (read != Err::Ok) return read;
      ValueColumn* into = nullptr;
      const cErrCodeDa prepared = Edits::Prepare(copy, attribute, into);
      if (prepared != Err::Ok) return prepared;
      Edits::Put(copy, attribute, *into, 0, std::move(run));
      uint64_t unsetFirst = 0;
      uint64_t unsetEnd = 0;
      auto flush = [&] {
        if (unsetEnd > unsetFirst)
          Edits::Unset(copy, attribute, *into, unsetFirst, unsetEnd - unsetFirst);
      };
      column->Mask().ForEachUnset(0, length, [&](uint64_t position) {
        if (position != unsetEnd) {
          flush();
          unsetFirst = position;
        }
        unsetEnd = position + 1;
      });
      flush();
    }
    if (!original.instanceAttributes_) return Err::Ok;
    InstanceAttributes& items = *original.instanceAttributes_;
    for (std::size_t k = 0; k < items.Count(); ++k) {
      const InstanceAttribute& item = items.At(k);
      Edits::CreateInstanceAttribute(
          copy, std::make_unique<InstanceAttribute>(item.name, item.value.Type()));
      if (!item.value.IsSet(0)) continue;
      Values one = item.value.Data();
      if (auto* refs = std::get_if<Run<ToInstDa*>>(&one)) {
        refs->front() = Mapped(refs->front(), nullptr);
        if (refs->front() == nullptr) continue;
      }
      Edits::PutInstanceAttribute(copy, copy.instanceAttributes_->Count() - 1, std::move(one));
    }
    return Err::Ok;
  }

  /// References, once every copy exists; each list keeps its order.
  cErrCodeDa CopyReferences(const ToInstDa& original, ToInstDa& copy) const {
    std::vector<ToInstDa*> targets;
    for (uint32_t index = 1; index <= original.columns_.size(); ++index) {
      const ValueColumn* column = original.columns_[index - 1].get();
      const IAttributeDa& attribute = *copy.Attribute(index);
      if (column == nullptr || !attribute.IsReference()) continue;
      targets.clear();
      for (ToInstDa* reference : column->Refs()) {
        if (ToInstDa* mapped = Mapped(reference, &attribute)) targets.push_back(mapped);
      }
      if (targets.empty()) continue;
      const cErrCodeDa written = copy.SetVal(index, 1, static_cast<int32_t>(targets.size()),
                                             targets.data(), cValTypDa::Instance);
      if (written != Err::Ok) return written;
    }
    return Err::Ok;
  }
};

cErrCodeDa ToInstDa::CopyRecursive(ToStructureDa* target, ToInstDa*& copy) {
  copy = nullptr;
  if (target == nullptr) return Err::OtherStructure;
  if (deleted_) return Err::InstanceDeleted;
  ToInstDa* root = nullptr;
  const cErrCodeDa status = Guarded(*target, true, [&] {
    TreeCopy plan{*target, target == structure_, {}, {}};
    const std::vector<ToInstDa*> tree = OwnedTree(*this);
    std::vector<ToInstDa*> made;
    made.reserve(tree.size());
    for (ToInstDa* original : tree) {
      ToEntityDa* entity = plan.EntityFor(*original->entity_);
      if (entity == nullptr) return Err::ModelMismatch;
      ToInstDa* instance = nullptr;
      const cErrCodeDa created = target->CreateInstance(*entity, instance);
      if (created != Err::Ok) return created;
      plan.copies.emplace(original, instance);
      made.push_back(instance);
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
      const cErrCodeDa copied = plan.CopyValues(*tree[i], *made[i]);
      if (copied != Err::Ok) return copied;
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
      const cErrCodeDa linked = plan.CopyReferences(*tree[i], *made[i]);
      if (linked != Err::Ok) return linked;
    }
    root = made.front();
    return Err::Ok;
  });
  if (status == Err::Ok) copy = root;
  return status;
}

}  // namespace DataCache
