/*
 * Answers model questions about one data-cache entity by asking the data cache directly and
 * wrapping whatever it returns. Questions about an attribute first resolve its name to a
 * descriptor, then mostly go to the static forms of `CAttribute`. Other entities are handed out
 * through the store's wrapper cache under the store lock, and `Detach` passes their reference to
 * the caller. Where a `Find` and a `Get` form exist, the first returns null for a missing result
 * and the second throws.
 */
#include "model/Entity.hpp"

#include <mutex>
#include <new>
#include <vector>

#include "datacache/Entity.hpp"
#include "measurement/ModelLookup.hpp"
#include "model/Attribute.hpp"
#include "model/ClientVersion.hpp"
#include "model/EntityList.hpp"
#include "model/StringContainer.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

/// The root of every model, which the library does not hand out as a supertype.
constexpr std::u16string_view kModelRoot = u"asam_base_entity";

}  // namespace

CEntity::CEntity(CStore& store, ToEntityDa* entity) : store_(&store), entity_(entity) {}

CEntity::~CEntity() = default;

tInterfacePtr<CEntity> CEntity::Create(CStore& store, ToEntityDa* entity) {
  auto* created = new (std::nothrow) CEntity(store, entity);
  if (created == nullptr) ThrowError(u"Out of memory", Status::OutOfMemory);
  return tInterfacePtr<CEntity>::Adopt(created);
}

CEntity* CEntity::From(IEntity* entity) noexcept { return dynamic_cast<CEntity*>(entity); }

// `Record` stores the pointer as `IEntity*`, so it must be read back as `IEntity*` before the cast
// down to `CEntity`. Neither cast checks anything: the user parameter must hold null or what
// `Record` put there.
CEntity* CEntity::RecordedIn(const ToEntityDa& entity) noexcept {
  return static_cast<CEntity*>(static_cast<IEntity*>(entity.GetUserPar()));
}

void CEntity::Record() noexcept { entity_->SetUserPar(static_cast<IEntity*>(this)); }

uint32_t CEntity::Release() {
  uint32_t count = 0;
  {
    std::scoped_lock lock(store_->GetLock());
    // `fetch_sub` returns the count before the decrement, hence the - 1: from 2 references the
    // first call gives 1 and keeps the record, the second gives 0. Below, only the local `count`
    // is used, since another thread may destroy the object once the lock is left.
    count = Count().fetch_sub(1, std::memory_order_acq_rel) - 1;
    // A wrapper that was created but never recorded must not clear the record of another one, so
    // the entry is compared with `this` first.
    if (count == 0 && RecordedIn(*entity_) == this) entity_->SetUserPar(nullptr);
  }
  // Destroying the wrapper drops its store reference, which may be the store's last: only now
  // that the store's lock is left.
  if (count == 0) FinalRelease();
  return count;
}

tInterfacePtr<IEntity> CEntity::Wrap(ToEntityDa* entity) const {
  if (entity == nullptr) return {};
  std::scoped_lock lock(store_->GetLock());
  return tInterfacePtr<IEntity>::Adopt(store_->WrapEntityDa(entity));
}

const DataCache::IAttributeDa& CEntity::Attribute(std::u16string_view attribute) const {
  return GetAttributeDa(*entity_, attribute);
}

void CEntity::GetName(std::u16string& name) { name = entity_->GetName().view(); }

// Only this list hides the instance attributes, for example from client 1.3 but not from 1.2; the
// lookups by name below do not look at the client version. Missing descriptors are skipped, so the
// container can hold fewer names than `count`.
IContainer* CEntity::ListAttributes() {
  const bool hideInstanceAttributes = IsClient13OrNewer(store_->GetClientOrvVersion());
  const uint32_t count = entity_->CountAttributes();
  std::vector<std::u16string> names;
  names.reserve(count);
  for (uint32_t position = 0; position < count; ++position) {
    const DataCache::IAttributeDa* attribute = entity_->GetAttributeAt(position);
    if (attribute == nullptr) continue;
    const std::u16string_view name = attribute->GetAppName();
    if (hideInstanceAttributes && platform::EqualIgnoringCase(name, kInstanceAttributes)) continue;
    names.emplace_back(name);
  }
  return CreateStringContainer(names);
}

