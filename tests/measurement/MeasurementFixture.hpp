#pragma once

// What the measurement tests share: the data cache of an RWF store of the built-in model (or of
// a model file), opened through the store manager in the test's home folder, and short ways to
// make and link its instances.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "orv/InterfacePtr.hpp"
#include "support/TestHome.hpp"
#include "vrk/StoreFormat.hpp"
#include "vrk/StoreManager.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::test {

using DataCache::cValTypDa;
namespace Err = DataCache::Err;

/// The code of the `Exception` that `call` throws, and its message; code 0 when none.
template <class F>
std::pair<int32_t, std::u16string> FailureOf(F&& call) {
  try {
    call();
  } catch (const Exception& e) {
    return {static_cast<int32_t>(e.Code()), e.Message()};
  }
  return {0, {}};
}

inline int32_t Code(Status status) { return static_cast<int32_t>(status); }

inline std::string Narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

class MeasurementTest : public testing::Test {
 protected:
  MeasurementTest() { vrkInit(0); }
  ~MeasurementTest() override {
    stores_.clear();
    vrkCleanup();
  }

  /// The structure of a new store of the model at `model` (a namespace URI or a model file).
  ToStructureDa& Open(std::u16string_view model = vrk::kBuiltInModelUri) {
    const tfx::String parameter(u"<filename>" +
                                hv::test::HomePath("s" + std::to_string(stores_.size()) + ".rwf") +
                                u"</filename><model>" + std::u16string(model) + u"</model>");
    stores_.push_back(tInterfacePtr<vrk::iVrk>::Adopt(
        vrk::OpenStoreU(u"", u"RWF", parameter, u"", nullptr, 0, 0)));
    return *stores_.back()->GetDataCache();
  }

  ToStructureDa& Structure() {
    if (stores_.empty()) Open();
    return *stores_.front()->GetDataCache();
  }

  ToEntityDa* Entity(std::u16string_view name) { return Structure().GetEntity(name); }

  /// A new instance of the entity with that name.
  ToInstDa* New(std::u16string_view entity, std::u16string_view name = u"") {
    ToInstDa* created = nullptr;
    EXPECT_EQ(Structure().CreateInstance(*Entity(entity), created), Err::Ok);
    const tfx::String text(name);
    EXPECT_EQ(created->SetVal(u"name", 1, 1, &text, cValTypDa::Text), Err::Ok);
    return created;
  }

  /// Appends `child` to the relation of `parent`.
  static void Link(ToInstDa* parent, std::u16string_view relation, ToInstDa* child) {
    const int32_t count = parent->CountValues(relation);
    ASSERT_EQ(parent->SetVal(relation, count + 1, 1, &child, cValTypDa::Instance), Err::Ok)
        << Narrow(relation);
  }

  static void SetDoubles(ToInstDa* instance, std::u16string_view attribute,
                         const std::vector<double>& values) {
    ASSERT_EQ(instance->SetVal(attribute, 1, static_cast<int32_t>(values.size()), values.data(),
                               cValTypDa::Float64),
              Err::Ok);
  }

  static std::vector<double> Doubles(ToInstDa* instance, std::u16string_view attribute) {
    std::vector<double> values(static_cast<std::size_t>(instance->CountValues(attribute)));
    EXPECT_EQ(instance->GetVal(attribute, 1, static_cast<int32_t>(values.size()), values.data(),
                               cValTypDa::Float64),
              Err::Ok);
    return values;
  }

 private:
  std::vector<tInterfacePtr<vrk::iVrk>> stores_;
};

}  // namespace hv::orv::test
