#include "store/FileControl.hpp"

#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "datacache/Structure.hpp"
#include "orv/IContainer.hpp"
#include "store/PluginAttach.hpp"
#include "tfx/ThrowError.hpp"
#include "tfx/Vector.hpp"
#include "tfx/osdep/Path.hpp"
#include "util/ToIntMsgDa.hpp"
#include "values/Container.hpp"
#include "vrk/FilePlugin.hpp"
#include "vrk/SourceManager.hpp"
#include "vrk/StoreManager.hpp"

namespace hv::orv {
namespace {

/// The file formats that a file control made without a store type finds by extension.
constexpr std::u16string_view kExtensionTypes[] = {u"rwf", u"rwfs"};

bool IsFoundByExtension(const tfx::String& extension) {
  for (const std::u16string_view type : kExtensionTypes) {
    if (tfx::EqualsNoCase(extension, tfx::String(type))) return true;
  }
  return false;
}

void RequireAbsolute(std::u16string_view path) {
  if (!tfx::osdep::path::IsAbsolute(path)) {
    ThrowError(u"path is not absolute", Status::InvalidArgument);
  }
}

/// Runs a plug-in call; its failure becomes -4200 with the plug-in's own text.
template <class Call>
void AsFileError(Call&& call) {
  try {
    call();
  } catch (const DataCache::ToIntMsgDa& failure) {
    ThrowError(failure.GetText().view(), Status::FileError);
  }
}

}  // namespace

CFileControl::CFileControl(std::u16string_view storeType)
    : structure_(DataCache::ToStructureDa::CreateDastru()) {
  if (!structure_) ThrowError(u"cannot alloc datacache", Status::OutOfMemory);
  if (!storeType.empty()) fixed_ = AttachFilePlugin(storeType);
}

CFileControl::~CFileControl() = default;

tInterfacePtr<IFileControl> CFileControl::Create(std::u16string_view storeType) {
  CFileControl* control = new (std::nothrow) CFileControl(storeType);
  if (control == nullptr) {
    ThrowError(u"cannot create IFileControl object --> out of memory", Status::OutOfMemory);
  }
  return tInterfacePtr<IFileControl>::Adopt(control);
}

std::u16string_view CFileControl::GetExtension(std::u16string_view path) noexcept {
  const std::size_t dot = path.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view() : path.substr(dot + 1);
}

tInterfacePtr<vrk::IFilePlugin> CFileControl::AttachFilePlugin(std::u16string_view storeType) {
  const PlgCfg::DefinitionPtr definition(
      vrk::PluginConfig()->FindDefinitionByStoreType(tfx::String(storeType)));
  if (!definition) {
    ThrowError(u"No plugin configuration found for store type ", Status::PluginNotAvailable);
  }
  DataCache::IPluginDa& plugin = AttachDefinedPlugin(*structure_, *definition);
  tInterfacePtr<vrk::IFilePlugin> files;
  void* face = nullptr;
  if (plugin.QueryInterface(DataCache::kFilePluginInterface, &face)) {
    files.Attach(static_cast<vrk::IFilePlugin*>(face));
  }
  if (!files)
    ThrowError(u"Cannot get file interface for this storetype", Status::PluginNotAvailable);
  return files;
}

vrk::IFilePlugin& CFileControl::FilePluginForPath(std::u16string_view path) {
  if (fixed_) return *fixed_;
  const tfx::String extension(GetExtension(path));
  // An empty extension never matches: nothing is cached under it.
  if (cached_ && tfx::EqualsNoCase(extension, cachedExtension_)) return *cached_;
  if (!IsFoundByExtension(extension)) {
    ThrowError(u"No plugin configuration found for store type", Status::PluginNotAvailable);
  }
  // A failed attach leaves nothing cached, so that the old extension cannot name a lost
  // interface.
  cached_.Reset();
  cachedExtension_ = tfx::String();
  cached_ = AttachFilePlugin(extension.view());
  cachedExtension_ = extension;
  return *cached_;
}

void CFileControl::Move(std::u16string_view source, std::u16string_view destination,
                        uint32_t progress) {
  if (progress != 0) ThrowError(u"progress Bar not supported", Status::InvalidArgument);
  RequireAbsolute(source);
  RequireAbsolute(destination);
  const std::scoped_lock lock(lock_);
  AsFileError(
      [&] { FilePluginForPath(source).Move(tfx::String(source), tfx::String(destination)); });
}

IContainer* CFileControl::ListFiles(std::u16string_view path) {
  RequireAbsolute(path);
  tfx::Vector<tfx::String> names;
  {
    const std::scoped_lock lock(lock_);
    AsFileError([&] { FilePluginForPath(path).ListFiles(tfx::String(path), names); });
  }
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  if (!names.empty()) {
    const std::vector<std::u16string> texts(names.begin(), names.end());
    container->SetArrayString(texts.data(), static_cast<uint32_t>(texts.size()));
  }
  return container.Detach();
}

}  // namespace hv::orv
