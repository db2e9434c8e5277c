#pragma once

// What the bulk tests share: stores over RWF files of the test's home folder (from the instance
// value tests), bulks made by the creation functions, and containers in a line.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Instance.hpp"
#include "measurement/BulkAttrib.hpp"
#include "measurement/BulkInstAttrib.hpp"
#include "model/Instance.hpp"
#include "model/InstanceValuesFixture.hpp"
#include "orv/IBulk.hpp"
#include "orv/IContainer.hpp"
#include "orv/ValueType.hpp"
#include "values/Container.hpp"

namespace hv::orv::test {

inline uint32_t TypeCode(ValueType type) { return static_cast<uint32_t>(type); }

/// A new Float64 container of these values.
inline tInterfacePtr<IContainer> Float64s(const std::vector<double>& values) {
  auto container = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  container->SetArrayFloat64(values.data(), static_cast<uint32_t>(values.size()));
  return container;
}

/// A container's values as Float64.
inline std::vector<double> DoublesIn(IContainer& container) {
  container.ChangeType(TypeCode(ValueType::Float64));
  const double* first = container.GetArrayFloat64();
  return {first, first + container.Size()};
}

/// A container's texts.
inline std::vector<std::u16string> TextsIn(IContainer& container) {
  const std::u16string* first = container.GetArrayString();
  return {first, first + container.Size()};
}

class BulkTest : public InstanceValuesTest {
 public:
  /// The bulk of the attribute `name` of `instance`, made as an instance makes it.
  static tInterfacePtr<IBulk> AttribBulk(const OpenStore& store, ToInstDa* instance,
                                         std::u16string_view name) {
    const std::scoped_lock lock(store.Store().GetLock());
    const uint32_t index = instance->GetChannelIndex(name);
    EXPECT_NE(index, 0U) << Narrow(name);
    return tInterfacePtr<IBulk>::Adopt(
        CreateBulkAttrib(store.Store(), *CInstance::From(store.Wrap(instance).Get()), index));
  }

  /// The bulk of the instance attribute `name` of `instance`.
  static tInterfacePtr<IBulk> InstAttribBulk(const OpenStore& store, ToInstDa* instance,
                                             std::u16string_view name, ValueType type) {
    const std::scoped_lock lock(store.Store().GetLock());
    return tInterfacePtr<IBulk>::Adopt(CreateBulkInstAttrib(
        store.Store(), *CInstance::From(store.Wrap(instance).Get()), name, TypeCode(type)));
  }

  /// The list bulk of `instance`'s instance attributes.
  static tInterfacePtr<IBulk> InstAttribsBulk(const OpenStore& store, ToInstDa* instance) {
    const std::scoped_lock lock(store.Store().GetLock());
    return tInterfacePtr<IBulk>::Adopt(
        CreateBulkAttribInstAttribs(store.Store(), *CInstance::From(store.Wrap(instance).Get()),
                                    instance->GetChannelIndex(u"instance_attributes")));
  }

  /// Deletes the data-cache instance through the store object, as a deletion of its wrapper
  /// would.
  static void Delete(const OpenStore& store, ToInstDa* instance) {
    const std::scoped_lock lock(store.Store().GetLock());
    store.Store().GetPluginStore()->DeleteInstance(instance, true, true, true);
  }
};

}  // namespace hv::orv::test
