#pragma once

#include <memory>

#include "datacache/Structure.hpp"

namespace vrk {

struct StructureDeleter {
  void operator()(ToStructureDa* structure) const noexcept {
    ToStructureDa::DeleteDastru(structure);
  }
};

/// A structure that the store manager owns.
using StructurePtr = std::unique_ptr<ToStructureDa, StructureDeleter>;

/// A new structure with the settings of `templateStructure` (null: the defaults); -800 when memory
/// runs out.
StructurePtr MakeStructure(const ToStructureDa* templateStructure);

}  // namespace vrk
