#include "platform/NameCaseFold.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/StructurePtr.hpp"

namespace vrk {
namespace {

/// The store definitions are the `store` instances of this configuration store, and its
/// `store_type` instances name the navigator configuration of a store type.
constexpr std::u16string_view kConfigurationType = u"orvConfig64";
constexpr std::u16string_view kStoreEntity = u"store";
constexpr std::u16string_view kStoreTypeEntity = u"store_type";

String Text(ToInstDa& instance, std::u16string_view attribute) {
  String text;
  if (instance.GetVal(attribute, 1, 1, &text, DataCache::cValTypDa::Text) != DataCache::Err::Ok) {
    return String();
  }
  return text;
}

/// The first instance of `entity` in the user's configuration store whose name is `name`, ignoring
/// case, handed to `take`; false when there is none, or no configuration store type.
template <class Take>
bool FindConfigured(std::u16string_view entityName, std::u16string_view name, Take take) {
  const std::shared_ptr<StoreFormat> format = FindStoreFormat(kConfigurationType);
  if (format == nullptr) return false;
  StructurePtr structure = MakeStructure(nullptr);
  const std::unique_ptr<StoreFile> file =
      format->Open({u"", kConfigurationType, u"", u""}, OpenMode::ImportWhole, *structure);
  const ToEntityDa* entity = structure->GetEntity(entityName);
  if (entity == nullptr) return false;
  const std::u16string wanted = hv::platform::FoldNameCase(name);
  for (ToInstDa* instance : structure->CollectInstances(*entity, true)) {
    if (hv::platform::FoldNameCase(Text(*instance, u"name").view()) != wanted) continue;
    take(*instance);
    return true;
  }
  return false;
}

}  // namespace

bool LookupStoreDefinitionByName(const String& name, String& type, String& parameter) {
  return FindConfigured(kStoreEntity, name.view(), [&](ToInstDa& store) {
    type = Text(store, u"type");
    parameter = Text(store, u"parameter");
  });
}

String ConfiguredNavigatorConfig(std::u16string_view storeType) {
  String file;
  FindConfigured(kStoreTypeEntity, storeType,
                 [&](ToInstDa& type) { file = Text(type, u"navigator_config"); });
  return file;
}

}  // namespace vrk
