#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datacache/Structure.hpp"
#include "vrk/plugins/orv/ModelSources.hpp"

namespace vrk::orvdoc {

struct StoreReadOptions {
  /// What the instances are to the data cache: kept in a store's file, or an import.
  DataCache::InstanceKind kind = DataCache::InstanceKind::FromFile;
  /// Model files taken in before the document's own `use`s, as if it named them first (the
  /// schema a document is read with).
  std::vector<std::u16string> schemaFiles;
};

/// Reads a store document into `structure`, whose model is empty: its models and then its
/// instances, inside a loading scope. A document without instances is an empty store of its
/// model. A refusal throws -4200 with a user text that names the document, the line and the
/// cause; the structure is then to be thrown away.
void ReadStoreDocument(const ModelDocument& document, const StoreReadOptions& options,
                       ToStructureDa& structure);

/// Builds into `structure`, whose model is empty, the model of a namespace URI or of a model
/// file (a path, relative ones from the current folder). Throws as `ReadStoreDocument`; -1900
/// for a model file that does not exist.
void ReadModel(std::u16string_view uriOrPath, ToStructureDa& structure);

}  // namespace vrk::orvdoc
