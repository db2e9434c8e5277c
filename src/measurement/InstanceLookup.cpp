/*
 * Follows references from one data-cache instance to others, by attribute index or by relation
 * name. Indexes count from 1; the child search and `GetNthReference` take 0 to mean that the
 * entity lacks the relation. `ReadReferences` fetches a whole relation at once and serves both the
 * child search and the tree walk, while `GetNthReference` reads a single slot.
 */
#include "measurement/InstanceLookup.hpp"

#include <unordered_set>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/Instance.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;

}  // namespace

// `face` adopts the reference that wrapping hands out and drops it on return, so the result has to
// take its own before that.
tInterfacePtr<CInstance> HoldInstance(CStore& store, ToInstDa* instance) {
  const auto face = tInterfacePtr<IInstance>::Adopt(store.WrapInstDa(instance));
  return tInterfacePtr<CInstance>(CInstance::From(face.Get()));
}

std::optional<std::vector<ToInstDa*>> ReadReferences(ToInstDa& instance, uint32_t index) {
  const int32_t count = instance.CountValues(index);
  if (count < 1) return std::vector<ToInstDa*>{};
  std::vector<ToInstDa*> references(static_cast<std::size_t>(count), nullptr);
  // The read starts at value 1 and fills `count` slots, so the buffer must be sized to `count`
  // beforehand.
  if (instance.GetVal(index, 1, count, references.data(), cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return std::nullopt;
  }
  return references;
}

std::optional<std::vector<ToInstDa*>> ReadReferences(ToInstDa& instance,
                                                     std::u16string_view relation) {
  return ReadReferences(instance, instance.GetChannelIndex(relation));
}

ToInstDa* FindChildInstDaByName(ToInstDa* instance, std::u16string_view relation,
                                std::u16string_view name) {
  const uint32_t index = FindAttributeIndex(*instance->GetMyEntity(), relation);
  if (index == 0) return nullptr;
  const auto children = ReadReferences(*instance, index);
  if (!children) return nullptr;
  for (ToInstDa* child : *children) {
    if (child == nullptr) continue;
    tfx::String childName;
    // A child whose name cannot be read is passed over like one with another name; the search goes
    // on.
    if (child->GetVal(names::kName, 1, 1, &childName, cValTypDa::Text) == DataCache::Err::Ok &&
        platform::EqualIgnoringCase(childName, name)) {
      return child;
    }
  }
  return nullptr;
}

ToInstDa* GetNthReference(ToInstDa* instance, std::u16string_view relation, uint32_t position) {
  const uint32_t index = FindAttributeIndex(*instance->GetMyEntity(), relation);
  if (index == 0 || position == 0) return nullptr;
  const int32_t count = instance->CountValues(index);
  // Testing against `count` first keeps the later cast to a signed value in range. With two
  // references, position 2 is read and position 3 gives null.
  if (count < 1 || position > static_cast<uint32_t>(count)) return nullptr;
  ToInstDa* reference = nullptr;
  if (instance->GetVal(index, static_cast<int32_t>(position), 1, &reference, cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return nullptr;
  }
  return reference;
}

void CollectInstanceTree(ToInstDa* root, InstDaVector& tree) {
  tree.reserve(1000);
  tree.push_back(root);
  // Ownership should form a tree; the guard keeps a model that lets an instance be owned twice
  // from listing it twice or walking a cycle for ever.
  std::unordered_set<const ToInstDa*> listed{root};
  // `tree` is both the result and the queue: children appended here are visited later, so the size
  // is read anew each round. If the root owns A and B, and A owns C, the order is root, A, B, C.
  for (uint32_t next = 0; next < tree.size(); ++next) {
    ToInstDa* instance = tree[next];
    // Instances of another kind stay listed, but their own children are not followed.
    if (instance->GetKind() != DataCache::InstanceKind::FromFile) continue;
    const DataCache::ToEntityDa& entity = *instance->GetMyEntity();
    const uint32_t attributes = entity.CountAttributes();
    for (uint32_t index = 1; index <= attributes; ++index) {
      // The entity counts attributes from 0 and the instance from 1, so index 1 pairs with
      // `GetAttributeAt(0)`.
      const DataCache::IAttributeDa* attribute = entity.GetAttributeAt(index - 1);
      if (attribute == nullptr || !attribute->IsReference() ||
          attribute->GetRelationKind() != DataCache::RelationKind::Owning ||
          instance->IsThereAChannel(index) == 0) {
        continue;
      }
      const auto children = ReadReferences(*instance, index);
      if (!children) continue;
      for (ToInstDa* child : *children) {
        if (child != nullptr && listed.insert(child).second) tree.push_back(child);
      }
    }
  }
}

int32_t MakeExternIfUnmodified(ToInstDa* instance) noexcept {
  const auto kind = instance->GetKind();
  // New and loaded instances keep their values even when unmodified.
  if (instance->GetModified() == 0 && kind != DataCache::InstanceKind::New &&
      kind != DataCache::InstanceKind::Loaded) {
    (void)instance->MakeExternNoDataCopy();
  }
  return 0;
}

}  // namespace hv::orv
