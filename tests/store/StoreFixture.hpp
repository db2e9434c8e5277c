#pragma once

// What the store's tests share: writable and read-only RWF stores of the built-in model in the
// test's home folder, instances made in them, and their keys as the store manager gives them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "EnvironmentFixture.hpp"
#include "datacache/Instance.hpp"
#include "orv/IEntity.hpp"
#include "orv/IInstance.hpp"
#include "orv/IModel.hpp"
#include "orv/IStore.hpp"
#include "orv/IUndo.hpp"
#include "store/Store.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::test {

class StoreTest : public EnvironmentTest {
 protected:
  /// A writable store whose file is made at its first commit.
  tInterfacePtr<IStore> NewStore(std::string_view name = "store.rwf") {
    return ConnectFile(hv::test::HomePath(name), 2);
  }

  static CStore& Store(IStore* store) { return static_cast<CStore&>(*store); }

  static tInterfacePtr<IInstance> NewInstance(IStore* store, std::u16string_view entity = u"test") {
    return tInterfacePtr<IInstance>::Adopt(store->CreateInstanceByEntityName(entity));
  }

  /// The store manager's key of an instance, as `IInstance::GetKey` gives it unscrambled.
  static std::u16string KeyOf(IStore* store, IInstance* instance) {
    CStore& s = Store(store);
    const std::scoped_lock lock(s.GetLock());
    tfx::String key;
    s.GetPluginStore()->GetInstanceKey(key, s.GetInstDa(instance), false);
    return std::u16string(key.view());
  }

  /// Whether the store finds an instance of that key.
  static bool Finds(IStore* store, std::u16string_view key) {
    return CodeOf([&] { tInterfacePtr<IInstance>::Adopt(store->EvalInstKey(key)); }) == 0;
  }

  /// The model face of a store, held.
  static tInterfacePtr<IModel> ModelOf(IStore* store) {
    return tInterfacePtr<IModel>::Adopt(store->GetModel());
  }

  static std::u16string NameOf(IEntity* entity) {
    std::u16string name;
    entity->GetName(name);
    return name;
  }
};

}  // namespace hv::orv::test
