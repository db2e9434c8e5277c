#pragma once

// The peer's side: an HDF5 file with one contiguous Float64 dataset per channel, named as the
// library's channels are, synced to disk after closing.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

void WriteHdf5(const std::string& file, uint32_t channels, const std::vector<double>& values);
void ReadHdf5(const std::string& file, uint32_t channels);
/// Writes `bytes` bytes to a new file and syncs it: what writing a file of that size costs.
void WritePlainFile(const std::string& file, std::size_t bytes);

}  // namespace bench
