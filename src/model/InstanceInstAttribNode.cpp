// An instance attribute's pseudo-instance as a node: "name" is its own read-only text, "values"
// goes to the owning instance with the attribute name as path.
#include <mutex>

#include "model/ClientVersion.hpp"
#include "model/Instance.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/Exception.hpp"
#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/Container.hpp"

namespace hv::orv {

namespace {

enum class Property { Name, Values, Other };

Property PropertyOf(std::u16string_view path) {
  if (platform::EqualIgnoringCase(path, u"name")) return Property::Name;
  if (platform::EqualIgnoringCase(path, u"values")) return Property::Values;
  return Property::Other;
}

[[noreturn]] void RefuseNotImplemented() {
  ThrowError(u"not implemented for instance attributes", Status::NotImplemented);
}
[[noreturn]] void RefuseUnknownPath() {
  ThrowError(u"unknown attribute name", Status::InvalidPath);
}
[[noreturn]] void RefuseNameConversion() {
  ThrowError(u"invalid conversion of instance attribute name", Status::IllegalConversion);
}
[[noreturn]] void RefuseNameWrite() {
  ThrowError(u"cannot directly set instance attribute name", Status::InvalidArgument);
}
[[noreturn]] void RefuseReferences() {
  ThrowError(u"instance attribute do not have reference attributes", Status::IllegalConversion);
}

/// A typed access to "values": `call` on the owning instance, alive, under the store lock.
/// "name" is refused by `refuseName`, any other path as unknown.
template <class Call>
auto ForwardValues(CStore& store, CInstance& owner, std::u16string_view path, void (*refuseName)(),
                   Call call) {
  const Property property = PropertyOf(path);
  if (property == Property::Name) refuseName();
  if (property != Property::Values) RefuseUnknownPath();
  const std::scoped_lock lock(store.GetLock());
  owner.CheckInstanceAlive();
  return call(owner);
}

}  // namespace

// The node base's typed operations of the four types no instance attribute has come here, so
// outside environment 104 they fail as every other use of the whole value does.
IContainer* CInstanceInstAttrib::GetValue(std::u16string_view path) {
  if (!TreatsInstAttrsAsInstances(store_->GetEnvironmentId())) RefuseNotImplemented();
  switch (PropertyOf(path)) {
    case Property::Name: {
      owner_->CheckInstanceAlive();
      auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
      container->SetScalarString(name_);
      return container.Detach();
    }
    case Property::Values: {
      auto bulk = tInterfacePtr<IBulk>::Adopt(GetBulk(path));
      return bulk->GetValues();
    }
    case Property::Other:
      break;
  }
  RefuseNotImplemented();
}

void CInstanceInstAttrib::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) {
  RefuseNotImplemented();
}

void CInstanceInstAttrib::GetPersistentKey(std::u16string& /*key*/) { RefuseNotImplemented(); }

IUnknown* CInstanceInstAttrib::EvalPath(std::u16string_view /*path*/) { RefuseNotImplemented(); }

uint8_t CInstanceInstAttrib::GetScalarUInt8(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarUInt8(name_); });
}
int16_t CInstanceInstAttrib::GetScalarInt16(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarInt16(name_); });
}
int32_t CInstanceInstAttrib::GetScalarInt32(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarInt32(name_); });
}
int64_t CInstanceInstAttrib::GetScalarInt64(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarInt64(name_); });
}
float CInstanceInstAttrib::GetScalarFloat32(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarFloat32(name_); });
}
double CInstanceInstAttrib::GetScalarFloat64(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarFloat64(name_); });
}
orvTime CInstanceInstAttrib::GetScalarTime(std::u16string_view path) {
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarTime(name_); });
}

std::u16string CInstanceInstAttrib::GetScalarString(std::u16string_view path) {
  // The name is this object's own copy, but a pseudo-instance over a gone instance is gone too.
  if (PropertyOf(path) == Property::Name) {
    owner_->CheckInstanceAlive();
    return std::u16string(name_);
  }
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarString(name_); });
}

uint16_t CInstanceInstAttrib::GetScalarFlag(std::u16string_view path) {
  // The name is valid as long as its instance exists.
  if (PropertyOf(path) == Property::Name) {
    owner_->CheckInstanceAlive();
    return kFlagValid;
  }
  return ForwardValues(*store_, *owner_, path, RefuseNameConversion,
                       [this](CInstance& owner) { return owner.GetScalarFlag(name_); });
}

IInstance* CInstanceInstAttrib::GetInstance(std::u16string_view /*path*/) { RefuseReferences(); }
IInstList* CInstanceInstAttrib::GetInstList(std::u16string_view /*path*/) { RefuseReferences(); }
void CInstanceInstAttrib::SetInstList(std::u16string_view /*path*/, IInstList* /*list*/) {
  RefuseReferences();
}

void CInstanceInstAttrib::SetScalarUInt8(std::u16string_view path, uint8_t value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarUInt8(name_, value); });
}
void CInstanceInstAttrib::SetScalarInt16(std::u16string_view path, int16_t value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarInt16(name_, value); });
}
void CInstanceInstAttrib::SetScalarInt32(std::u16string_view path, int32_t value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarInt32(name_, value); });
}
void CInstanceInstAttrib::SetScalarInt64(std::u16string_view path, int64_t value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarInt64(name_, value); });
}
void CInstanceInstAttrib::SetScalarFloat32(std::u16string_view path, float value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarFloat32(name_, value); });
}
void CInstanceInstAttrib::SetScalarFloat64(std::u16string_view path, double value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarFloat64(name_, value); });
}
void CInstanceInstAttrib::SetScalarString(std::u16string_view path, std::u16string_view value) {
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarString(name_, value); });
}

void CInstanceInstAttrib::SetScalarFlag(std::u16string_view path, uint16_t flag) {
  if (PropertyOf(path) == Property::Name) {
    ThrowError(u"instance attribute name does not support flag", Status::FlagNotSupported);
  }
  ForwardValues(*store_, *owner_, path, RefuseNameWrite,
                [&](CInstance& owner) { owner.SetScalarFlag(name_, flag); });
}

}  // namespace hv::orv