// An entity that is its own base has no further base type and gives null, as does one without a
// base.
IEntity* CEntity::FindBasetype() {
  ToEntityDa* base = entity_->GetBaseEntity();
  return base == entity_ ? nullptr : Wrap(base).Detach();
}

IEntity* CEntity::GetBasetype() {
  IEntity* base = FindBasetype();
  if (base == nullptr) ThrowError(u"cannot find base type", Status::NoBaseType);
  return base;
}

IEntity* CEntity::FindSupertype() {
  ToEntityDa* supertype = entity_->GetSupertype();
  // The root counts as no supertype, so an entity directly below it gives null here and makes
  // `GetSupertype` throw.
  if (supertype == nullptr || platform::EqualIgnoringCase(supertype->GetName(), kModelRoot)) {
    return nullptr;
  }
  return Wrap(supertype).Detach();
}

IEntity* CEntity::GetSupertype() {
  IEntity* supertype = FindSupertype();
  if (supertype == nullptr) {
    ThrowError(u"entity does not have a supertype asam_base_entity", Status::NoSupertype);
  }
  return supertype;
}

IEntityList* CEntity::GetSubtypes() {
  tInterfacePtr<CEntityList> list = CEntityList::Create();
  const uint32_t count = entity_->CountSubtypes();
  // `WrapEntityDa` needs the store lock, which is held once for the whole loop instead of calling
  // `Wrap` for each subtype.
  std::scoped_lock lock(store_->GetLock());
  // Subtype positions start at 1, unlike the attribute positions in `ListAttributes`: with 3
  // subtypes the loop asks for 1, 2 and 3.
  for (uint32_t position = 1; position <= count; ++position) {
    list->GetItems().push_back(
        tInterfacePtr<IEntity>::Adopt(store_->WrapEntityDa(entity_->GetSubtype(position))));
  }
  return list.Detach();
}

void CEntity::GetBaseAttribute(std::u16string_view attribute, std::u16string& baseName) {
  CAttribute::BaseNameOf(Attribute(attribute), baseName);
}

uint32_t CEntity::GetAttributeType(std::u16string_view attribute) {
  return CAttribute::TypeOf(Attribute(attribute));
}

IEntity* CEntity::GetReferencedEntity(std::u16string_view attribute) {
  // No lock is taken here, because `ReferenceOf` takes the store lock itself.
  return CAttribute::ReferenceOf(*store_, Attribute(attribute)).Detach();
}

IContainer* CEntity::GetEnumStrings(std::u16string_view attribute) {
  return CAttribute::EnumStringsOf(Attribute(attribute));
}

bool CEntity::IsDerivedFrom(IEntity* other) {
  const CEntity* ours = From(other);
  // `From` gives null both for a null argument and for another implementation of `IEntity`, so
  // both end in this failure.
  if (ours == nullptr) ThrowError(u"other entity is invalid", Status::InvalidEntity);
  return entity_->IsKindOf(ours->entity_) != 0;
}

IAttribute* CEntity::GetAttribute(std::u16string_view attribute) {
  return CAttribute::Create(*store_, Attribute(attribute)).Detach();
}

// An unknown name gives null instead of the failure that `GetAttribute` raises, but running out of
// memory for the wrapper still throws.
IAttribute* CEntity::FindAttribute(std::u16string_view attribute) {
  const DataCache::IAttributeDa* found = FindAttributeDa(*entity_, attribute);
  return found == nullptr ? nullptr : CAttribute::Create(*store_, *found).Detach();
}

bool CEntity::DoesAttributeExist(std::u16string_view attribute) {
  // Index 0 means that no attribute has that name.
  return FindAttributeIndex(*entity_, attribute) != 0;
}

void CEntity::GetNamespaceUri(std::u16string& uri) {
  const DataCache::ModelNamespace* space = entity_->GetNamespace();
  // An entity without a namespace gives an empty text, which replaces whatever the caller's string
  // held.
  uri = space == nullptr ? std::u16string_view() : space->uri.view();
}

}  // namespace hv::orv
