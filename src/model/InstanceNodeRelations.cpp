// An instance's references by name: one instance, or the instances of a relation as a list.
#include <mutex>
#include <vector>

#include "datacache/Instance.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/ClientVersion.hpp"
#include "model/InstList.hpp"
#include "model/Instance.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "model/InstanceNodeDirect.hpp"
#include "orv/Exception.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/Vector.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {
namespace {

using DataCache::cErrCodeDa;
using DataCache::cValTypDa;
using DataCache::ToInstDa;
namespace Err = DataCache::Err;

bool IsInstanceAttributes(std::u16string_view path) {
  return platform::EqualIgnoringCase(path, kInstanceAttributes);
}

/// A list of the pseudo-instances of the instance's instance attributes, in the store's order.
tInterfacePtr<IInstList> ListInstanceAttributes(CInstance& self, CStore& store) {
  tfx::Vector<tfx::String> names;
  store.GetPluginStore()->ListInstanceAttributeNames(self.CheckInstanceAlive(), names);
  tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
  for (const tfx::String& name : names) {
    tInterfacePtr<IInstance> pseudo = CInstanceInstAttrib::Create(self, name);
    list->PushBack(pseudo.Get());
  }
  return list;
}

/// The wrappers of the relation's references in its order; null when the data cache cannot
/// read them, so that the path route answers.
tInterfacePtr<IInstList> ListReferences(CStore& store, ToInstDa& instance, uint32_t index) {
  int32_t count = 0;
  const cErrCodeDa status = instance.CountValues(index, count);
  if (status == Err::PluginTimeout) ThrowError(u"plugin indicated timeout", Status::Timeout);
  if (status == Err::PluginPermissionDenied) {
    ThrowError(u"plugin indicated permission denied", Status::PermissionDenied);
  }
  std::vector<ToInstDa*> references(static_cast<size_t>(count > 0 ? count : 0), nullptr);
  if (!references.empty() &&
      instance.GetVal(index, 1, count, references.data(), cValTypDa::Instance) != Err::Ok) {
    return {};
  }
  tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
  for (ToInstDa* reference : references) {
    // WrapInstDa refuses a null reference with its own status.
    auto wrapper = tInterfacePtr<IInstance>::Adopt(store.WrapInstDa(reference));
    list->PushBack(wrapper.Get());
  }
  return list;
}

/// Writes the list's instances as the whole relation; false where the path route must do it:
/// a list of another kind, an element that is not an instance of this library or is gone, a
/// name that is no attribute, or a write the data cache refuses.
bool WriteReferences(CInstance& self, vrk::iVrk& plugin, std::u16string_view path,
                     IInstList* list) {
  const CInstList* own = CInstList::From(list);
  if (own == nullptr) return false;
  std::vector<ToInstDa*> references;
  references.reserve(own->GetItems().size());
  for (const tInterfacePtr<IInstance>& element : own->GetItems()) {
    const CInstance* instance = CInstance::From(element.Get());
    if (instance == nullptr || instance->GetState() != CInstance::kAlive) return false;
    references.push_back(instance->CheckInstanceAlive());
  }
  ToInstDa* target = self.CheckInstanceAlive();
  plugin.AnnounceChange(target);
  const uint32_t index = FindAttributeIndex(*target->GetMyEntity(), path);
  if (index == 0) return false;
  const auto n = static_cast<int32_t>(references.size());
  if (n > 0 && target->SetVal(index, 1, n, references.data(), cValTypDa::Instance) != Err::Ok) {
    return false;
  }
  (void)target->SetChannelLength(index, n);
  return true;
}

}  // namespace

IInstance* CInstance::GetInstance(std::u16string_view path) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  if (IsInstanceAttributes(path)) {
    ThrowError(u"instance attribute cannot be queried with GetInstance", Status::InvalidPath);
  }
  try {
    ToInstDa* reference = nullptr;
    if (direct::Read(*store.GetPluginStore(), *CheckInstanceAlive(), path, &reference,
                     cValTypDa::Instance) == direct::Outcome::Done) {
      return store.WrapInstDa(reference);
    }
  } catch (const Exception& e) {
    // An unset reference is "no data" to this caller; every other failure leaves the answer to
    // the path route.
    if (e.Code() == Status::NoValue) throw Exception(e.Message(), Status::NoData);
  }
  return CNode::GetInstance(path);
}

IInstList* CInstance::GetInstList(std::u16string_view path) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  if (IsInstanceAttributes(path)) {
    if (RefusesInstAttrList(store.GetEnvironmentId(), store.GetClientOrvVersion())) {
      ThrowError(u"instance attribute no longer be explicitly supported since Marlune",
                 Status::InvalidPath);
    }
    return ListInstanceAttributes(*this, store).Detach();
  }
  ToInstDa* instance = CheckInstanceAlive();
  store.GetPluginStore()->PrepareInstance(instance);
  if (const uint32_t index = FindAttributeIndex(*instance->GetMyEntity(), path); index != 0) {
    if (tInterfacePtr<IInstList> list = ListReferences(store, *instance, index)) {
      return list.Detach();
    }
  }
  return CNode::GetInstList(path);
}

void CInstance::SetInstList(std::u16string_view path, IInstList* list) {
  CStore& store = GetStoreRaw();
  std::scoped_lock lock(store.GetLock());
  vrk::iVrk& plugin = *store.GetPluginStore();
  if (plugin.IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  try {
    if (WriteReferences(*this, plugin, path, list)) return;
  } catch (const Exception&) {
    // The path route gives the failure its proper answer.
  }
  CNode::SetInstList(path, list);
}

}  // namespace hv::orv
