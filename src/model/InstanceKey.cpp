// The key that names an instance within its store.
#include <mutex>

#include "model/Instance.hpp"
#include "store/Store.hpp"
#include "store/StoreKeyScrambler.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv {

std::u16string CInstance::GetKey() {
  const std::scoped_lock lock(store_->GetLock());
  tfx::String key;
  PluginStore().GetInstanceKey(key, CheckInstanceAlive(), true);
  // The store takes either form back, whatever the option says when it does.
  if (store_->GetEnableInstKeyCrypt()) return std::u16string(EncodeInstKey(key));
  return std::u16string(key);
}

}  // namespace hv::orv
