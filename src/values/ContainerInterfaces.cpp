// Instances, instance lists and stores in a container: each element holds one reference to the
// object's `IInstance` or `IStore` face.
#include <utility>
#include <vector>

#include "model/InstList.hpp"
#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "values/Container.hpp"

namespace hv::orv {

IUnknown* CContainer::TakeFirstInterface(ValueType type, std::u16string_view wrongType) {
  if (value_.GetType() != static_cast<uint32_t>(type)) {
    ThrowError(wrongType, Status::ContainerTypeMismatch);
  }
  if (value_.GetCount() == 0) ThrowError(u"GetScalar: Container is empty", Status::NoData);
  return std::exchange(value_.Elements<IUnknown*>()[0], nullptr);
}

void CContainer::SetOneInterface(ValueType type, IUnknown* face, std::u16string_view wrongType) {
  const uint32_t held = value_.GetType();
  if (held != static_cast<uint32_t>(type) && held != 0) {
    ThrowError(wrongType, Status::ContainerTypeMismatch);
  }
  // A null element would only wait to fail in whoever reads it.
  if (face == nullptr) ThrowError(u"invalid parameter: NULL pointer", Status::InvalidArgument);
  const bool stored =
      type == ValueType::Instance ? value_.SetInstances(1, &face) : value_.SetStores(1, &face);
  if (!stored) ThrowError(u"Out of memory", Status::OutOfMemory);
}

IInstance* CContainer::GetInstance() {
  return static_cast<IInstance*>(
      TakeFirstInterface(ValueType::Instance, u"Container does not contain instances"));
}

void CContainer::SetInstance(IInstance* instance) {
  SetOneInterface(ValueType::Instance, instance, u"Container does not contain instances");
}

IStore* CContainer::GetStore() {
  return static_cast<IStore*>(
      TakeFirstInterface(ValueType::Store, u"Container does not contain a store"));
}

void CContainer::SetStore(IStore* store) {
  SetOneInterface(ValueType::Store, store, u"Container is not of correct type");
}

IInstList* CContainer::GetInstList() {
  if (value_.GetType() != static_cast<uint32_t>(ValueType::Instance)) {
    ThrowError(u"Container does not contain instances", Status::ContainerTypeMismatch);
  }
  std::vector<IInstance*> instances;
  instances.reserve(static_cast<std::size_t>(value_.GetCount()));
  for (IUnknown** p = InstancesBegin(); p != InstancesEnd(); ++p) {
    instances.push_back(static_cast<IInstance*>(*p));
  }
  return CInstList::CreateFromArray(instances.data(), static_cast<uint32_t>(instances.size()))
      .Detach();
}

void CContainer::SetInstList(IInstList* list) {
  const uint32_t held = value_.GetType();
  if (held != static_cast<uint32_t>(ValueType::Instance) && held != 0) {
    ThrowError(u"Container does not contain instances", Status::ContainerTypeMismatch);
  }
  const CInstList* own = CInstList::From(list);
  if (own == nullptr) ThrowError(u"invalid parameter instlist", Status::InvalidArgument);
  // An empty list empties the container too: its value is the list's instances, none.
  if (!value_.SetInstances(own->GetItems())) {
    ThrowError(u"Out of memory", Status::OutOfMemory);
  }
}

}  // namespace hv::orv
