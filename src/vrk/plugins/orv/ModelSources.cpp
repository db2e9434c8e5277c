#include "vrk/plugins/orv/ModelSources.hpp"

#include <algorithm>
#include <utility>

#include "platform/FileSystem.hpp"
#include "tfx/osdep/Path.hpp"
#include "vrk/BuiltInFiles.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/plugins/orv/DocumentFile.hpp"

namespace vrk::orvdoc {
namespace {

namespace path = hv::tfx::osdep::path;
using hv::tfx::String;

constexpr std::u16string_view kModelsFolder = u"DataModels";

/// A relative path below the data folder with "/" between its components and "." and ".."
/// taken away; empty when it climbs above the folder.
std::u16string Tidy(std::u16string_view relative) {
  std::vector<std::u16string> parts;
  std::u16string part;
  auto flush = [&] {
    if (part == u"..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    part.clear();
    return true;
  };
  for (const char16_t c : relative) {
    if (c == u'/' || c == u'\\') {
      if (!flush()) return {};
    } else {
      part += c;
    }
  }
  if (!flush()) return {};
  std::u16string tidy;
  for (const std::u16string& p : parts) tidy += (tidy.empty() ? u"" : u"/") + p;
  return tidy;
}

std::optional<ModelDocument> BuiltIn(const std::u16string& relative) {
  if (relative.empty()) return std::nullopt;
  const std::span<const std::byte> bytes = FindBuiltInFile(relative);
  if (bytes.empty()) return std::nullopt;
  return ModelDocument{relative, true, {}, bytes};
}

/// The compiled-in document that a path names by its part from a "DataModels" folder on.
std::optional<ModelDocument> BuiltInByTail(std::u16string_view path) {
  const std::u16string tidy = Tidy(path);
  const std::u16string folder = std::u16string(kModelsFolder) + u"/";
  for (std::size_t at = 0;;) {
    if (std::u16string_view(tidy).substr(at).starts_with(folder)) return BuiltIn(tidy.substr(at));
    const std::size_t slash = tidy.find(u'/', at);
    if (slash == std::u16string::npos) return std::nullopt;
    at = slash + 1;
  }
}

std::u16string FolderOf(std::u16string_view file) {
  const std::size_t slash = file.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? std::u16string()
                                            : std::u16string(file.substr(0, slash));
}

}  // namespace

ModelDocument FileDocument(std::u16string path, std::vector<std::byte> bytes) {
  ModelDocument document{std::move(path), false, std::move(bytes), {}};
  document.bytes = document.owned;
  return document;
}

bool IsNamespaceUri(std::u16string_view text) {
  return text.find(u"://") != std::u16string_view::npos;
}

std::optional<ModelDocument> FindModelNamespace(std::u16string_view namespaceUri) {
  const std::u16string relative = ModelFilePath(namespaceUri);
  if (relative.empty()) return std::nullopt;
  // An installed file is read as any model file is, so that what it includes by a relative path
  // is found beside it; one that can't be read is a failure, never silently the built-in copy.
  if (const std::u16string folder = InstalledDataFolder(); !folder.empty()) {
    const std::u16string installed = folder + relative;
    if (hv::platform::KindOf(PlatformPath(installed)) != hv::platform::EntryKind::Missing) {
      return FileDocument(installed, ReadDocumentFile(installed).bytes);
    }
  }
  return BuiltIn(relative);
}

ModelDocument FindModelFile(std::u16string_view file, const ModelDocument* from) {
  const String given(file);
  if (from != nullptr && from->builtIn && !path::IsAbsolute(file)) {
    if (auto found = BuiltIn(Tidy(FolderOf(from->path) + u"/" + std::u16string(file)))) {
      return std::move(*found);
    }
  }
  String resolved = given;
  if (!path::IsAbsolute(file)) {
    resolved = from != nullptr && !from->builtIn
                   ? path::Combine(path::Parent(String(std::u16string_view(from->path))), given)
                   : path::MakeAbsolute(given);
  }
  const std::u16string full(resolved.view());
  if (hv::platform::KindOf(PlatformPath(full)) == hv::platform::EntryKind::Missing) {
    if (auto found = BuiltInByTail(file)) return std::move(*found);
  }
  return FileDocument(full, ReadDocumentFile(full).bytes);
}

}  // namespace vrk::orvdoc
