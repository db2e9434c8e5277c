// Evaluating persistent keys.
#include "store/Environment.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

IContainer* CEnvironment::EvalPersistentKey(std::u16string_view /*persistentKey*/) {
  NotBuiltYet();
}

IContainer* CEnvironment::EvalPersistentKeyWithOpenCheck(std::u16string_view /*persistentKey*/) {
  NotBuiltYet();
}

}  // namespace hv::orv
