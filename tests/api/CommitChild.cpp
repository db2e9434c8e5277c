// A writer process for the killed-writer test: it overwrites the one measurement of a store file
// with a new version and commits, then says so.
//
//   api_commit_child FILE TYPE VERSION [LIMIT]
//
// The measurement is renamed "v<VERSION>" and every value of its channel "c" becomes VERSION.
// After the commit has returned it writes "committed" to standard output. With LIMIT, no file of
// the process may grow beyond LIMIT bytes, and a commit that fails writes "status CODE". Exit
// status 0 when every step succeeded, 3 when only the commit failed.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildHandles.hpp"
#include "orv/orv.h"

using child::Finish;
using child::kClientVersion;
using child::Keep;
using child::Text;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) return 2;
  const std::string version = argv[3];
  if (argc == 5) {
    // A write beyond the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{std::stoul(argv[4]), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
  }
  int32_t status = 0;
  orvInit();
  orvEnvironment environment = Keep(orvGetEnvironment(1, Text(""), kClientVersion, &status));
  orvStore store = Keep(orvEnvironmentConnectFile(environment, Text(argv[1]), Text(argv[2]), 1,
                                                  Text(""), nullptr, &status));
  orvInstance measurement = Keep(orvNodeGetInstance(store, Text("/#measurement[0]"), &status));
  orvNodeSetScalarString(measurement, Text("name"), Text("v" + version), &status);
  orvMatrix matrix = Keep(orvInstanceGetMatrix(measurement, &status));
  orvBulk bulk = Keep(orvMatrixGetBulkByName(matrix, Text("c"), &status));
  const uint32_t rows = orvBulkSize(bulk, &status);
  const std::vector<double> values(rows, std::stod(version));
  orvContainer container = Keep(orvCreateContainer(&status));
  orvContainerSetArrayFloat64(container, values.data(), rows, &status);
  orvBulkSetValues(bulk, container, &status);
  if (status < 0) return Finish(1);
  orvStoreCommitTransaction(store, &status);
  if (status < 0) {
    std::printf("status %d\n", static_cast<int>(status));
    std::fflush(stdout);
    return Finish(3);
  }
  std::fputs("committed\n", stdout);
  std::fflush(stdout);
  return Finish(0);
}
