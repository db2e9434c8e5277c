#include "store/LibraryEnvironment.hpp"

#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"

namespace hv::orv {

tInterfacePtr<IEnvironment> GetLibraryEnvironment() {
  // Made once, under the guard of the static's initialisation; its stores come and go with the
  // reads that open them, so it holds none between them.
  static const tInterfacePtr<CEnvironment> environment =
      tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(kLibraryEnvironmentId, kOrvVersion));
  return tInterfacePtr<IEnvironment>(environment.Get());
}

}  // namespace hv::orv
