// An instance attribute's pseudo-instance: its life and its instance face, which refuses nearly
// everything and makes the bulks of "name" and "values".
#include "model/InstanceInstAttrib.hpp"

#include <mutex>
#include <new>

#include "datacache/Instance.hpp"
#include "measurement/BulkInstAttrib.hpp"
#include "model/Instance.hpp"
#include "orv/Exception.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

[[noreturn]] void Refuse() {
  ThrowError(u"not implemented for instance attributes", Status::NotImplemented);
}

}  // namespace

CInstanceInstAttrib::CInstanceInstAttrib(CInstance& owner, std::u16string_view name)
    : store_(owner.GetStorePtr()), owner_(&owner), name_(name) {}

// The members go in reverse order: the name, then the instance, then the store, whose lock the
// instance's last `Release` still takes.
CInstanceInstAttrib::~CInstanceInstAttrib() = default;

tInterfacePtr<IInstance> CInstanceInstAttrib::Create(CInstance& owner, std::u16string_view name) {
  auto* created = new (std::nothrow) CInstanceInstAttrib(owner, name);
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<IInstance>::Adopt(created);
}

CInstanceInstAttrib* CInstanceInstAttrib::From(IInstance* instance) noexcept {
  return dynamic_cast<CInstanceInstAttrib*>(instance);
}

IBulk* CInstanceInstAttrib::GetBulk(std::u16string_view attribute) {
  const std::scoped_lock lock(store_->GetLock());
  if (attribute.empty()) {
    ThrowError(u"Cannot create bulk: attribute name is empty", Status::AttributeNotFound);
  }
  if (platform::EqualIgnoringCase(attribute, u"name")) {
    return CreateBulkInstAttribName(*store_, name_);
  }
  if (!platform::EqualIgnoringCase(attribute, u"values")) {
    ThrowError(u"Cannot create bulk: attribute does not exist", Status::AttributeNotFound);
  }
  DataCache::ToInstDa* const instance = owner_->CheckInstanceAlive();
  store_->GetPluginStore()->PrepareInstance(instance);
  const DataCache::cValTypDa type = instance->GetInstanceAttributeType(name_);
  // The attribute went since this object was made (deleted, or undone).
  if (type == DataCache::cValTypDa{}) {
    ThrowError(u"corrupt instance attribute state", Status::InternalError);
  }
  return CreateBulkInstAttrib(*store_, *owner_, name_, AttributeTypeToContainerType(type));
}

IStore* CInstanceInstAttrib::GetStore() {
  owner_->CheckInstanceAlive();
  return tInterfacePtr<IStore>(store_).Detach();
}

void CInstanceInstAttrib::Refresh() {
  const std::scoped_lock lock(store_->GetLock());
  owner_->Refresh();
}

// Everything else an instance does has no meaning for an instance attribute.
std::u16string CInstanceInstAttrib::GetKey() { Refuse(); }
IMatrix* CInstanceInstAttrib::GetMatrix() { Refuse(); }
IInstance* CInstanceInstAttrib::CreateChild(std::u16string_view /*relation*/) { Refuse(); }
IInstance* CInstanceInstAttrib::CreateConcreteChild(std::u16string_view /*relation*/,
                                                    IEntity* /*entity*/) {
  Refuse();
}
void CInstanceInstAttrib::DeleteChild(std::u16string_view /*relation*/, IInstance* /*child*/) {
  Refuse();
}
void CInstanceInstAttrib::DeleteInstance() { Refuse(); }
void CInstanceInstAttrib::CommitInstance() { Refuse(); }
uint32_t CInstanceInstAttrib::GetInstAttrType(std::u16string_view /*name*/) { Refuse(); }
void CInstanceInstAttrib::CreateInstAttr(std::u16string_view /*name*/, uint32_t /*type*/) {
  Refuse();
}
void CInstanceInstAttrib::DeleteInstAttr(std::u16string_view /*name*/) { Refuse(); }
int32_t CInstanceInstAttrib::IsKindOf(IEntity* /*entity*/) { Refuse(); }
void CInstanceInstAttrib::AddChild(std::u16string_view /*relation*/, IInstance* /*child*/) {
  Refuse();
}
void CInstanceInstAttrib::RemoveChild(std::u16string_view /*relation*/, IInstance* /*child*/) {
  Refuse();
}
IMatrix* CInstanceInstAttrib::GetTypedMatrix(uint16_t /*matrixType*/) { Refuse(); }
void CInstanceInstAttrib::ReplaceInInstanceTreeFloat64(double /*oldValue*/, double /*newValue*/) {
  Refuse();
}
void CInstanceInstAttrib::AddChildAt(std::u16string_view /*relation*/, IInstance* /*child*/,
                                     uint32_t /*position*/) {
  Refuse();
}
IInstance* CInstanceInstAttrib::GetChildByName(std::u16string_view /*relation*/,
                                               std::u16string_view /*name*/) {
  Refuse();
}
IInstance* CInstanceInstAttrib::GetOrCreateChildByName(std::u16string_view /*relation*/,
                                                       std::u16string_view /*name*/,
                                                       IEntity* /*entity*/) {
  Refuse();
}
IContainer* CInstanceInstAttrib::GetInstanceAttributes() { Refuse(); }
bool CInstanceInstAttrib::IsValidInstanceAttributeName(std::u16string_view /*name*/,
                                                       uint32_t /*flags*/) {
  Refuse();
}
IBulk* CInstanceInstAttrib::FindBulk(std::u16string_view /*attribute*/) { Refuse(); }
IInstance* CInstanceInstAttrib::GetChildByIndex(std::u16string_view /*relation*/,
                                                uint32_t /*index*/) {
  Refuse();
}
int32_t CInstanceInstAttrib::DoesAttributeExist(std::u16string_view /*attribute*/) { Refuse(); }

}  // namespace hv::orv
