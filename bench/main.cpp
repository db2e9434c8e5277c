// Speed of the library against references measured in the same run: memcpy into a fresh block,
// HDF5, a plain file write, a recursive mutex, and the library itself at a tenth of the work.
// Each figure is a ratio of medians.
//
//   orv_bench [tiny] [memory|files|scaling]
//
// tiny runs every figure at a small size; a group name runs that group alone.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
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
  // Files prints "4 large channels" as fixed text, so the count in both sets has to agree with it.
  uint32_t largeChannels;
  uint32_t smallChannels;  // channels of 100 values
  // Scalings also uses a tenth of this, so it must be at least 10: 1,000 gives 100 and 1,000
  // appends, 20 gives 2 and 20.
  uint32_t scaleBase;      // the count of the smaller run of each scaling figure
  // Odd in both sets, so the median is the true middle: the third of 5 sorted runs, the second of
  // 3.
  int runs;
};

// A large channel takes 80,000,000 bytes here, so Allocate aligns its block for huge pages; with
// kTiny it takes 80,000 and comes from malloc.
constexpr Sizes kFull{10'000'000, 4, 10'000, 1'000, 5};
constexpr Sizes kTiny{10'000, 4, 100, 20, 3};
constexpr uint32_t kSmallValues = 100;

void Heading() {
  std::printf("%-56s %9s  %-18s %9s %7s %6s\n", "work", "s", "reference", "s", "ratio", "goal");
}

/// One figure: the medians of the library's work and of its reference in seconds, their ratio,
/// and the ratio to reach.
void Row(const std::string& work, double seconds, const char* reference, double referenceSeconds,
         double goal) {
  // Below 1 the library is faster than its reference: 0.066 s against 0.060 s gives 1.100, which
  // reaches a goal of 1.2.
  const double ratio = seconds / referenceSeconds;
  std::printf("%-56s %9.4f  %-18s %9.4f %7.3f %6.2f  %s\n", work.c_str(), seconds, reference,
              referenceSeconds, ratio, goal, ratio <= goal ? "reached" : "NOT reached");
}

// Shared by the loop that writes the small files and the later connect figure, so that both mean
// the same file.
std::string SmallFile(const std::string& folder, uint32_t channels) {
  return folder + "/small-" + std::to_string(channels) + ".rwf";
}

// The container is made and released inside the timed part, just as the memcpy reference makes and
// frees its block there.
double ReadWhole(int runs, orvBulk bulk) {
  return Median(runs, [&] {
    int32_t status = 0;
    const Held<orvContainer> values(orvBulkGetValues(bulk, &status));
    Check(status, "read a bulk");
  });
}

// Compares reads of three channels with a plain copy: one stored as Float64, one stored as Int16
// and computed by a raw linear rule, one implicit with no stored values. The same copy time serves
// as reference for all three; the scalar reads at the end have a reference of their own.
void InMemory(const Library& library, const std::string& folder, const Sizes& sizes) {
  Scratch scratch(library, folder + "/memory.rwf");
  const std::vector<Held<orvContainer>> data = Float64Containers(1, sizes.largeValues);
  const Held<orvBulk> stored = scratch.NewChannel("explicit", ORV_TYPE_FLOAT64);
  int32_t status = 0;
  orvBulkSetValues(stored, data[0], &status);

  std::vector<int16_t> counts(sizes.largeValues);
  // The remainder stays at 3999 or below, well inside an int16_t.
  for (uint32_t i = 0; i < sizes.largeValues; ++i) counts[i] = static_cast<int16_t>(i % 4000);
  const Held<orvContainer> countContainer(orvCreateContainer(&status));
  orvContainerSetArrayInt16(countContainer, counts.data(), sizes.largeValues, &status);
  orvBulkSetValues(scratch.NewChannel("raw", ORV_TYPE_INT16), countContainer, &status);
  Check(status, "write the channels");
  scratch.SetRepresentation("raw", "raw_linear", 1.0, 0.5, sizes.largeValues);
  scratch.NewChannel("implicit", ORV_TYPE_FLOAT64);
  scratch.SetRepresentation("implicit", "implicit_linear", 0.0, 0.001, sizes.largeValues);

  const std::vector<double> source(sizes.largeValues, 1.5);
  // The allocation is timed along with the copy, because a library read also has to provide memory
  // for its result.
  const double copy = Median(sizes.runs, [&] {
    const Block block = Allocate(source.size() * sizeof(double));
    std::memcpy(block.get(), source.data(), source.size() * sizeof(double));
  });
  Row("orvBulkGetValues, Float64 in memory", ReadWhole(sizes.runs, stored), "memcpy, new block",
      copy, 1.2);
  for (const std::string name : {"raw", "implicit"}) {
    const Held<orvBulk> bulk(orvMatrixGetBulkByName(scratch.Matrix(), Text(name), &status));
    // Asks for Float64 results, so that reading the Int16 channel includes computing the converted
    // values.
    orvBulkSetRetrievalType(bulk, ORV_TYPE_FLOAT64, &status);
    Check(status, "get a computed channel");
    Row("orvBulkGetValues, Float64 from " +
            std::string(name == "raw" ? "Int16 raw linear" : "implicit linear"),
        ReadWhole(sizes.runs, bulk), "memcpy, new block", copy, 2.0);
  }

  const uint32_t reads = sizes.largeValues;
  std::recursive_mutex mutex;
  // The reference is one lock and unlock of an uncontended mutex per value read, so the ratio
  // tells how many such pairs a scalar read costs. Running the two in turn exposes both to the
  // same machine load.
  const Medians scalars = MediansInTurn(
      sizes.runs,
      [&] {
        double sum = 0;
        for (uint32_t i = 0; i < reads; ++i) {
          sum += orvBulkScalarGetScalarFloat64(stored, i, &status);
        }
        // The status is looked at once after the loop, which keeps a check per value out of the
        // timing.
        Check(status, "read scalars");
        // Only NaN differs from itself. The stored values are finite, so this should not fire; it
        // also puts the sum to use, so the reads have a visible result.
        if (sum != sum) throw Failure("a scalar read gave NaN");
      },
      [&] {
        for (uint32_t i = 0; i < reads; ++i) {
          mutex.lock();
          mutex.unlock();
        }
      });
  Row("orvBulkScalarGetScalarFloat64, all values one by one", scalars.work, "recursive mutex",
      scalars.reference, 10.0);
}

// The steps build on each other: the large file written first is read, measured, renamed and read
// again further down, and the small files of the loop are needed by the connect figure. Moving a
// step before the one that writes its file breaks it.
void Files(const Library& library, const std::string& folder, const Sizes& sizes) {
  const std::string large = folder + "/large.rwf";
  const std::string largePeer = folder + "/large.h5";
  const std::vector<Held<orvContainer>> channels =
      Float64Containers(sizes.largeChannels, sizes.largeValues);
  std::vector<double> values(sizes.largeValues);
  // The same formula as in Float64Containers, so both sides write equal numbers.
  for (uint32_t i = 0; i < sizes.largeValues; ++i) values[i] = 0.001 * i;

  // C++ leaves open which of the two medians among the arguments is taken first. Neither depends
  // on the other, as they write different files.
  Row("create, write, commit 4 large channels",
      Median(sizes.runs, [&] { WriteChannels(library, large, channels); }), "HDF5",
      Median(sizes.runs, [&] { WriteHdf5(largePeer, sizes.largeChannels, values); }), 1.5);
  Row("connect and read them, the file in the page cache",
      Median(sizes.runs, [&] { ReadChannels(library, large, sizes.largeChannels); }), "HDF5",
      Median(sizes.runs, [&] { ReadHdf5(largePeer, sizes.largeChannels); }), 2.0);

  // Many small channels, at a count and ten times it: each against HDF5, and the larger against
  // the smaller.
  const std::vector<double> hundred(kSmallValues, 2.5);
  Medians writes[2];
  Medians reads[2];
  for (int size = 0; size < 2; ++size) {
    // 10,000 and then 100,000 channels at full size, 100 and then 1,000 with tiny.
    const uint32_t count = sizes.smallChannels * (size == 0 ? 1 : 10);
    const std::string small = SmallFile(folder, count);
    const std::string smallPeer = folder + "/small-" + std::to_string(count) + ".h5";
    const std::vector<Held<orvContainer>> many = Float64Containers(count, kSmallValues);
    // Has to come before the reads below, which open the two files written here.
    writes[size] = {Median(sizes.runs, [&] { WriteChannels(library, small, many); }),
                    Median(sizes.runs, [&] { WriteHdf5(smallPeer, count, hundred); })};
    Row("create, write, commit " + std::to_string(count) + " channels of 100", writes[size].work,
        "HDF5", writes[size].reference, 0.5);
    reads[size] = {Median(sizes.runs, [&] { ReadChannels(library, small, count); }),
                   Median(sizes.runs, [&] { ReadHdf5(smallPeer, count); })};
    Row("connect and read them all by name", reads[size].work, "HDF5", reads[size].reference, 0.35);
  }
  // Work that grows in step with the channels gives a ratio near 10; the goal of 11 leaves a tenth
  // on top.
  Row("create, write, commit ten times the channels", writes[1].work, "a tenth of it",
      writes[0].work, 11.0);
  Row("connect and read ten times the channels", reads[1].work, "a tenth of it", reads[0].work,
      11.0);

  // What connecting takes, transients included, from a heap given back to the system first.
  const uint32_t many = sizes.smallChannels * 10;
  // Free heap kept from the earlier figures could otherwise serve the connect without raising the
  // resident size, and the figure would come out too small.
  malloc_trim(0);
  ResetPeakMemory();
  // Taken after the reset, so that the peak read later covers this moment too and the unsigned
  // difference below counts growth from here.
  const std::size_t base = ResidentMemory();
  ConnectReadOnly(library, SmallFile(folder, many));
  // A growth of 153,600,000 bytes is 150,000 KiB, which over 100,000 channels makes 1.5 KiB each,
  // just at the goal.
  const double perChannel = static_cast<double>(PeakMemory() - base) / 1024 / many;
  std::printf("%-56s %9.2f  %-18s %9s %7s %6.1f  %s\n",
              ("connect " + std::to_string(many) + " channels read-only").c_str(), perChannel,
              "KiB a channel", "", "", 1.5, perChannel <= 1.5 ? "reached" : "NOT reached");

  // Read before the renames, so the plain file gets as many bytes as the large file had when it
  // was written.
  const std::size_t bytes = std::filesystem::file_size(large);
  int renames = 0;
  // The counter gives every run a new name, "run 1", "run 2" and so on, so each commit has a real
  // change to write.
  const double change = Median(
      sizes.runs, [&] { RenameMeasurement(library, large, "run " + std::to_string(++renames)); });
  // Puts the name back outside the timed part, because ReadFromTheMiddle looks the measurement up
  // as "run".
  RenameMeasurement(library, large, "run");
  Row("change one attribute in the large file and commit", change, "writing that file",
      Median(sizes.runs, [&] { WritePlainFile(folder + "/plain", bytes); }), 0.05);

  ResetPeakMemory();
  const std::size_t before = ResidentMemory();
  ReadFromTheMiddle(library, large, 1000);
  // At full size one whole channel is about 76 MiB, so the limit of 32 is passed if the read
  // brings a whole channel into memory.
  const double grown = static_cast<double>(PeakMemory() - before) / (1 << 20);
  std::printf("%-56s %9.1f  %-18s %9s %7s %6.1f  %s\n",
              "connect the large file, read 1,000 middle values", grown, "peak memory, MiB", "", "",
              32.0, grown < 32.0 ? "reached" : "NOT reached");
}

/// A scaling figure: the work at ten times the count against the work at the count.
void Scaling(const std::string& work, int runs, uint32_t count,
             const std::function<void(uint32_t)>& run) {
  // Linear work makes the second median about 10 times this one, quadratic work about 100 times;
  // the goal of 15 tells them apart and leaves room for noise.
  const double small = Median(runs, [&] { run(count); });
  Row(work + ", ten times as many", Median(runs, [&] { run(10 * count); }), "a tenth of it", small,
      15.0);
}

// Each figure shows how a cost grows with the count, not how high it is. Every run builds its own
// Scratch on the same path, so nothing carries over from one count to the next.
void Scalings(const Library& library, const std::string& folder, const Sizes& sizes) {
  const std::string file = folder + "/scaling.rwf";
  const std::vector<Held<orvContainer>> thousand = Float64Containers(1, 1000);
  Scaling("appends of 1,000 values", sizes.runs, sizes.scaleBase / 10, [&](uint32_t count) {
    Scratch scratch(library, file);
    const Held<orvBulk> bulk = scratch.NewChannel("appended", ORV_TYPE_FLOAT64);
    int32_t status = 0;
    for (uint32_t i = 0; i < count; ++i) {
      // Each block starts where the one before ended: the third, i = 2, at value 2000. The product
      // is formed in 64 bits, so it cannot wrap at 32.
      orvBulkSetValuesSubset(bulk, uint64_t{i} * 1000, thousand[0], &status);
    }
    Check(status, "append");
  });
  Scaling("channels of a compressible-vector matrix", sizes.runs, sizes.scaleBase,
          [&](uint32_t count) {
            Scratch scratch(library, file);
            for (uint32_t i = 0; i < count; ++i) {
              scratch.NewChannel(ChannelName(i), ORV_TYPE_FLOAT64);
            }
          });
  // The measurement is made outside the timed part: the figure is the read's.
  const auto sparseRead = [&](uint32_t count) {
    std::optional<Scratch> scratch;
    Held<orvBulk> bulk;
    return Median(
        sizes.runs,
        [&] {
          // Lets go of the last run's bulk first, then of its store, and only then opens a new
          // store on the same path. The bulk is kept outside the lambda because the timed part
          // reads it.
          bulk = {};
          scratch.reset();
          scratch.emplace(library, file);
          scratch->FillSparse(count);
          int32_t status = 0;
          const Held<orvMatrix> matrix(orvInstanceGetMatrix(scratch->Measurement(), &status));
          bulk = Held<orvBulk>(orvMatrixGetBulkByName(matrix, Text("value"), &status));
          Check(status, "make a sparse measurement");
        },
        [&] {
          int32_t status = 0;
          const Held<orvContainer> values(orvBulkGetValues(bulk, &status));
          Check(status, "read a sparse channel");
          // FillSparse gives exactly `count` rows only for an even count, which ten and a hundred
          // times scaleBase always are. A read that returned one submatrix alone would have half
          // as many.
          if (orvContainerSize(values, &status) != count) throw Failure("a sparse read lost rows");
        });
  };
  // 10,000 and 100,000 rows at full size. The smaller figure is finished before the larger one
  // begins.
  const double sparseSmall = sparseRead(sizes.scaleBase * 10);
  Row("rows of a sparse read, ten times as many", sparseRead(sizes.scaleBase * 100),
      "a tenth of it", sparseSmall, 15.0);
  // The children hang below the test, not the measurement. Making and releasing the store is part
  // of the time at both counts.
  Scaling("children of an instance", sizes.runs, sizes.scaleBase, [&](uint32_t count) {
    Scratch scratch(library, file);
    int32_t status = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const Held<orvInstance> child(
          orvInstanceCreateChild(scratch.Test(), Text("children"), &status));
    }
    Check(status, "make children");
  });
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bool tiny = false;
  std::string_view group;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "tiny") {
      tiny = true;
    } else {
      // A word other than tiny is taken as the group; of several, the last one counts.
      group = argv[i];
    }
  }
  const bench::Sizes& sizes = tiny ? bench::kTiny : bench::kFull;
  // mkdtemp writes the final name over the X's, so this must be a writable array, and `folder`
  // points into it.
  char folderTemplate[] = "/tmp/orv-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (folder == nullptr) return EXIT_FAILURE;
  // Set before Library is made, so that it is in place when orvInit runs.
  setenv("ORV_HOME", folder, 1);
  int result = EXIT_SUCCESS;
  try {
    // Lives inside the try block, so the library has been shut down before the folder is removed
    // below, after a Failure as well.
    const bench::Library library;
    bench::Heading();
    if (group.empty() || group == "memory") bench::InMemory(library, folder, sizes);
    if (group.empty() || group == "files") bench::Files(library, folder, sizes);
    if (group.empty() || group == "scaling") bench::Scalings(library, folder, sizes);
  } catch (const bench::Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    result = EXIT_FAILURE;
  }
  // Reached with either result. A goal that is NOT reached shows in its row alone and leaves the
  // exit status at success.
  std::filesystem::remove_all(folder);
  return result;
}
