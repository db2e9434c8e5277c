// An instance's children: made, found, added and taken out through its relations.
#include <mutex>

#include "datacache/Instance.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/Entity.hpp"
#include "model/Instance.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

namespace {

constexpr std::u16string_view kName = u"name";

/// The data-cache entity of an entity given for a new child; null stays null. Only the library's
/// own entities of the instance's store are taken.
DataCache::ToEntityDa* ChildEntityDa(IEntity* entity, const CStore& store) {
  if (entity == nullptr) return nullptr;
  const CEntity* const wrapper = CEntity::From(entity);
  // Stores are compared by address, so an entity of the same name from another store is refused.
  if (wrapper == nullptr || &wrapper->GetStore() != &store) {
    ThrowError(u"CreateConcreteChild: Invalid entity", Status::InvalidEntity);
  }
  return wrapper->GetEntityDa();
}

}  // namespace

DataCache::ToInstDa* CInstance::ChildInstDa(IInstance* child) {
  // From casts null to null, so one test covers a missing child and a foreign implementation. The
  // pointer returned is not counted: callers hold the store lock while they use it.
  const CInstance* const wrapper = From(child);
  if (wrapper == nullptr) ThrowError(u"no child passed into method", Status::InvalidInstance);
  return wrapper->CheckInstanceAlive();
}

IInstance* CInstance::CreateChild(std::u16string_view relation) {
  return CreateConcreteChild(relation, nullptr);
}

IInstance* CInstance::CreateConcreteChild(std::u16string_view relation, IEntity* entity) {
  const std::scoped_lock lock(store_->GetLock());
  // The entity is checked before the parent, so a wrong entity is reported even when this instance
  // is gone.
  DataCache::ToEntityDa* const entityDa = ChildEntityDa(entity, *store_);
  ToInstDa* const parent = CheckInstanceAlive();
  return store_->WrapInstDa(PluginStore().CreateChild(parent, entityDa, tfx::String(relation)));
}

IInstance* CInstance::GetChildByName(std::u16string_view relation, std::u16string_view name) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const child = FindChildInstDaByName(CheckInstanceAlive(), relation, name);
  // No match is an ordinary null, not an error; a match comes back with a reference for the
  // caller.
  return child == nullptr ? nullptr : store_->WrapInstDa(child);
}

IInstance* CInstance::GetOrCreateChildByName(std::u16string_view relation, std::u16string_view name,
                                             IEntity* entity) {
  // Held across lookup and creation, so no other thread can add a child of that name in between.
  // The calls below take the same lock again, so it must be one that a thread can enter twice.
  const std::scoped_lock lock(store_->GetLock());
  // The entity plays no part in the lookup: an existing child of that name is returned whatever
  // its entity.
  if (IInstance* found = GetChildByName(relation, name)) return found;
  tInterfacePtr<IInstance> child =
      tInterfacePtr<IInstance>::Adopt(CreateConcreteChild(relation, entity));
  // A failed write passes on and leaves the new child in the store, nameless.
  Query<INode>(child.Get())->SetScalarString(kName, name);
  return child.Detach();
}

IInstance* CInstance::GetChildByIndex(std::u16string_view relation, uint32_t index) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const instance = CheckInstanceAlive();
  const uint32_t attribute = FindAttributeIndex(*instance->GetMyEntity(), relation);
  const int32_t count = instance->CountValues(attribute);
  // The sign is tested first, since a negative count would turn into a huge unsigned limit.
  if (count <= 0 || index >= static_cast<uint32_t>(count)) return nullptr;
  ToInstDa* child = nullptr;
  // Values are numbered from 1: with three children, index 0 reads value 1, index 2 reads value 3,
  // and index 3 was already answered with null.
  if (instance->GetVal(attribute, static_cast<int32_t>(index) + 1, 1, &child,
                       DataCache::cValTypDa::Instance) != DataCache::Err::Ok ||
      child == nullptr) {
    return nullptr;
  }
  return store_->WrapInstDa(child);
}

// The store object refuses a child of another store.
void CInstance::AddChild(std::u16string_view relation, IInstance* child) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const childDa = ChildInstDa(child);
  PluginStore().AddChild(CheckInstanceAlive(), tfx::String(relation), childDa);
}

void CInstance::AddChildAt(std::u16string_view relation, IInstance* child, uint32_t position) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const childDa = ChildInstDa(child);
  PluginStore().AddChildAt(CheckInstanceAlive(), tfx::String(relation), childDa, position);
}

void CInstance::RemoveChild(std::u16string_view relation, IInstance* child) {
  const std::scoped_lock lock(store_->GetLock());
  ToInstDa* const childDa = ChildInstDa(child);
  PluginStore().RemoveChild(CheckInstanceAlive(), tfx::String(relation), childDa);
}

void CInstance::DeleteChild(std::u16string_view relation, IInstance* child) {
  const std::scoped_lock lock(store_->GetLock());
  // RemoveChild goes first: it rejects null before the call through the child below, and it needs
  // the child still alive. If the deletion then fails, the child is already out of the relation.
  RemoveChild(relation, child);
  child->DeleteInstance();
}

}  // namespace hv::orv
