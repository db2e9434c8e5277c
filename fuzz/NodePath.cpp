// Fuzz target: node paths with filters and indices, read from a store that holds a few tests,
// measurements and channels, and from one of its tests.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHome.hpp"

namespace {

orvStore store = nullptr;
orvInstance firstTest = nullptr;

void SetName(orvInstance instance, const std::string& name) {
  int32_t status = 0;
  orvNodeSetScalarString(instance, fuzz::Text("name"), fuzz::Text(name), &status);
  fuzz::Require(status);
}

orvInstance NewChild(orvInstance parent, const char* relation, const std::string& name) {
  int32_t status = 0;
  const orvInstance child = orvInstanceCreateChild(parent, fuzz::Text(relation), &status);
  fuzz::Require(status);
  SetName(child, name);
  return child;
}

}  // namespace

// The store is never committed: its instances live in memory for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  int32_t status = 0;
  store = orvEnvironmentConnectFile(fuzz::Environment(), fuzz::Text(fuzz::Home() + "/paths.rwf"),
                                    fuzz::Text("RWF"), 2, fuzz::Text(""), nullptr, &status);
  fuzz::Require(status);
  for (int t = 0; t < 3; ++t) {
    const orvInstance test = orvStoreCreateInstanceByEntityName(store, fuzz::Text("test"), &status);
    fuzz::Require(status);
    SetName(test, "run " + std::to_string(t));
    orvNodeSetScalarString(test, fuzz::Text("description"), fuzz::Text("it's ok"), &status);
    for (int m = 0; m < 2; ++m) {
      const orvInstance measurement = NewChild(test, "children", "m" + std::to_string(m));
      orvRelease(NewChild(measurement, "measurement_quantities", "speed"));
      orvRelease(NewChild(measurement, "measurement_quantities", "time"));
      orvRelease(measurement);
    }
    if (firstTest == nullptr) {
      firstTest = test;
    } else {
      orvRelease(test);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Text path(std::string_view(reinterpret_cast<const char*>(data), size));
  for (void* node : {static_cast<void*>(store), static_cast<void*>(firstTest)}) {
    int32_t status = 0;
    orvRelease(orvNodeGetValue(node, path, &status));
    status = 0;
    orvRelease(orvNodeGetInstList(node, path, &status));
  }
  return 0;
}
