#pragma once

#include <cstddef>
#include <vector>

#include "datacache/Structure.hpp"
#include "vrk/plugins/rwf/EntityNumbers.hpp"
#include "vrk/plugins/rwf/FilePaths.hpp"
#include "vrk/plugins/rwf/Schema.hpp"
#include "vrk/plugins/rwf/Writer.hpp"

namespace vrk::rwf {

/// What writing a whole store into a new file made.
struct NewFile {
  std::vector<std::byte> model;
  EntityNumbers numbers;
  WriteCounts counts;
  std::vector<WrittenList> written;
};

/// Writes the whole of `structure`, model, live instances and values, as a store file of `kind`
/// at `file`: under a temporary name beside it first, then renamed over whatever is there, so
/// that the path names the old file or the new one, whole, and the new one keeps the access of
/// the old (`GiveAccessOf`). `structure` stays as it is. Throws
/// -4200 naming the file; nothing is left behind then.
NewFile WriteNewFile(const FilePaths& file, StoreKind kind, ToStructureDa& structure);

}  // namespace vrk::rwf
