#include "vrk/BuiltInFiles.hpp"

#include <algorithm>
#include <vector>

namespace vrk {
namespace generated {

// The table that cmake/GenerateBuiltInFiles.cmake makes from data/, kFileCount entries each.
extern const std::size_t kFileCount;
extern const char16_t* const kFilePaths[];
extern const unsigned char* const kFileContents[];
extern const std::size_t kFileSizes[];

}  // namespace generated

namespace {

constexpr std::u16string_view kModelNamespaceBase = u"http://orv.example/";
constexpr std::u16string_view kModelFileExtension = u".xml";

constexpr char16_t FoldAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr char16_t FoldPathUnit(char16_t c) { return c == u'\\' ? u'/' : FoldAscii(c); }

bool EqualFolded(std::u16string_view a, std::u16string_view b, char16_t (*fold)(char16_t)) {
  return std::ranges::equal(a, b, [fold](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

}  // namespace

std::span<const BuiltInFile> ListBuiltInFiles() {
  // Made on first use, so that no static initialisation order matters. The table is constant
  // and lives as long as the library.
  static const std::vector<BuiltInFile> files = [] {
    std::vector<BuiltInFile> made;
    made.reserve(generated::kFileCount);
    for (std::size_t i = 0; i < generated::kFileCount; ++i) {
      made.push_back(
          {generated::kFilePaths[i],
           std::as_bytes(std::span(generated::kFileContents[i], generated::kFileSizes[i]))});
    }
    return made;
  }();
  return files;
}

std::span<const std::byte> FindBuiltInFile(std::u16string_view relativePath) {
  for (const BuiltInFile& file : ListBuiltInFiles()) {
    if (EqualFolded(file.path, relativePath, FoldPathUnit)) return file.contents;
  }
  return {};
}

bool IsModelNamespace(std::u16string_view uri) {
  const std::size_t prefix = kModelNamespacePrefix.size();
  return uri.size() > prefix &&
         EqualFolded(uri.substr(0, prefix), kModelNamespacePrefix, FoldAscii);
}

std::u16string ModelFilePath(std::u16string_view namespaceUri) {
  if (!IsModelNamespace(namespaceUri)) return {};
  const std::size_t prefix = kModelNamespacePrefix.size();
  // The folder keeps the URI's own spelling; the file is named after the path with its
  // separators made "_", so that each version of a model has a name of its own.
  std::u16string path(namespaceUri.substr(kModelNamespaceBase.size()));
  std::ranges::replace(path, u'\\', u'/');
  if (path.back() != u'/') path += u'/';
  std::u16string name(namespaceUri.substr(prefix));
  std::ranges::replace_if(name, IsSeparator, u'_');
  return path + name + std::u16string(kModelFileExtension);
}

std::span<const std::byte> BuiltInModelFile(std::u16string_view namespaceUri) {
  const std::u16string path = ModelFilePath(namespaceUri);
  return path.empty() ? std::span<const std::byte>() : FindBuiltInFile(path);
}

}  // namespace vrk
