#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vrk::orvdoc {

/// A document and where it lies: a file of the file system, or one compiled into the library
/// (then `path` is below the data folder, "DataModels/...").
struct ModelDocument {
  std::u16string path;
  bool builtIn = false;
  /// A file's bytes, which `bytes` then views: a document is moved, never copied, so that the
  /// view stays on its own bytes.
  std::vector<std::byte> owned;
  std::span<const std::byte> bytes;
};

/// The document of a file that was read from `path`, owning its bytes.
ModelDocument FileDocument(std::u16string path, std::vector<std::byte> bytes);

/// The model file of a model namespace: the installed one when there is one, else the copy
/// compiled into the library; none when the namespace has neither.
std::optional<ModelDocument> FindModelNamespace(std::u16string_view namespaceUri);

/// A model file by path. A relative path is taken from the folder of `from`, a file or a
/// compiled-in document alike; a compiled-in document is also found by a path that names it
/// below any folder (".../DataModels/ORV/..."), so that the copy serves when no installed file
/// is there. Failures throw as `ReadDocumentFile` does.
ModelDocument FindModelFile(std::u16string_view path, const ModelDocument* from);

/// Whether a `model` text is a namespace URI rather than a path.
bool IsNamespaceUri(std::u16string_view text);

}  // namespace vrk::orvdoc
