#pragma once

#include <string>
#include <vector>

#include "vrk/plugins/orv/InstanceAssembly.hpp"
#include "vrk/plugins/orv/ModelAssembly.hpp"
#include "vrk/plugins/orv/ModelSources.hpp"

namespace vrk::orvdoc {

/// What a document and the documents it uses share while they are read.
struct ReadContext {
  ModelAssembly& models;
  /// The keys of the used models being read, the outermost first.
  std::vector<std::u16string> useStack;
};

/// Reads one document: its models into the context, and, when it may have instances, those
/// into `instances`, finishing the model before the first of them. `schemaFiles`, if any, are
/// used before the document's own `use`s. Refusals throw `DocumentError`, those of a used
/// document with the line of its `use`.
void ReadDocument(ReadContext& context, const ModelDocument& document, InstanceAssembly* instances,
                  const std::vector<std::u16string>* schemaFiles);

/// The keys by which a used model is taken in once: that of a namespace, and that of a file.
std::u16string UseKey(std::u16string_view namespaceUri);
std::u16string UseKey(const ModelDocument& file);

/// How a cause names a document.
std::u16string Display(const ModelDocument& document);
/// "line N: ", or nothing for line 0.
std::u16string LinePrefix(uint64_t line);

}  // namespace vrk::orvdoc
