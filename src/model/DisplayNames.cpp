/*
 * Turns an entity into its namespace and name, finds the namespace's entity map through
 * `GetEntityMap`, and looks a name up there in either direction. Attribute questions go one step
 * further, from the entity map to the attribute map of that entity. A lookup that finds no pair
 * gives its own argument back, so an unknown name is no failure. `GetOrCreateDisplayNames` shares
 * one object per set name through the store's cache.
 */
#include "model/DisplayNames.hpp"

#include <new>
#include <utility>

#include "model/StoreInfoFile.hpp"
#include "orv/IAttribute.hpp"
#include "orv/IEntity.hpp"
#include "orv/Query.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

tfx::String NameOf(IEntity& entity) {
  std::u16string name;
  entity.GetName(name);
  return tfx::String(std::u16string_view(name));
}

tfx::String NamespaceOf(IEntity& entity) {
  std::u16string uri;
  entity.GetNamespaceUri(uri);
  return tfx::String(std::u16string_view(uri));
}

std::u16string Wide(const tfx::String& text) { return std::u16string(text.view()); }

IEntity& Checked(IEntity* entity) {
  if (entity == nullptr) ThrowError(u"invalid parameter entity", Status::InvalidArgument);
  return *entity;
}

}  // namespace

tInterfacePtr<IDisplayNamesImp> IDisplayNamesImp::Create(const tfx::String& setName) {
  auto* created = new (std::nothrow) IDisplayNamesImp(setName);
  if (created == nullptr) {
    ThrowError(u"Unable to create IDisplayNames interface!", Status::OutOfMemory);
  }
  return tInterfacePtr<IDisplayNamesImp>::Adopt(created);
}

IEntityMap& IDisplayNamesImp::GetEntityMap(const tfx::String& namespaceUri) {
  const auto found = namespaces_.find(namespaceUri);
  if (found != namespaces_.end()) return *found->second;
  // A failed read leaves no map behind: the namespace stays unread and is tried again.
  EntityMapPtr map = CreateEntityMap();
  LoadStoreInfoFile(*map, namespaceUri, setName_);
  return *namespaces_.emplace(namespaceUri, std::move(map)).first->second;
}

// Looks up without creating: an entity that has no attribute map gets the shared empty one, which
// maps each name to itself, and map references handed out earlier stay valid.
IAttributeMap& IDisplayNamesImp::AttributeMapOf(IEntity& entity) {
  return GetEntityMap(NamespaceOf(entity)).FindAttributeMap(NameOf(entity));
}

std::u16string IDisplayNamesImp::GetAttributeDisplayName(IAttribute* attribute) {
  if (attribute == nullptr) ThrowError(u"invalid parameter attribute", Status::InvalidArgument);
  // `Adopt` takes over the reference that `GetParentEntity` returns, so it is released even when a
  // lookup below throws. A null parent ends in `Checked` as an invalid argument.
  const auto entity = tInterfacePtr<IEntity>::Adopt(attribute->GetParentEntity());
  std::u16string name;
  attribute->GetAppName(name);
  return GetAttributeDisplayNameByName(entity.Get(), name);
}

std::u16string IDisplayNamesImp::GetEntityDisplayName(IEntity* entity) {
  IEntity& checked = Checked(entity);
  return Wide(GetEntityMap(NamespaceOf(checked)).GetAlias(NameOf(checked)));
}

// The alias must match including case. With the pair ("len", "Length"), "Length" gives "len",
// while "length" comes back unchanged.
std::u16string IDisplayNamesImp::GetAttributeNameByDisplayName(IEntity* entity,
                                                               std::u16string_view displayName) {
  return Wide(AttributeMapOf(Checked(entity)).GetName(tfx::String(displayName)));
}

std::u16string IDisplayNamesImp::GetAttributeDisplayNameByName(IEntity* entity,
                                                               std::u16string_view attributeName) {
  return Wide(AttributeMapOf(Checked(entity)).GetAlias(tfx::String(attributeName)));
}

std::u16string IDisplayNamesImp::GetEntityNameByDisplayName(std::u16string_view namespaceUri,
                                                            std::u16string_view displayName) {
  return Wide(GetEntityMap(tfx::String(namespaceUri)).GetName(tfx::String(displayName)));
}

IDisplayNames* GetOrCreateDisplayNames(DisplayNamesCache& cache, std::u16string_view setName) {
  const tfx::String key(setName);
  const auto found = cache.lower_bound(key);
  // `lower_bound` gives the first key not less than `key`; when `key` is not less than it either,
  // the two are equal ignoring case. With "Main" cached, "MAIN" finds that entry. Otherwise
  // `found` is the place to insert.
  if (found != cache.end() && !tfx::LessNoCase(key, found->first)) {
    return Query<IDisplayNames>(found->second.Get()).Detach();
  }
  tInterfacePtr<IDisplayNamesImp> created = IDisplayNamesImp::Create(key);
  // The cache takes a reference of its own here, and `Detach` then passes the first one to the
  // caller. If the insertion throws, `created` still owns the object and releases it.
  cache.emplace_hint(found, key,
                     tInterfacePtr<IUnknown>(static_cast<IDisplayNames*>(created.Get())));
  return created.Detach();
}

}  // namespace hv::orv
