// Fuzz target: an RWF file, connected read-only and browsed.
#include "FuzzStoreFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::BrowseStoreFile(data, size, "input.rwf", "RWF");
}
