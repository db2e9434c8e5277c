#pragma once

// What the tests of an instance's values and bulks share: a store over one RWF file that can be
// committed and opened again, and short ways to make instances with values in the data cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "model/ModelFixture.hpp"
#include "orv/IInstList.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "store/Environment.hpp"
#include "store/EnvironmentVersion.hpp"
#include "support/TestHome.hpp"
#include "tfx/StringBase.hpp"

namespace hv::orv::test {

/// An ASCII text as UTF-16.
inline std::u16string Widen(std::string_view text) { return {text.begin(), text.end()}; }

class InstanceValuesTest : public ModelTest {
 public:
  /// A store of an environment of `environmentId` over `file` in the test's folder: a new one
  /// of the built-in model, or the one the file holds.
  static OpenStore OpenFile(std::string_view file, bool create, bool readOnly = false,
                            uint32_t environmentId = 1, uint32_t clientVersion = kOrvVersion) {
    OpenStore opened;
    opened.environment =
        tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(environmentId, clientVersion));
    std::u16string parameter = readOnly ? u"<filename readonly='yes'>" : u"<filename>";
    parameter += hv::test::HomePath(file) + u"</filename>";
    if (create) parameter += u"<model>" + std::u16string(vrk::kBuiltInModelUri) + u"</model>";
    opened.store = tInterfacePtr<IStore>::Adopt(
        opened.environment->ConnectParameter(u"", u"RWF", parameter, nullptr));
    return opened;
  }

  /// The instance's node face.
  static tInterfacePtr<INode> NodeOf(const OpenStore& store, ToInstDa* instance) {
    return Query<INode>(store.Wrap(instance).Get());
  }

  /// The first instance of the entity (without subtypes) whose "name" is `name`; null for none.
  static ToInstDa* Find(const OpenStore& store, std::u16string_view entity,
                        std::u16string_view name) {
    std::scoped_lock lock(store.Store().GetLock());
    ToStructureDa& structure = store.Structure();
    for (ToInstDa* instance : structure.CollectInstances(*structure.GetEntity(entity), false)) {
      tfx::String text;
      if (instance->GetVal(u"name", 1, 1, &text, DataCache::cValTypDa::Text) ==
              DataCache::Err::Ok &&
          std::u16string_view(text) == name) {
        return instance;
      }
    }
    return nullptr;
  }

  /// Writes Float64 values straight into the data cache.
  static void PutDoubles(const OpenStore& store, ToInstDa* instance, std::u16string_view name,
                         const std::vector<double>& values) {
    std::scoped_lock lock(store.Store().GetLock());
    ASSERT_EQ(instance->SetVal(name, 1, static_cast<int32_t>(values.size()), values.data(),
                               DataCache::cValTypDa::Float64),
              DataCache::Err::Ok);
  }

  /// The Float64 values of an attribute, read straight from the data cache.
  static std::vector<double> Doubles(const OpenStore& store, ToInstDa* instance,
                                     std::u16string_view name) {
    std::scoped_lock lock(store.Store().GetLock());
    std::vector<double> values(static_cast<size_t>(instance->CountValues(name)));
    if (!values.empty()) {
      EXPECT_EQ(instance->GetVal(name, 1, static_cast<int32_t>(values.size()), values.data(),
                                 DataCache::cValTypDa::Float64),
                DataCache::Err::Ok);
    }
    return values;
  }

  /// Refers `from`'s relation to `to` in the data cache.
  static void Refer(const OpenStore& store, ToInstDa* from, std::u16string_view relation,
                    ToInstDa* to, int32_t position = 1) {
    std::scoped_lock lock(store.Store().GetLock());
    ASSERT_EQ(from->SetVal(relation, position, 1, &to, DataCache::cValTypDa::Instance),
              DataCache::Err::Ok);
  }

  /// Makes an unset instance attribute.
  static void MakeInstAttr(const OpenStore& store, ToInstDa* instance, std::u16string_view name,
                           DataCache::cValTypDa type) {
    std::scoped_lock lock(store.Store().GetLock());
    ASSERT_EQ(instance->CreateInstanceAttribute(name, type), DataCache::Err::Ok);
  }
};

}  // namespace hv::orv::test
