// An instance's instance attributes as a whole: made, deleted, typed, listed and named; and the
// test whether a name or path reaches anything on the instance.
#include <mutex>
#include <string>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/Instance.hpp"
#include "model/StringContainer.hpp"
#include "orv/Exception.hpp"
#include "orv/IContainer.hpp"
#include "orv/INode.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/Vector.hpp"
#include "values/ConversionType.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

/// Bits of the test flags of `IsValidInstanceAttributeName`.
constexpr uint32_t kTestNewAttributeName = 1;
constexpr uint32_t kTestNoInstanceAttribute = 2;

/// The instance attribute names of an instance, in the store manager's order.
tfx::Vector<tfx::String> InstanceAttributeNames(vrk::iVrk& store, ToInstDa* instance) {
  tfx::Vector<tfx::String> names;
  store.ListInstanceAttributeNames(instance, names);
  return names;
}

}  // namespace

uint32_t CInstance::GetInstAttrType(std::u16string_view name) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const instance = CheckInstanceAlive();
  PluginStore().PrepareInstance(instance);
  const DataCache::cValTypDa type = instance->GetInstanceAttributeType(name);
  if (type == DataCache::cValTypDa{}) {
    ThrowError(u"attribute not found", Status::InstanceAttributeNotFound);
  }
  return AttributeTypeToContainerType(type);
}

// The name is the caller's to test first (`IsValidInstanceAttributeName`); the store object
// refuses what it cannot take, a read-only store among it.
void CInstance::CreateInstAttr(std::u16string_view name, uint32_t type) {
  const std::scoped_lock lock(store_->GetLock());
  PluginStore().CreateInstanceAttribute(CheckInstanceAlive(), tfx::String(name), type);
}

void CInstance::DeleteInstAttr(std::u16string_view name) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const instance = CheckInstanceAlive();
  vrk::iVrk& store = PluginStore();
  if (store.IsReadOnly()) ThrowError(u"store is readonly", Status::StoreReadOnly);
  store.AnnounceChange(instance);
  const DataCache::cErrCodeDa status = instance->DeleteInstanceAttribute(name);
  if (status == DataCache::Err::Ok) return;
  if (status == DataCache::Err::InstanceAttributeNotFound) {
    ThrowError(u"cannot delete instance attribute", Status::InstanceAttributeNotFound);
  }
  ThrowError(u"unknown error when deleting instance attribute", Status::InternalError);
}

bool CInstance::IsValidInstanceAttributeName(std::u16string_view name, uint32_t flags) {
  if ((flags & (kTestNewAttributeName | kTestNoInstanceAttribute)) == 0) return true;
  // The instance attributes may change on another thread: read them under the store lock.
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const instance = CheckInstanceAlive();
  if ((flags & kTestNewAttributeName) != 0 &&
      !IsValidNewAttributeName(*instance->GetMyEntity(), name)) {
    return false;
  }
  if ((flags & kTestNoInstanceAttribute) != 0) {
    return instance->GetInstanceAttributeType(name) == DataCache::cValTypDa{};
  }
  return true;
}

IContainer* CInstance::GetInstanceAttributes() {
  const std::scoped_lock lock(store_->GetLock());
  const tfx::Vector<tfx::String> names =
      InstanceAttributeNames(PluginStore(), CheckInstanceAlive());
  return CreateStringContainer(std::vector<std::u16string>(names.begin(), names.end()));
}

int32_t CInstance::DoesAttributeExist(std::u16string_view attribute) {
  const std::scoped_lock lock(store_->GetLock());
  if (attribute.find(u'.') == std::u16string_view::npos) {
    ToInstDa* const instance = CheckInstanceAlive();
    if (instance->GetMyEntity()->DoesAttributeExist(attribute) != 0) return 1;
    for (const tfx::String& name : InstanceAttributeNames(PluginStore(), instance)) {
      if (platform::EqualIgnoringCase(name, attribute)) return 1;
    }
    return 0;
  }
  // A path that does not parse or reaches nothing, on a gone instance too, answers 0.
  try {
    const tInterfacePtr<IContainer> result =
        tInterfacePtr<IContainer>::Adopt(static_cast<INode*>(this)->GetValue(attribute));
    if (!result) return 0;
    if (result->Size() > 0) return 1;
    return result->GetType() == 0 ? 1 : 0;
  } catch (const Exception&) {
    return 0;
  }
}

}  // namespace hv::orv
