// Evaluating persistent keys.
#include <mutex>

#include "store/Environment.hpp"
#include "store/PersistentKeyReader.hpp"

namespace hv::orv {

// The lock is held for the whole evaluation: the stores that the key names are connected, and
// perhaps found open, as one step.
IContainer* CEnvironment::EvalPersistentKey(std::u16string_view persistentKey) {
  const std::scoped_lock lock(lock_);
  return EvalPersistentKeyXml(*this, options_.performAlreadyOpenCheck, persistentKey).Detach();
}

IContainer* CEnvironment::EvalPersistentKeyWithOpenCheck(std::u16string_view persistentKey) {
  const std::scoped_lock lock(lock_);
  return EvalPersistentKeyXml(*this, true, persistentKey).Detach();
}

}  // namespace hv::orv
