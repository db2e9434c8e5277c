// The road from a configuration name to a navigator configuration store.
#include "store/NavigatorConfig.hpp"

#include <string>

#include "orv/IEntity.hpp"
#include "orv/IEntityList.hpp"
#include "orv/IEnvironment.hpp"
#include "orv/IInstance.hpp"
#include "orv/IModel.hpp"
#include "orv/INode.hpp"
#include "orv/IStore.hpp"
#include "orv/Query.hpp"
#include "store/ConnectTexts.hpp"
#include "store/Installation.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/StoreManager.hpp"
#include "xml/OptionWriters.hpp"

namespace hv::orv {
namespace {

/// The store name under which configuration stores are imported.
constexpr std::u16string_view kConfigStoreName = u"configFileName";
/// Import mode 3: the parameter text reaches the store type unchanged.
constexpr uint32_t kConfigImportMode = 3;

// `compareNoCase` orders two texts and gives 0 for equal ones, so "create_showall" matches
// `kCreateShowAllConfig`.
bool IsName(const tfx::String& name, std::u16string_view special) {
  return name.compareNoCase(tfx::String(special)) == 0;
}

tfx::String SchemaPath() {
  return tfx::osdep::path::Combine(GetOrvDir(), tfx::String(kNavigatorSchemaFile));
}

// Both ways of making a configuration store, over a file and over the bare schema, end here and
// differ only in the parameter text. The import goes through the environment of `store`, which is
// why the callers must already hold that environment's lock.
tInterfacePtr<IStore> ImportConfig(IStore& store, const tfx::String& parameter) {
  const auto environment = tInterfacePtr<IEnvironment>::Adopt(store.GetEnvironment());
  return tInterfacePtr<IStore>::Adopt(environment->ImportParameter(
      kConfigStoreName, kNavigatorStoreType, parameter.view(), nullptr, kConfigImportMode));
}

// Throws instead of returning null, so callers use the node without a check.
tInterfacePtr<INode> NodeOf(IUnknown* object) {
  tInterfacePtr<INode> node = Query<INode>(object);
  if (!node) ThrowError(u"the object has no node interface", Status::InternalError);
  return node;
}

}  // namespace

tInterfacePtr<IStore> OpenNavigatorConfig(IStore& store, const tfx::String& name) {
  // A reference of its own keeps the store alive until the configuration is complete, whatever
  // happens to the caller's.
  const tInterfacePtr<IStore> held(&store);
  // The special names are tested before the name is taken as a file name, so a file called
  // "create_measurement" cannot be reached by that bare name.
  if (name.empty() || IsName(name, kCreateMeasurementConfig) ||
      IsName(name, kCreateMeaQuantityConfig)) {
    return OpenStoreTypeNavigatorConfig(store, name);
  }
  // The built-in default consults neither the store's type nor its model; `store` only supplies
  // the environment for the import.
  if (IsName(name, kCreateShowAllConfig)) {
    tInterfacePtr<IStore> config = CreateNavigatorConfigStore(store);
    CreateDefaultNavigatorConfig(*config);
    return config;
  }
  return ConnectNavigatorConfig(store, name);
}

tInterfacePtr<IStore> OpenStoreTypeNavigatorConfig(IStore& store, const tfx::String& name) {
  const tfx::String type(std::u16string_view(store.GetType()));
  const PlgCfg::DefinitionPtr definition(vrk::PluginConfig()->FindDefinitionByStoreType(type));
  if (!definition) ThrowError(u"Unable to access store type!", Status::StoreTypeMissing);
  const tfx::String file = definition->GetNavigatorConfigFile();
  // A file named by the store type wins; the model is walked only when the definition names none.
  tInterfacePtr<IStore> config =
      file.empty() ? CreateConfigFromModel(store) : ConnectNavigatorConfig(store, file);
  // Called for every name, because it returns at once for those that need no adapting, the empty
  // one included.
  AdaptNavigatorConfig(store, *config, name);
  return config;
}

tInterfacePtr<IStore> ConnectNavigatorConfig(IStore& store, const tfx::String& fileName) {
  tfx::String parameter = MakeFilenameParameter(fileName.view(), true);
  // The schema goes in as a second element behind the file name. Its path is escaped because it
  // becomes part of marked-up text that the import passes on unchanged.
  parameter += tfx::String(u"<expfile>" + EscapeFilename(SchemaPath().view()) + u"</expfile>");
  return ImportConfig(store, parameter);
}

tInterfacePtr<IStore> CreateNavigatorConfigStore(IStore& store) {
  // Here the schema itself stands in the file name's place and no "expfile" element follows, which
  // gives a store with a model but no instances.
  return ImportConfig(store, MakeFilenameParameter(SchemaPath().view(), true));
}

// All lookups in the store's model come before the first write, so each early return leaves
// `config` as it was.
void AdaptNavigatorConfig(IStore& store, IStore& config, const tfx::String& name) {
  if (name.empty()) return;
  const auto model = tInterfacePtr<IModel>::Adopt(store.GetModel());
  std::u16string_view baseEntity;
  if (IsName(name, kCreateMeasurementConfig)) {
    baseEntity = u"aomeasurement";
  } else if (IsName(name, kCreateMeaQuantityConfig)) {
    baseEntity = u"aomeasurementquantity";
  } else {
    return;
  }
  // `FindEntity` reports a missing entity as null where `GetEntity` would throw; a model without
  // measurements is accepted and the configuration stays unadapted.
  const auto entity = tInterfacePtr<IEntity>::Adopt(model->FindEntity(baseEntity));
  if (!entity) return;
  const auto subtypes = tInterfacePtr<IEntityList>::Adopt(entity->GetSubtypes());
  // Only the first subtype counts: with subtypes A and B, the results and attribute lists show A.
  const auto first = tInterfacePtr<IEntity>::Adopt(subtypes->GetNext());
  if (!first) return;
  std::u16string resultEntity;
  first->GetName(resultEntity);

  const auto global =
      tInterfacePtr<IInstance>::Adopt(NodeOf(&config)->GetInstance(u"/#globalconfiguration"));
  const tInterfacePtr<INode> globalNode = NodeOf(global.Get());
  const auto result =
      tInterfacePtr<IInstance>::Adopt(globalNode->GetInstance(u"globalresultconfig"));
  NodeOf(result.Get())->SetScalarString(u"resulttype", resultEntity);
  // The relation name must be spelled exactly as `CreateDefaultNavigatorConfig` and
  // `BuildConfigFromModel` spell it when they link the attribute list.
  const auto attributeList =
      tInterfacePtr<IInstance>::Adopt(globalNode->GetInstance(u"globalattiblistconfig"));
  const tInterfacePtr<INode> attributeListNode = NodeOf(attributeList.Get());
  attributeListNode->SetScalarString(u"listtype", resultEntity);
  attributeListNode->SetScalarString(u"attribentityname", resultEntity);
}

}  // namespace hv::orv
