#pragma once

// The model of a store file: an ORV document of the store's models, base model included, with
// no `use` of any other document, in UTF-8. The ORV format reads and writes it.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "datacache/Structure.hpp"

namespace vrk::rwf {

/// The document of the model of `structure`.
std::vector<std::byte> EncodeModel(const ToStructureDa& structure);

/// Builds the model of a file's document into `structure`, which has none. Throws -4200 with a
/// user text that names `file` and the cause.
void DecodeModel(std::span<const std::byte> document, std::u16string_view file,
                 ToStructureDa& structure);

}  // namespace vrk::rwf
