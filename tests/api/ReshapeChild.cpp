// A writer process for the tests of readers that keep their version: it takes one step of
// reshaping the file's value sequences and commits it.
//
//   api_reshape_child FILE STEP
//
// STEP is "rewrite", "append", "shrink" or "delete" (see ReshapedValues.hpp). Exit status 0 when
// the commit went through, 1 when a step failed, 2 for a wrong call.
#include <string>
#include <vector>

#include "ChildHandles.hpp"
#include "ReshapedValues.hpp"
#include "orv/orv.h"

namespace {

using hv::orv::test::AppendedBig;
using hv::orv::test::RewrittenBig;
using hv::orv::test::RewrittenSmall;
using hv::orv::test::ShrunkBig;

using child::Finish;
using child::kClientVersion;
using child::Keep;
using child::Text;

void SetSequence(orvStore store, int index, const std::vector<double>& values, int32_t& status) {
  orvInstance sequence = Keep(
      orvNodeGetInstance(store, Text("/#double_sequence[" + std::to_string(index) + "]"), &status));
  orvContainer container = Keep(orvCreateContainer(&status));
  orvContainerSetArrayFloat64(container, values.data(), static_cast<uint32_t>(values.size()),
                              &status);
  orvNodeSetValue(sequence, Text("values"), container, &status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string step = argv[2];
  int32_t status = 0;
  orvInit();
  orvEnvironment environment = Keep(orvGetEnvironment(1, Text(""), kClientVersion, &status));
  orvStore store = Keep(orvEnvironmentConnectFile(environment, Text(argv[1]), Text("RWF"), 1,
                                                  Text(""), nullptr, &status));
  if (step == "rewrite") {
    SetSequence(store, 0, RewrittenBig(), status);
    SetSequence(store, 1, RewrittenSmall(), status);
  } else if (step == "append") {
    SetSequence(store, 0, AppendedBig(), status);
  } else if (step == "shrink") {
    SetSequence(store, 0, ShrunkBig(), status);
  } else if (step == "delete") {
    orvInstanceDeleteInstance(
        Keep(orvNodeGetInstance(store, Text("/#double_sequence[2]"), &status)), &status);
  } else {
    status = -1;
  }
  orvStoreCommitTransaction(store, &status);
  return Finish(status < 0 ? 1 : 0);
}
