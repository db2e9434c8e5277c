/*
 * Fills an entity map with display names read from an ORV store file. `LoadStoreInfoFile` decides
 * whether there is a file to read and builds its path, `ReadStoreInfoFile` connects to it and
 * fetches the root instance, and `ReadNameMappings` walks the entity mappings below that root and
 * the attribute mappings below each entity. Failures travel as exceptions through all three.
 */
#include "model/StoreInfoFile.hpp"

#include <string>

#include "model/DisplayNameMap.hpp"
#include "model/NamespaceUri.hpp"
#include "model/PathExists.hpp"
#include "orv/IContainer.hpp"
#include "orv/IEnvironment.hpp"
#include "orv/IInstList.hpp"
#include "orv/IInstance.hpp"
#include "orv/INode.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Installation.hpp"
#include "store/LibraryEnvironment.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

/// The root of an information file's data.
constexpr std::u16string_view kRootPath = u"/#AoEnvironment(version='1.0')";
constexpr std::u16string_view kInfoFileExtension = u".oxf";
constexpr std::u16string_view kInfoStoreType = u"ORV";

// Throws instead of returning null, so callers use the result without a check of their own.
tInterfacePtr<INode> NodeOf(IUnknown* object) {
  tInterfacePtr<INode> node = Query<INode>(object);
  if (!node) ThrowError(u"the object has no node interface", Status::InternalError);
  return node;
}

/// The alias in `column` of the object's "alias_names", or false when it has none there.
bool ReadAlias(INode& node, uint32_t column, tfx::String& alias) {
  const auto aliases = tInterfacePtr<IContainer>::Adopt(node.GetValue(u"alias_names"));
  // Columns count from zero: with two aliases, column 2 is refused here, before the array would be
  // read past its end. `alias` then keeps its old content.
  if (aliases->Size() <= column) return false;
  alias = tfx::String(std::u16string_view(aliases->GetArrayString()[column]));
  return true;
}

}  // namespace

namespace lib {

// Offers no interface at all, and clears `out` so that the caller is not left with a stale
// pointer.
bool COrvInfoDa::QueryInterface(const DataCache::Guid& /*id*/, void** out) noexcept {
  if (out != nullptr) *out = nullptr;
  return false;
}

void COrvInfoDa::GetBinDir(tfx::String& directory) { directory = hv::orv::GetBinDir(); }

void COrvInfoDa::GetOrvDir(tfx::String& directory) { directory = hv::orv::GetOrvDir(); }

}  // namespace lib

void LoadStoreInfoFile(IEntityMap& entities, const tfx::String& namespaceUri,
                       const tfx::String& setName) {
  if (setName.empty() || namespaceUri.empty()) return;
  // Any other URI is a name only: resolved as a path it would point into the current folder.
  if (uriHelper::IsAbsoluteUri(namespaceUri) && !uriHelper::IsModelNamespace(namespaceUri)) return;
  // Declared before the resolver, which is given its address, so that it is destroyed after it.
  lib::COrvInfoDa installation;
  const uriHelper resolver(&installation, namespaceUri, tfx::String());
  const tfx::String path =
      resolver.GetSiblingPath(tfx::String(u"_") + setName + tfx::String(kInfoFileExtension));
  if (!PathExists(path.view())) return;
  ReadStoreInfoFile(entities, path);
}

void ReadStoreInfoFile(IEntityMap& entities, const tfx::String& path) {
  // The order of these locals matters: they are destroyed in reverse, so the root instance and the
  // node are let go before the store, and the store before its environment.
  const tInterfacePtr<IEnvironment> environment = GetLibraryEnvironment();
  const tfx::String parameter = MakeFilenameParameter(path.view(), true);
  const auto store = tInterfacePtr<IStore>::Adopt(
      environment->ConnectParameter(u"", kInfoStoreType, parameter.view(), nullptr));
  const tInterfacePtr<INode> storeNode = NodeOf(store.Get());
  const auto root = tInterfacePtr<IInstance>::Adopt(storeNode->GetInstance(kRootPath));
  ReadNameMappings(entities, *root, 0);
}

void ReadNameMappings(IEntityMap& entities, IInstance& root, uint32_t column) {
  const auto mappings =
      tInterfacePtr<IInstList>::Adopt(NodeOf(&root)->GetInstList(u"entity_mapping"));
  while (auto mapping = tInterfacePtr<IInstance>::Adopt(mappings->GetNext())) {
    const tInterfacePtr<INode> entity = NodeOf(mapping.Get());
    const tfx::String entityName(std::u16string_view(entity->GetScalarString(u"entity_name")));
    tfx::String alias;
    // An entity without an alias in this column is not added, but its attributes are still read
    // below, as they can have aliases of their own.
    if (ReadAlias(*entity, column, alias)) entities.Add(entityName, alias);

    // Made only once one of the entity's attributes has an alias in the column.
    IAttributeMap* attributes = nullptr;
    const auto attributeMappings =
        tInterfacePtr<IInstList>::Adopt(entity->GetInstList(u"attribute_mapping"));
    while (auto attributeMapping = tInterfacePtr<IInstance>::Adopt(attributeMappings->GetNext())) {
      const tInterfacePtr<INode> attribute = NodeOf(attributeMapping.Get());
      const tfx::String attributeName(
          std::u16string_view(attribute->GetScalarString(u"attribute_name")));
      // `alias` is shared by all turns of the loop, so without this skip an attribute lacking an
      // alias would be added with the text of the one read before it.
      if (!ReadAlias(*attribute, column, alias)) continue;
      if (attributes == nullptr) attributes = &entities.GetOrCreateAttributeMap(entityName);
      attributes->Add(attributeName, alias);
    }
  }
}

}  // namespace hv::orv
