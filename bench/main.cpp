// Speed of the library against references measured in the same run: memcpy into a fresh block,
// HDF5, a plain file write, a recursive mutex, and the library itself at a tenth of the work.
// Each figure is a ratio of medians. `orv_bench tiny` runs every figure at a small size.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Clock.hpp"
#include "Hdf5Work.hpp"
#include "Memory.hpp"
#include "Orv.hpp"
#include "OrvWork.hpp"

namespace bench {
namespace {

struct Sizes {
  uint32_t largeValues;  // values of each large channel
  uint32_t largeChannels;
  uint32_t smallChannels;  // channels of 100 values
  uint32_t scaleBase;      // the smaller run of each scaling figure
  int runs;
};

constexpr Sizes kFull{10'000'000, 4, 10'000, 1'000, 5};
constexpr Sizes kTiny{10'000, 4, 100, 20, 3};
constexpr uint32_t kSmallValues = 100;

void Row(const char* work, const char* reference, double ratio, double goal) {
  std::printf("%-64s %-22s %8.3f %8.3f  %s\n", work, reference, ratio, goal,
              ratio <= goal ? "reached" : "NOT reached");
}

void Heading() { std::printf("%-64s %-22s %8s %8s\n", "work", "reference", "ratio", "goal"); }

/// A fresh block that receives a copy of `bytes` bytes, and is given back: the reference of the
/// in-memory reads.
double CopyIntoFreshBlock(int runs, const std::vector<double>& source) {
  return Median(runs, [&] {
    const Block block = Allocate(source.size() * sizeof(double));
    std::memcpy(block.get(), source.data(), source.size() * sizeof(double));
  });
}

double ReadWhole(int runs, orvBulk bulk) {
  return Median(runs, [&] {
    int32_t status = 0;
    const Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    Check(status, "read a bulk");
  });
}

void InMemoryReads(const Library& library, const std::string& folder, const Sizes& sizes) {
  Scratch scratch(library, folder + "/memory.rwf");
  const std::vector<Held<orvContainer>> data = Float64Containers(1, sizes.largeValues);
  const Held<orvBulk> explicitBulk = scratch.NewChannel("explicit", ORV_TYPE_FLOAT64);
  int32_t status = 0;
  orvBulkSetValues(explicitBulk, data[0], &status);

  std::vector<int16_t> counts(sizes.largeValues);
  for (uint32_t i = 0; i < sizes.largeValues; ++i) counts[i] = static_cast<int16_t>(i % 4000);
  const Held<orvContainer> countContainer(orvCreateContainer(&status));
  orvContainerSetArrayInt16(countContainer, counts.data(), sizes.largeValues, &status);
  orvBulkSetValues(scratch.NewChannel("raw", ORV_TYPE_INT16), countContainer, &status);
  Check(status, "write the channels");
  scratch.SetRepresentation("raw", "raw_linear", 1.0, 0.5, sizes.largeValues);
  scratch.NewChannel("implicit", ORV_TYPE_FLOAT64);
  scratch.SetRepresentation("implicit", "implicit_linear", 0.0, 0.001, sizes.largeValues);

  const std::vector<double> source(sizes.largeValues, 1.5);
  const double copy = CopyIntoFreshBlock(sizes.runs, source);
  Row("orvBulkGetValues, Float64 in memory", "memcpy, fresh block",
      ReadWhole(sizes.runs, explicitBulk) / copy, 1.2);
  for (const char* name : {"raw", "implicit"}) {
    const Held<orvBulk> bulk(orvMatrixGetBulkByName(scratch.Matrix(), Text(name), &status));
    orvBulkSetRetrievalType(bulk, ORV_TYPE_FLOAT64, &status);
    Check(status, "get a computed channel");
    const std::string work = std::string("orvBulkGetValues, Float64 from ") +
                             (name[0] == 'r' ? "Int16 raw linear" : "implicit linear");
    Row(work.c_str(), "memcpy, fresh block", ReadWhole(sizes.runs, bulk) / copy, 2.0);
  }

  const uint32_t reads = sizes.largeValues;
  const double scalar = Median(sizes.runs, [&] {
    double sum = 0;
    for (uint32_t i = 0; i < reads; ++i)
      sum += orvBulkScalarGetScalarFloat64(explicitBulk, i, &status);
    Check(status, "read scalars");
    if (sum < 0) std::puts("");
  });
  std::recursive_mutex mutex;
  const double locks = Median(sizes.runs, [&] {
    for (uint32_t i = 0; i < reads; ++i) {
      mutex.lock();
      mutex.unlock();
    }
  });
  Row("orvBulkScalarGetScalarFloat64, per value", "recursive mutex", scalar / locks, 10.0);
}

void Files(const Library& library, const std::string& folder, const Sizes& sizes) {
  const std::string large = folder + "/large.rwf";
  const std::string largePeer = folder + "/large.h5";
  const std::vector<Held<orvContainer>> channels =
      Float64Containers(sizes.largeChannels, sizes.largeValues);
  std::vector<double> values(sizes.largeValues);
  for (uint32_t i = 0; i < sizes.largeValues; ++i) values[i] = 0.001 * i;

  const double write = Median(sizes.runs, [&] { WriteChannels(library, large, channels); });
  const double writePeer =
      Median(sizes.runs, [&] { WriteHdf5(largePeer, sizes.largeChannels, values); });
  Row("create, write, commit 4 channels of the large size", "HDF5", write / writePeer, 1.5);
  const double read =
      Median(sizes.runs, [&] { ReadChannels(library, large, sizes.largeChannels); });
  const double readPeer = Median(sizes.runs, [&] { ReadHdf5(largePeer, sizes.largeChannels); });
  Row("connect and read them, file in the page cache", "HDF5", read / readPeer, 2.0);

  const std::string small = folder + "/small.rwf";
  const std::string smallPeer = folder + "/small.h5";
  const std::vector<Held<orvContainer>> many = Float64Containers(sizes.smallChannels, kSmallValues);
  const std::vector<double> hundred(kSmallValues, 2.5);
  const double writeMany = Median(sizes.runs, [&] { WriteChannels(library, small, many); });
  const double writeManyPeer =
      Median(sizes.runs, [&] { WriteHdf5(smallPeer, sizes.smallChannels, hundred); });
  Row("create, write, commit the many channels of 100 values", "HDF5", writeMany / writeManyPeer,
      1.0);
  const double readMany =
      Median(sizes.runs, [&] { ReadChannels(library, small, sizes.smallChannels); });
  const double readManyPeer = Median(sizes.runs, [&] { ReadHdf5(smallPeer, sizes.smallChannels); });
  Row("connect and read them all by name", "HDF5", readMany / readManyPeer, 1.0);

  const std::size_t bytes = std::filesystem::file_size(large);
  int name = 0;
  const double change = Median(
      sizes.runs, [&] { RenameMeasurement(library, large, "run " + std::to_string(++name)); });
  RenameMeasurement(library, large, "run");
  const double plain = Median(sizes.runs, [&] { WritePlainFile(folder + "/plain", bytes); });
  Row("change one attribute in the large file and commit", "writing that file", change / plain,
      0.05);

  ResetPeakMemory();
  const std::size_t before = ResidentMemory();
  ReadFromTheMiddle(library, large, 1000);
  const double grown = static_cast<double>(PeakMemory() - before) / (1 << 20);
  std::printf("%-64s %-22s %8.1f %8.1f  %s\n", "connect the large file, read 1,000 middle values",
              "peak memory, MiB", grown, 32.0, grown < 32.0 ? "reached" : "NOT reached");
}

/// The seconds of `work(count)` at ten times the count over those at the count.
double Scaling(int runs, uint32_t count, const std::function<void(uint32_t)>& work) {
  const double small = Median(runs, [&] { work(count); });
  const double large = Median(runs, [&] { work(10 * count); });
  return large / small;
}

void Scalings(const Library& library, const std::string& folder, const Sizes& sizes) {
  const std::string file = folder + "/scaling.rwf";
  const std::vector<Held<orvContainer>> thousand = Float64Containers(1, 1000);
  Row("appends of 1,000 values, ten times as many", "the smaller run",
      Scaling(sizes.runs, sizes.scaleBase / 10,
              [&](uint32_t count) {
                Scratch scratch(library, file);
                const Held<orvBulk> bulk = scratch.NewChannel("appended", ORV_TYPE_FLOAT64);
                int32_t status = 0;
                for (uint32_t i = 0; i < count; ++i) {
                  orvBulkSetValuesSubset(bulk, uint64_t{i} * 1000, thousand[0], &status);
                }
                Check(status, "append");
              }),
      15.0);
  Row("channels of a compressible-vector matrix, ten times as many", "the smaller run",
      Scaling(sizes.runs, sizes.scaleBase,
              [&](uint32_t count) {
                Scratch scratch(library, file);
                for (uint32_t i = 0; i < count; ++i)
                  scratch.NewChannel(ChannelName(i), ORV_TYPE_FLOAT64);
              }),
      15.0);
  Row("children of an instance, ten times as many", "the smaller run",
      Scaling(sizes.runs, sizes.scaleBase,
              [&](uint32_t count) {
                Scratch scratch(library, file);
                int32_t status = 0;
                for (uint32_t i = 0; i < count; ++i) {
                  const Held<orvInstance> child(
                      orvInstanceCreateChild(scratch.Test(), Text("children"), &status));
                }
                Check(status, "make children");
              }),
      15.0);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const bool tiny = argc > 1 && std::strcmp(argv[1], "tiny") == 0;
  const bench::Sizes& sizes = tiny ? bench::kTiny : bench::kFull;
  char folderTemplate[] = "/tmp/orv-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (folder == nullptr) return EXIT_FAILURE;
  setenv("ORV_HOME", folder, 1);
  int result = EXIT_SUCCESS;
  try {
    const bench::Library library;
    bench::Heading();
    bench::InMemoryReads(library, folder, sizes);
    bench::Files(library, folder, sizes);
    bench::Scalings(library, folder, sizes);
  } catch (const bench::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    result = EXIT_FAILURE;
  }
  std::filesystem::remove_all(folder);
  return result;
}
