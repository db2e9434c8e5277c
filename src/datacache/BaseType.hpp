#pragma once

#include <cstdint>

namespace DataCache {

/// The number of an entity's base entity, the `ao…` entity it derives from. Callers test 3, 5, 6
/// and 7; the others are ours. An entity outside the base model (a value sequence, an
/// instance-attribute entity, `asam_base_entity` itself) has none.
enum class BaseType : uint32_t {
  None = 0,
  Test = 1,                 ///< aotest
  SubMatrix = 2,            ///< aosubmatrix
  LocalColumn = 3,          ///< aolocalcolumn
  Unit = 4,                 ///< aounit
  MeasurementQuantity = 5,  ///< aomeasurementquantity
  Measurement = 6,          ///< aomeasurement
  Environment = 7,          ///< aoenvironment
  PhysicalDimension = 8,    ///< aophysicaldimension
};

}  // namespace DataCache
