#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "datacache/Structure.hpp"

namespace vrk::orvdoc {

/// Where a document's text goes, in pieces of any size.
using TextSink = std::function<void(std::u16string_view text)>;

/// Writes the whole of `structure` as a store document: the XML declaration, every model it
/// holds in full (the base model too, so that the document depends on no installed file), its
/// live instances in the order of their ids with all their values and instance attributes, and
/// the id the next instance gets. Throws -4200 for what the format cannot keep (an instance
/// attribute that holds a reference, a model whose namespaces depend on each other in a
/// circle).
void WriteStoreDocument(ToStructureDa& structure, const TextSink& sink);

/// The models of `structure` as `WriteStoreDocument` writes them: two structures with the same
/// text have the same model.
std::u16string ModelText(const ToStructureDa& structure);

/// The models of `structure` as a document of their own: the root element around `ModelText`,
/// without an XML declaration and without instances.
std::u16string ModelsDocument(const ToStructureDa& structure);

}  // namespace vrk::orvdoc
