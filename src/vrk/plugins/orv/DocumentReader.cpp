/*
 * Sets up the assemblies for a read and starts it, either for a store document with instances or
 * for a model alone. Both entry points run `ReadDocument` over the given structure and turn a
 * `DocumentError` into a store error that names the outermost document.
 */
#include "vrk/plugins/orv/DocumentReader.hpp"

#include <optional>
#include <string>
#include <utility>

#include "vrk/StoreError.hpp"
#include "vrk/plugins/orv/DocumentHandler.hpp"
#include "vrk/plugins/orv/InstanceAssembly.hpp"
#include "vrk/plugins/orv/ModelAssembly.hpp"
#include "vrk/plugins/orv/XmlStream.hpp"

namespace vrk::orvdoc {
namespace {

using hv::orv::Status;

[[noreturn]] void ThrowDocumentError(const ModelDocument& document, const DocumentError& error) {
  ThrowStoreError(Status::FileError, Display(document), LinePrefix(error.line) + error.cause);
}

}  // namespace

void ReadStoreDocument(const ModelDocument& document, const StoreReadOptions& options,
                       ToStructureDa& structure) {
  try {
    ModelAssembly models(structure);
    ReadContext context{models, {}};
    InstanceAssembly instances(structure, options.kind);
    // No finishing call is needed here: the handler finishes the model and the instances, even
    // when the document has no instances element.
    ReadDocument(context, document, &instances, &options.schemaFiles);
  } catch (const DocumentError& error) {
    ThrowDocumentError(document, error);
  }
}

void ReadModel(std::u16string_view uriOrPath, ToStructureDa& structure) {
  ModelDocument document;
  if (IsNamespaceUri(uriOrPath)) {
    std::optional<ModelDocument> found = FindModelNamespace(uriOrPath);
    if (!found) ThrowStoreError(Status::FileError, uriOrPath, u"this model is not installed");
    document = std::move(*found);
  } else {
    document = FindModelFile(uriOrPath, nullptr);
  }
  try {
    ModelAssembly models(structure);
    const std::u16string key = IsNamespaceUri(uriOrPath) ? UseKey(uriOrPath) : UseKey(document);
    // The model takes its own key and puts it on the use stack, so that a used model that leads
    // back to it is refused as a cycle.
    models.TakeUse(key);
    ReadContext context{models, {key}};
    ReadDocument(context, document, nullptr, nullptr);
    // A read without instances leaves the model open, so it is finished here.
    models.Finish();
  } catch (const DocumentError& error) {
    ThrowDocumentError(document, error);
  }
}

}  // namespace vrk::orvdoc
