#include "values/Container.hpp"

#include <limits>
#include <new>

#include "orv/IInstance.hpp"
#include "orv/IStore.hpp"
#include "store/PersistentKeyWriter.hpp"
#include "tfx/TaskMemory.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

constexpr uint32_t Code(ValueType type) { return static_cast<uint32_t>(type); }

bool IsInterfaceType(uint32_t type) {
  return type == Code(ValueType::Instance) || type == Code(ValueType::Store);
}

}  // namespace

CContainer::CContainer(const CContainer& other)
    : tObject(), flagsSet_(other.flagsSet_), flags_(other.flags_) {
  const ValueArray& source = other.value_;
  if (source.GetCount() == 0) {
    value_.SetType(source.GetType());
  } else if (!value_.Assign(source.GetType(), source.GetData(), source.GetCount())) {
    throw tfx::BadAllocation();
  }
  if (source.GetType() == Code(ValueType::Enum)) value_.MarkEnum();
}

CContainer::CContainer(std::span<const std::u16string> strings) {
  if (strings.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) ||
      !value_.SetStrings(static_cast<int32_t>(strings.size()), strings.data())) {
    throw tfx::BadAllocation();
  }
}

uint32_t CContainer::Size() { return static_cast<uint32_t>(value_.GetCount()); }

uint32_t CContainer::GetType() { return value_.GetType(); }

void CContainer::Clear() {
  flags_.clear();
  flagsSet_ = false;
  value_.Clear();
}

uint32_t CContainer::Resize(uint32_t count) {
  const uint32_t type = value_.GetType();
  if (type == Code(ValueType::None)) {
    ThrowError(u"resize needs to have datatype", Status::ContainerTypeMismatch);
  }
  if (IsInterfaceType(type)) {
    ThrowError(u"resize not for this datatype", Status::ContainerTypeMismatch);
  }
  // A count beyond what a block can hold fails like a block that cannot be had.
  if (!ElementsFit(type, count) || !value_.Resize(static_cast<int32_t>(count)) || Size() != count) {
    ThrowError(u"resize did not work. Not enough memory?", Status::InvalidContainer);
  }
  return Size();
}

bool CContainer::Holds(ValueType type) const noexcept {
  const uint32_t held = value_.GetType();
  return held == Code(type) || (type == ValueType::String && held == Code(ValueType::Enum));
}

void* CContainer::GetCheckedData(uint32_t type) {
  if (!Holds(static_cast<ValueType>(type))) {
    ThrowError(u"Container does not contain the correct datatype", Status::ContainerTypeMismatch);
  }
  if (value_.GetCount() == 0) ThrowError(u"Container is empty", Status::NoData);
  return value_.GetData();
}

IUnknown** CContainer::InstancesBegin() {
  if (value_.GetType() != Code(ValueType::Instance)) {
    ThrowError(u"Container is not of correct type", Status::ContainerTypeMismatch);
  }
  return value_.Elements<IUnknown*>();
}

IUnknown** CContainer::InstancesEnd() { return InstancesBegin() + value_.GetCount(); }

IContainer* CContainer::GetValue(std::u16string_view /*path*/) {
  ThrowError(u"", Status::NotImplemented);
}

void CContainer::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) {
  ThrowError(u"", Status::NotImplemented);
}

IUnknown* CContainer::EvalPath(std::u16string_view /*path*/) {
  ThrowError(u"", Status::NotImplemented);
}

void CContainer::GetPersistentKey(std::u16string& key) {
  const uint32_t type = value_.GetType();
  if (!IsInterfaceType(type)) {
    ThrowError(u"cannot create persistent key for current content of container",
               Status::IllegalContent);
  }
  AddressGroupWriter writer;
  IUnknown* const* elements = value_.Elements<IUnknown*>();
  for (int32_t i = 0; i < value_.GetCount(); ++i) {
    // An element taken out by GetInstance or GetStore is no longer the container's to name.
    if (elements[i] == nullptr) continue;
    if (type == Code(ValueType::Instance)) {
      writer.AddInstance(*static_cast<IInstance*>(elements[i]));
    } else {
      writer.AddStore(*static_cast<IStore*>(elements[i]));
    }
  }
  key = std::u16string(writer.GetDocument().view());
}

}  // namespace hv::orv
