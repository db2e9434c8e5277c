#pragma once

// The library's side of each figure, through the C interface alone. Files are RWF files with one
// test and one measurement "run" whose channels are named c00000, c00001, ...

#include <cstdint>
#include <string>
#include <vector>

#include "Orv.hpp"

namespace bench {

std::string ChannelName(uint32_t index);

/// Containers of Float64 values, made before the timed part as a client holds its data.
std::vector<Held<orvContainer>> Float64Containers(uint32_t count, uint32_t values);

/// Makes the file anew with one channel per container, commits and closes it.
void WriteChannels(const Library& library, const std::string& file,
                   const std::vector<Held<orvContainer>>& channels);
/// Opens the file read-only and reads `channels` channels whole, each found by name.
void ReadChannels(const Library& library, const std::string& file, uint32_t channels);
/// Opens the file, renames the measurement and commits.
/// Connects the file read-only and releases the store.
void ConnectReadOnly(const Library& library, const std::string& file);

void RenameMeasurement(const Library& library, const std::string& file, const std::string& name);
/// Opens the file read-only and reads `count` values from the middle of the first channel.
void ReadFromTheMiddle(const Library& library, const std::string& file, uint32_t count);

/// A store in memory (a file that is never committed) with one measurement; the channels it
/// makes stay for the store's life.
class Scratch {
 public:
  Scratch(const Library& library, const std::string& file);
  orvMatrix Matrix() const noexcept { return matrix_; }
  orvInstance Test() const noexcept { return test_; }
  orvInstance Measurement() const noexcept { return measurement_; }
  /// The bulk of a new channel "name" of `type`.
  Held<orvBulk> NewChannel(const std::string& name, uint32_t type);
  /// Makes the channel implicit linear or raw linear over what it stores (representation 2 or 4).
  void SetRepresentation(const std::string& name, const char* representation, double p0, double p1,
                         int64_t rows);
  /// Fills the measurement with two submatrices sampled at alternating instants, each with an
  /// independent channel "time" and a channel "value": a sparse matrix of `rows` merged rows.
  void FillSparse(uint32_t rows);

 private:
  Held<orvStore> store_;
  Held<orvInstance> test_;
  Held<orvInstance> measurement_;
  Held<orvMatrix> matrix_;
};

}  // namespace bench
