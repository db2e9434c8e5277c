#pragma once

// What the matrix tests share: a measurement in an RWF store, its matrices, and counts of what
// the store holds beside it.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "BulkFixture.hpp"
#include "datacache/Instance.hpp"
#include "orv/IInstance.hpp"
#include "orv/IMatrix.hpp"
#include "orv/INode.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {

inline constexpr uint16_t kVectors = 3;
inline constexpr uint16_t kCompressibleVectors = 2;

class MatrixTest : public BulkTest {
 public:
  /// A new measurement of that name, through the store.
  static tInterfacePtr<IInstance> NewMeasurement(const OpenStore& store,
                                                 std::u16string_view name = u"m") {
    auto measurement =
        tInterfacePtr<IInstance>::Adopt(store.store->CreateInstanceByEntityName(u"measurement"));
    Query<INode>(measurement.Get())->SetScalarString(u"name", name);
    return measurement;
  }

  static tInterfacePtr<IMatrix> TypedMatrix(IInstance& measurement, uint16_t type) {
    return tInterfacePtr<IMatrix>::Adopt(measurement.GetTypedMatrix(type));
  }

  /// The number of instances that `instance` refers to through `relation`, read in the store.
  static int32_t Related(const OpenStore& store, IInstance& instance,
                         std::u16string_view relation) {
    const std::scoped_lock lock(store.Store().GetLock());
    return CInstance::From(&instance)->CheckInstanceAlive()->CountValues(relation);
  }

  static std::u16string Text(IInstance& instance, std::u16string_view path) {
    return Query<INode>(&instance)->GetScalarString(path);
  }
};

}  // namespace hv::orv::test
