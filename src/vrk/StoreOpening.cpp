// The three ways to a store object.

#include <string>
#include <utility>

#include "datacache/ModelBuilder.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/Store.hpp"
#include "vrk/StoreError.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/StoreTypes.hpp"
#include "xml/OptionReaders.hpp"

namespace vrk {
namespace {

using hv::orv::Status;

constexpr std::u16string_view kModelElement = u"model";

hv::orv::ToXMLScanner Scanner(const String& parameter) {
  return hv::orv::ToXMLScanner(parameter.view(), false, true);
}

StoreTypeDefinition RequireType(const String& type) {
  std::optional<StoreTypeDefinition> definition = FindStoreType(type.view());
  if (!definition) ThrowStoreError(Status::PluginNotAvailable, type.view(), u"unknown store type");
  return std::move(*definition);
}

StoreParts Begin(const String& name, const String& type, const String& parameter,
                 StoreTypeDefinition definition, const ToStructureDa* templateStructure) {
  StoreParts parts;
  parts.name = name;
  parts.type = type;
  parts.parameter = parameter;
  parts.definition = std::move(definition);
  parts.structure = MakeStructure(templateStructure);
  return parts;
}

StoreRequest RequestOf(const StoreParts& parts, const String& credentials) {
  return {parts.name.view(), parts.type.view(), parts.parameter.view(), credentials.view()};
}

/// Gives the structure its format's plug-in and hands the parts to a new store object.
iVrk* Finish(StoreParts parts) {
  if (parts.structure->AttachPlugin(parts.definition.pluginName) != DataCache::Err::Ok) {
    ThrowStoreError(Status::PluginNotAvailable, parts.definition.type,
                    u"the store type's plug-in cannot be attached");
  }
  return new Store(std::move(parts));
}

/// An existing store's file, or, with a `model` element, a new store of that model.
iVrk* OpenOrCreate(StoreParts parts, const String& credentials) {
  StoreFormat& format = *parts.definition.format;
  const hv::orv::ToXMLScanner scanner = Scanner(parts.parameter);
  if (hv::orv::HasOptionElement(scanner, kModelElement)) {
    String model = hv::orv::ReadOptionContent(scanner, kModelElement);
    LoadModel(model.empty() ? kBuiltInModelUri : model.view(), *parts.structure);
    parts.file = format.Create(RequestOf(parts, credentials), *parts.structure);
    parts.origin = StoreOrigin::Created;
  } else {
    parts.file = format.Open(RequestOf(parts, credentials), OpenMode::Open, *parts.structure);
    parts.origin = StoreOrigin::File;
  }
  return Finish(std::move(parts));
}

}  // namespace

iVrk* OpenStoreU(const String& name, const String& type, const String& parameter,
                 const String& credentials, const ToStructureDa* templateStructure,
                 uint32_t /*environmentId*/, uint32_t /*clientVersion*/) {
  return OpenOrCreate(Begin(name, type, parameter, RequireType(type), templateStructure),
                      credentials);
}

iVrk* CreateNewWithModelImport(const String& name, const String& type, const String& parameter,
                               iVrk* modelSource, const ToStructureDa* templateStructure) {
  String storeType = type;
  String storeParameter = parameter;
  if (storeType.empty()) {
    String definedParameter;
    if (!LookupStoreDefinitionByName(name, storeType, definedParameter)) {
      ThrowStoreError(Status::UnknownStoreName, name.view(), u"no store of this name is defined");
    }
    if (storeParameter.empty()) storeParameter = definedParameter;
  }
  if (modelSource == nullptr) {
    ThrowStoreError(Status::InvalidArgument, name.view(), u"no store to take the model from");
  }
  StoreParts parts =
      Begin(name, storeType, storeParameter, RequireType(storeType), templateStructure);
  DataCache::ModelBuilder::CopyModel(*modelSource->GetDataCache(), *parts.structure);
  parts.file = parts.definition.format->Create(RequestOf(parts, String()), *parts.structure);
  parts.origin = StoreOrigin::Created;
  return Finish(std::move(parts));
}

iVrk* CreateNewStoreImportParameter(const String& name, const String& type, const String& parameter,
                                    const String& credentials, uint32_t importFlag,
                                    const ToStructureDa* templateStructure) {
  StoreParts parts = Begin(name, type, parameter, RequireType(type), templateStructure);
  if (importFlag != 0) {
    parts.file = parts.definition.format->Open(RequestOf(parts, credentials), OpenMode::ImportWhole,
                                               *parts.structure);
    parts.origin = StoreOrigin::Import;
    return Finish(std::move(parts));
  }
  const String fileName = hv::orv::ReadFilenameParameter(Scanner(parts.parameter));
  if (!fileName.empty() && !hv::tfx::osdep::path::IsAbsolute(fileName.view())) {
    LoadModel(kBuiltInModelUri, *parts.structure);
    parts.origin = StoreOrigin::Memory;
    return Finish(std::move(parts));
  }
  return OpenOrCreate(std::move(parts), credentials);
}

}  // namespace vrk
