#pragma once

#include <cstdint>
#include <vector>

#include "datacache/Structure.hpp"

namespace vrk::rwf {

/// The numbers by which a file names the entities of a structure: the order in which the file's
/// model document defines them. Attributes are numbered as the data cache indexes them, which the
/// document keeps.
class EntityNumbers {
 public:
  /// For a structure whose model was read from the file's document: the numbers are the indices.
  EntityNumbers() = default;

  /// For a structure whose model was built otherwise, from the same model read back from its
  /// document into `fromDocument`: entities are matched by name. Throws `Damaged` when the two
  /// differ.
  static EntityNumbers Matching(const ToStructureDa& structure, const ToStructureDa& fromDocument);

  uint32_t NumberOf(const ToEntityDa& entity) const noexcept {
    return numbers_.empty() ? entity.GetIndex() : numbers_[entity.GetIndex() - 1];
  }

 private:
  std::vector<uint32_t> numbers_;  ///< by entity index - 1; empty: the indices
};

}  // namespace vrk::rwf
