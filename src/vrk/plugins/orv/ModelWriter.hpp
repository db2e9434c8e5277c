#pragma once

#include <string>

#include "datacache/Structure.hpp"

namespace vrk::orvdoc {

/// Appends a `model` element for each namespace of the structure's entities, every entity in
/// full: a namespace comes after those whose entities its own derive from, and an entity after
/// its supertype. Refuses namespaces that derive from one another in a circle, and attributes
/// of a type the format cannot keep.
void WriteModels(std::u16string& out, const ToStructureDa& structure);

}  // namespace vrk::orvdoc
