#pragma once

// What the tests of node path evaluation share: an RWF store of the built-in model holding a
// small tree, made in the data cache, and short ways to read and write by path through the node
// faces of the store and its instances.
//
//   t0 (description "first")   children m0, m1, m2
//   t1 (description "second")  children m3
//   t2                         no children
//   m0                         measurement_quantities c0 (DT_DOUBLE), c1 (DT_STRING)
//   m3                         measurement_quantities c2 (DT_LONG)

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Instance.hpp"
#include "model/ModelFixture.hpp"
#include "orv/IContainer.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"
#include "support/TestHome.hpp"
#include "tfx/StringBase.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {

class PathEvalTest : public ModelTest {
 protected:
  /// A store of its own environment over `file` in the test's folder: new with the built-in
  /// model, or the one the file holds.
  static OpenStore OpenFile(std::string_view file, bool create, uint32_t environmentId = 1) {
    OpenStore opened;
    opened.environment =
        tInterfacePtr<CEnvironment>::Adopt(new CEnvironment(environmentId, kOrvVersion));
    std::u16string parameter = u"<filename>" + hv::test::HomePath(file) + u"</filename>";
    if (create) parameter += u"<model>" + std::u16string(vrk::kBuiltInModelUri) + u"</model>";
    opened.store = tInterfacePtr<IStore>::Adopt(
        opened.environment->ConnectParameter(u"", u"RWF", parameter, nullptr));
    return opened;
  }

  void SetUp() override {
    store_ = OpenFile("tree.rwf", true);
    for (const char16_t* name : {u"t0", u"t1", u"t2"}) tests_.push_back(New(u"test", name));
    for (const char16_t* name : {u"m0", u"m1", u"m2", u"m3"}) {
      measurements_.push_back(New(u"measurement", name));
    }
    for (const char16_t* name : {u"c0", u"c1", u"c2"}) channels_.push_back(New(u"channel", name));
    Put(tests_[0], u"description", u"first");
    Put(tests_[1], u"description", u"second");
    for (int i = 0; i < 3; ++i) Refer(tests_[0], u"children", measurements_[i], i + 1);
    Refer(tests_[1], u"children", measurements_[3], 1);
    Refer(measurements_[0], u"measurement_quantities", channels_[0], 1);
    Refer(measurements_[0], u"measurement_quantities", channels_[1], 2);
    Refer(measurements_[3], u"measurement_quantities", channels_[2], 1);
    Put(channels_[0], u"datatype", u"DT_DOUBLE");
    Put(channels_[1], u"datatype", u"DT_STRING");
    Put(channels_[2], u"datatype", u"DT_LONG");
  }

  tInterfacePtr<INode> StoreNode() const { return Query<INode>(store_.store.Get()); }
  static tInterfacePtr<INode> NodeOf(const tInterfacePtr<IInstance>& instance) {
    return Query<INode>(instance.Get());
  }

  /// What the path gives from the node.
  static tInterfacePtr<IContainer> Get(INode& node, std::u16string_view path) {
    return tInterfacePtr<IContainer>::Adopt(node.GetValue(path));
  }

  /// The instances of a result, in order; they stay held by the container.
  static std::vector<IInstance*> Instances(IContainer& container) {
    EXPECT_EQ(container.GetType(), static_cast<uint32_t>(ValueType::Instance));
    auto& own = dynamic_cast<CContainer&>(container);
    return {reinterpret_cast<IInstance**>(own.InstancesBegin()),
            reinterpret_cast<IInstance**>(own.InstancesEnd())};
  }

  /// The texts of a String or enumeration result.
  static std::vector<std::u16string> Texts(IContainer& container) {
    const std::u16string* texts = container.Size() == 0 ? nullptr : container.GetArrayString();
    return {texts, texts + container.Size()};
  }

  /// The raw pointers of instances held by the fixture, to compare with `Instances`.
  static std::vector<IInstance*> Raw(std::initializer_list<const tInterfacePtr<IInstance>*> list) {
    std::vector<IInstance*> raw;
    for (const auto* p : list) raw.push_back(p->Get());
    return raw;
  }

  /// A new instance of the entity with that name, made in the data cache and wrapped.
  tInterfacePtr<IInstance> New(std::u16string_view entity, std::u16string_view name) const {
    return store_.Wrap(store_.NewInstDa(entity, name));
  }

  ToInstDa* Da(const tInterfacePtr<IInstance>& instance) const {
    std::scoped_lock lock(store_.Store().GetLock());
    return store_.Store().GetInstDa(instance.Get());
  }

  /// Writes one text straight into the data cache.
  void Put(const tInterfacePtr<IInstance>& instance, std::u16string_view attribute,
           std::u16string_view text) const {
    ToInstDa* da = Da(instance);
    std::scoped_lock lock(store_.Store().GetLock());
    const tfx::String value(text);
    ASSERT_EQ(da->SetVal(attribute, 1, 1, &value, DataCache::cValTypDa::Text), DataCache::Err::Ok);
  }

  /// Refers `from`'s relation at `position` (from 1) to `to`, straight in the data cache.
  void Refer(const tInterfacePtr<IInstance>& from, std::u16string_view relation,
             const tInterfacePtr<IInstance>& to, int32_t position) const {
    ToInstDa* source = Da(from);
    ToInstDa* target = Da(to);
    std::scoped_lock lock(store_.Store().GetLock());
    ASSERT_EQ(source->SetVal(relation, position, 1, &target, DataCache::cValTypDa::Instance),
              DataCache::Err::Ok);
  }

  OpenStore store_;
  std::vector<tInterfacePtr<IInstance>> tests_;
  std::vector<tInterfacePtr<IInstance>> measurements_;
  std::vector<tInterfacePtr<IInstance>> channels_;
};

}  // namespace hv::orv::test
