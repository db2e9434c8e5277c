#pragma once

// What the tests of an instance's own operations share: stores that can be committed, opened
// again and opened read-only, and instances named and read straight in the data cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "datacache/Instance.hpp"
#include "model/Instance.hpp"
#include "model/ModelFixture.hpp"
#include "orv/IContainer.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {

class InstanceTestBase : public ModelTest {
 protected:
  /// How a file is opened.
  enum class Mode { New, Existing, ReadOnly };

  /// A store of the built-in model in the file at `path` (of the test's home folder), in an
  /// environment of its own whose instance keys are scrambled or not.
  static OpenStore OpenFile(const std::u16string& path, Mode mode, bool scrambleKeys = true,
                            std::u16string_view storeName = u"",
                            std::u16string_view model = vrk::kBuiltInModelUri) {
    OpenStore opened;
    opened.environment = tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(1, kOrvVersion));
    tInterfacePtr<IContainer> option = tInterfacePtr<IContainer>::Adopt(CreateContainer());
    option->SetScalarInt32(scrambleKeys ? 1 : 0);
    opened.environment->SetParameter(u"orvEnableInstKeyCrypt", option.Get());
    std::u16string parameter;
    switch (mode) {
      case Mode::New:
        parameter =
            u"<filename>" + path + u"</filename><model>" + std::u16string(model) + u"</model>";
        break;
      case Mode::Existing:
        parameter = u"<filename>" + path + u"</filename>";
        break;
      case Mode::ReadOnly:
        parameter = u"<filename readonly='yes'>" + path + u"</filename>";
        break;
    }
    opened.store = tInterfacePtr<IStore>::Adopt(
        opened.environment->ConnectParameter(storeName, u"RWF", parameter, nullptr));
    return opened;
  }

  /// A new instance of the store's entity, named, through the store.
  static tInterfacePtr<IInstance> NewInstance(const OpenStore& store, std::u16string_view entity,
                                              std::u16string_view name) {
    tInterfacePtr<IInstance> created =
        tInterfacePtr<IInstance>::Adopt(store.store->CreateInstanceByEntityName(entity));
    SetName(store, created.Get(), name);
    return created;
  }

  /// Writes the instance's "name" in the data cache.
  static void SetName(const OpenStore& store, IInstance* instance, std::u16string_view name) {
    std::scoped_lock lock(store.Store().GetLock());
    const tfx::String text(name);
    ASSERT_EQ(CInstance::From(instance)->CheckInstanceAlive()->SetVal(u"name", 1, 1, &text,
                                                                      DataCache::cValTypDa::Text),
              DataCache::Err::Ok);
  }

  /// The instance's "name" as the data cache holds it.
  static std::u16string NameOf(const OpenStore& store, IInstance* instance) {
    std::scoped_lock lock(store.Store().GetLock());
    tfx::String text;
    EXPECT_EQ(CInstance::From(instance)->CheckInstanceAlive()->GetVal(u"name", 1, 1, &text,
                                                                      DataCache::cValTypDa::Text),
              DataCache::Err::Ok);
    return std::u16string(text);
  }

  /// A new child through the relation, named.
  static tInterfacePtr<IInstance> NewChild(const OpenStore& store, IInstance* parent,
                                           std::u16string_view relation, std::u16string_view name) {
    tInterfacePtr<IInstance> child = tInterfacePtr<IInstance>::Adopt(parent->CreateChild(relation));
    SetName(store, child.Get(), name);
    return child;
  }

  /// A path in the test's home folder, new for each call.
  static std::u16string NewPath() {
    static int files = 0;
    return hv::test::HomePath("instance" + std::to_string(++files) + ".rwf");
  }
};

}  // namespace hv::orv::test
