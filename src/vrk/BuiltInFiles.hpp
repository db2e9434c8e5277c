#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vrk {

/// The model namespace that the library's own models live below; a name only, never fetched.
inline constexpr std::u16string_view kModelNamespacePrefix = u"http://orv.example/DataModels/";
/// The model every other model stands on.
inline constexpr std::u16string_view kBaseModelNamespace =
    u"http://orv.example/DataModels/ORV/Base/1_0";
/// The model of a store made without one of its own.
inline constexpr std::u16string_view kBuiltInModelNamespace =
    u"http://orv.example/DataModels/ORV/RWF/1_0";

/// A file of the source tree's data/ folder, compiled into the library. It lives as long as the
/// library.
struct BuiltInFile {
  /// Below data/, with "/" between folders: "DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml".
  std::u16string_view path;
  std::span<const std::byte> contents;
};

/// Every built-in file, ordered by path.
std::span<const BuiltInFile> ListBuiltInFiles();

/// The contents of the built-in file at `relativePath`, empty when there is none. "\" and "/"
/// separate alike, and ASCII letters match ignoring case, as model namespaces do.
std::span<const std::byte> FindBuiltInFile(std::u16string_view relativePath);

/// Whether the URI is a model namespace: longer than `kModelNamespacePrefix` and beginning with
/// it, only the ASCII letters compared ignoring case. The one test of the library, so that a URI
/// whose model the store manager finds is the one whose display names are looked for.
bool IsModelNamespace(std::u16string_view uri);

/// The path of a model namespace's model file, relative to the installation folder:
/// "http://orv.example/DataModels/ORV/RWF/1_0" gives "DataModels/ORV/RWF/1_0/ORV_RWF_1_0.xml".
/// Empty when the URI is no model namespace.
std::u16string ModelFilePath(std::u16string_view namespaceUri);

/// The compiled-in model file of a model namespace, empty when the library has none.
std::span<const std::byte> BuiltInModelFile(std::u16string_view namespaceUri);

}  // namespace vrk
