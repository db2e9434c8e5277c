#pragma once

#include <memory>

#include "tfx/StringBase.hpp"

// The name maps of display names: model names (of entities, of attributes) and their aliases,
// looked up in both directions. A name or alias without a pair maps to itself.
//
// The maps take no lock, and their lookups change them (they build their indexes on demand): one
// map belongs to one thread at a time.
namespace hv::orv {

/// Pairs of (name, alias) in the order they were added; duplicates and empty texts are ordinary
/// pairs. A lookup by name matches exactly; a lookup by alias searches an index ordered ignoring
/// case and hits only an alias equal to its argument including case.
class INameMap {
 public:
  /// Destroys the map and all it owns. Never called on a map that an entity map handed out.
  virtual void Release() noexcept = 0;
  /// The alias of the pair of that name, else the name itself.
  virtual tfx::String GetAlias(const tfx::String& name) = 0;
  /// The name of the pair of that alias, else the alias itself.
  virtual tfx::String GetName(const tfx::String& alias) = 0;
  virtual void Add(const tfx::String& name, const tfx::String& alias) = 0;

 protected:
  ~INameMap() = default;
};

/// The attribute names of one entity.
class IAttributeMap : public INameMap {
 protected:
  ~IAttributeMap() = default;
};

/// The entity names of one model namespace, and one attribute map for each entity name.
///
/// An attribute map handed out belongs to the entity map and stays valid until the entity map is
/// destroyed or creates a further attribute map.
class IEntityMap : public INameMap {
 public:
  /// The attribute map of the entity of exactly that name, else an empty map that adds nothing.
  virtual IAttributeMap& FindAttributeMap(const tfx::String& entityName) = 0;
  /// The attribute map of that entity name, made empty when there is none.
  virtual IAttributeMap& GetOrCreateAttributeMap(const tfx::String& entityName) = 0;

 protected:
  ~IEntityMap() = default;
};

/// Destroys a map through `Release`.
struct NameMapRelease {
  void operator()(INameMap* map) const noexcept { map->Release(); }
};
using EntityMapPtr = std::unique_ptr<IEntityMap, NameMapRelease>;

/// A new empty entity map; -800 without memory.
EntityMapPtr CreateEntityMap();

}  // namespace hv::orv
