#include "measurement/InstanceLookup.hpp"

#include <unordered_set>
#include <vector>

#include "datacache/Attribute.hpp"
#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/ModelLookup.hpp"
#include "platform/Collation.hpp"

namespace hv::orv {

namespace {

using DataCache::cValTypDa;

/// The instance's references through the attribute at `index`, in order; empty when it holds
/// none or they cannot be read.
std::vector<ToInstDa*> ReadReferences(ToInstDa& instance, uint32_t index) {
  const int32_t count = instance.CountValues(index);
  if (count < 1) return {};
  std::vector<ToInstDa*> references(static_cast<std::size_t>(count), nullptr);
  if (instance.GetVal(index, 1, count, references.data(), cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return {};
  }
  return references;
}

}  // namespace

ToInstDa* FindChildInstDaByName(ToInstDa* instance, std::u16string_view relation,
                                std::u16string_view name) {
  const uint32_t index = FindAttributeIndex(*instance->GetMyEntity(), relation);
  if (index == 0) return nullptr;
  for (ToInstDa* child : ReadReferences(*instance, index)) {
    if (child == nullptr) continue;
    tfx::String childName;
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
  for (uint32_t next = 0; next < tree.size(); ++next) {
    ToInstDa* instance = tree[next];
    if (instance->GetKind() != DataCache::InstanceKind::FromFile) continue;
    const DataCache::ToEntityDa& entity = *instance->GetMyEntity();
    const uint32_t attributes = entity.CountAttributes();
    for (uint32_t index = 1; index <= attributes; ++index) {
      const DataCache::IAttributeDa* attribute = entity.GetAttributeAt(index - 1);
      if (attribute == nullptr || !attribute->IsReference() ||
          attribute->GetRelationKind() != DataCache::RelationKind::Owning ||
          instance->IsThereAChannel(index) == 0) {
        continue;
      }
      for (ToInstDa* child : ReadReferences(*instance, index)) {
        if (child != nullptr && listed.insert(child).second) tree.push_back(child);
      }
    }
  }
}

int32_t MakeExternIfUnmodified(ToInstDa* instance) noexcept {
  const auto kind = instance->GetKind();
  if (instance->GetModified() == 0 && kind != DataCache::InstanceKind::New &&
      kind != DataCache::InstanceKind::Loaded) {
    (void)instance->MakeExternNoDataCopy();
  }
  return 0;
}

}  // namespace hv::orv
