// A C++ client of the file that record.c wrote. It opens the file through the C functions and
// then uses the interfaces behind the handles: the speed channel's characteristics through
// IBulkFct, the display name of the measurement entity through IDisplayNames, and a failed
// operation caught as an exception.
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string>

#include "orv/Exception.hpp"
#include "orv/IBulk.hpp"
#include "orv/IDisplayNames.hpp"
#include "orv/IEntity.hpp"
#include "orv/IInstance.hpp"
#include "orv/IModel.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"
#include "orv/orv.h"

namespace {

using namespace hv::orv;

// The library version this program was written for, 1.7.1, packed as orvGetEnvironment takes it.
constexpr uint32_t kClientVersion = (1U << 22) | (7U << 18) | (1U << 14);
constexpr uint32_t kRising = 1;  // a monotony of the channel characteristics

std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (const char16_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

// A string handle for the length of one call.
class Text {
 public:
  explicit Text(const std::string& text) {
    int32_t status = 0;
    handle_ = orvStringCreateA(text.c_str(), &status);
  }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { orvStringFree(handle_); }
  operator orvString() const { return handle_; }  // NOLINT: stands for the handle

 private:
  orvString handle_;
};

// Each object handle is the pointer to the interface of its family (an orvStore is the IStore*
// of its store), so an interface pointer takes the handle's reference over.
template <class I, class Handle>
tInterfacePtr<I> Adopt(Handle handle) {
  return tInterfacePtr<I>::Adopt(reinterpret_cast<I*>(handle));
}

int Run() {
  char folder[4096];
  if (getcwd(folder, sizeof folder) == nullptr) return 1;
  const std::string file = std::string(folder) + "/drive.rwf";
  int32_t status = 0;
  const orvEnvironment environment =
      orvGetEnvironment(1, Text("interfaces example"), kClientVersion, &status);
  const auto store = Adopt<IStore>(orvEnvironmentConnectFile(environment, Text(file), Text("RWF"),
                                                             0, Text(""), nullptr, &status));
  orvRelease(environment);  // the store holds its environment
  const auto measurement = Adopt<IInstance>(
      orvNodeGetInstance(store.Get(), Text("/#measurement(name='drive')[0]"), &status));
  const auto matrix = Adopt<IUnknown>(
      orvInstanceGetMatrix(reinterpret_cast<orvInstance>(measurement.Get()), &status));
  const auto bulk = Adopt<IBulk>(
      orvMatrixGetBulkByName(reinterpret_cast<orvMatrix>(matrix.Get()), Text("speed"), &status));
  if (status < 0) {
    std::printf("reading %s failed with status %d: run record first\n", file.c_str(),
                static_cast<int>(status));
    return 1;
  }

  // The channel functions are a further face of the same bulk.
  const auto functions = Query<IBulkFct>(bulk.Get());
  double minimum = 0;
  double maximum = 0;
  uint32_t monotony = 0;
  uint32_t skipped = 0;
  // All values (0), none taken for missing: NaN equals none.
  functions->GetChannelCharacteristics(0, 0, std::numeric_limits<double>::quiet_NaN(), minimum,
                                       maximum, monotony, skipped);
  std::printf("speed    from %g to %g km/h, %s\n", minimum, maximum,
              monotony == kRising ? "rising" : "not rising");

  const auto model = Query<IModel>(store.Get());
  const auto entity = tInterfacePtr<IEntity>::Adopt(model->GetEntity(u"measurement"));
  const auto names = tInterfacePtr<IDisplayNames>::Adopt(model->GetDisplayNames(u"en"));
  std::printf("entity   measurement is shown as \"%s\"\n",
              Narrow(names->GetEntityDisplayName(entity.Get())).c_str());

  // The interfaces report a failure as an exception with the status the C functions give.
  try {
    tInterfacePtr<IInstance>::Adopt(store->EvalInstKey(u"no such key"));
    std::printf("a wrong key found an instance\n");
    return 1;
  } catch (const Exception& failure) {
    std::printf("a wrong key fails with status %d\n", static_cast<int>(failure.Code()));
  }
  return 0;
}

}  // namespace

int main() {
  orvInit();
  const int result = Run();
  orvCleanup();
  return result;
}
