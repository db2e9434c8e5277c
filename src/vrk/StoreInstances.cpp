// The store's operations on single instances: deletion, value sequences, instance attributes.

#include <string>

#include "vrk/RelationAccess.hpp"
#include "vrk/Store.hpp"
#include "vrk/ValueTypeTables.hpp"

namespace vrk {

using hv::orv::Status;

void Store::DeleteInstance(ToInstDa* instance, bool /*owned*/, bool /*references*/,
                           bool /*notify*/) {
  RefuseIfReadOnly();
  ToInstDa* const doomed[] = {&Own(instance, u"the instance")};
  Check(structure_->DeleteInstances(doomed), u"deleting an instance");
}

ToInstDa* Store::GetValueInstance(ToInstDa* localColumn, uint32_t mode) {
  constexpr std::u16string_view kValues = u"values";
  ToInstDa& column = Own(localColumn, u"the local column");
  const uint32_t index = FindRelation(column, kValues);
  if (index == 0) return nullptr;
  const std::vector<ToInstDa*> current = Targets(column, index);
  if (!current.empty() && current.front() != nullptr) return current.front();
  if (mode == 0) return nullptr;
  const std::u16string_view entityName = ValueSequenceEntity(mode);
  if (entityName.empty()) return nullptr;
  ToEntityDa* entity = structure_->GetEntity(entityName);
  if (entity == nullptr) return nullptr;
  return CreateChild(&column, entity, String(kValues));
}

void Store::CreateInstanceAttribute(ToInstDa* instance, const String& name, uint32_t valueType) {
  RefuseIfReadOnly();
  ToInstDa& owner = Own(instance, u"the instance");
  if (name.empty()) Fail(Status::InvalidArgument, u"an instance attribute needs a name");
  const std::optional<DataCache::cValTypDa> type = InstanceAttributeType(valueType);
  if (!type) {
    Fail(Status::InstanceAttributeTypeNotSupported,
         u"no instance attribute can have that value type");
  }
  Check(owner.CreateInstanceAttribute(name.view(), *type),
        u"creating the instance attribute " + std::u16string(name.view()));
}

void Store::ListInstanceAttributeNames(ToInstDa* instance, hv::tfx::Vector<String>& names) {
  ToInstDa& owner = Own(instance, u"the instance");
  uint32_t count = 0;
  Check(owner.ListInstanceAttributes(nullptr, 0, count), u"listing instance attributes");
  std::vector<String> listed(count);
  Check(owner.ListInstanceAttributes(listed.data(), count, count), u"listing instance attributes");
  names.clear();
  names.reserve(count);
  for (String& name : listed) names.push_back(std::move(name));
}

}  // namespace vrk
