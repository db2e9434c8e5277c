#pragma once

#include <map>
#include <string>
#include <string_view>

#include "model/DisplayNameMap.hpp"
#include "orv/IDisplayNames.hpp"
#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// The display names of one set. Each namespace's entity map is read from its store information
/// file at the first lookup that touches the namespace, and kept as read for the object's life.
///
/// Takes no lock: its maps change during lookups, so one thread uses it at a time.
class IDisplayNamesImp final : public tObject<IDisplayNames> {
 public:
  /// A new object with count 1 for the caller; -800 without memory.
  static tInterfacePtr<IDisplayNamesImp> Create(const tfx::String& setName);

  std::u16string GetAttributeDisplayName(IAttribute* attribute) override;
  std::u16string GetEntityDisplayName(IEntity* entity) override;
  std::u16string GetAttributeNameByDisplayName(IEntity* entity,
                                               std::u16string_view displayName) override;
  std::u16string GetAttributeDisplayNameByName(IEntity* entity,
                                               std::u16string_view attributeName) override;
  std::u16string GetEntityNameByDisplayName(std::u16string_view namespaceUri,
                                            std::u16string_view displayName) override;

  /// The entity map of a namespace (matched exactly), read on first use. When reading fails
  /// nothing is kept, and the next lookup reads again.
  IEntityMap& GetEntityMap(const tfx::String& namespaceUri);

  const tfx::String& GetSetName() const noexcept { return setName_; }

 private:
  struct OrdinalLess {
    bool operator()(const tfx::String& a, const tfx::String& b) const { return a.compare(b) < 0; }
  };

  explicit IDisplayNamesImp(const tfx::String& setName) : setName_(setName) {}
  ~IDisplayNamesImp() override = default;

  /// The attribute map of an entity in its namespace's entity map.
  IAttributeMap& AttributeMapOf(IEntity& entity);

  std::map<tfx::String, EntityMapPtr, OrdinalLess> namespaces_;
  const tfx::String setName_;
};

/// The store's display-names objects by set name (ignoring case), one reference each: the type
/// that the store declares, declared again here so that this header needs no store.
using DisplayNamesCache = std::map<tfx::String, tInterfacePtr<IUnknown>, tfx::LessNoCaseOrder>;

/// The object of the set in the cache, made and entered when there is none, with a reference for
/// the caller. The object keeps the set name's spelling of the request that made it. Called under
/// the store lock of the cache's store.
IDisplayNames* GetOrCreateDisplayNames(DisplayNamesCache& cache, std::u16string_view setName);

}  // namespace hv::orv
