/*
 * Classifies data-cache instances by the base type of their entity and follows references between
 * them by attribute name. The type predicates take null and answer false, so the relation checks
 * can pass on what they are given unchecked. Nothing is remembered between calls: each answer
 * reflects the cache at that moment.
 */
#include "measurement/MeasurementModel.hpp"

#include <vector>

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "platform/Collation.hpp"

namespace hv::orv {

namespace {

using DataCache::BaseType;
using DataCache::cValTypDa;

bool HasBaseType(const ToInstDa* instance, BaseType type) noexcept {
  // An instance without an entity has no base type, so it matches none.
  if (instance == nullptr || instance->GetMyEntity() == nullptr) return false;
  return instance->GetMyEntity()->GetBaseType() == type;
}

}  // namespace

bool IsLocalColumn(const ToInstDa* instance) noexcept {
  return HasBaseType(instance, BaseType::LocalColumn);
}

bool IsMeasurementQuantity(const ToInstDa* instance) noexcept {
  return HasBaseType(instance, BaseType::MeasurementQuantity);
}

bool IsMeasurement(const ToInstDa* instance) noexcept {
  return HasBaseType(instance, BaseType::Measurement);
}

bool IsLocalColumnValues(const ToInstDa* instance, std::u16string_view name) {
  return IsLocalColumn(instance) && platform::EqualIgnoringCase(name, names::kValues);
}

bool IsQuantityOfMeasurement(ToInstDa* quantity, ToInstDa* measurement) {
  if (!IsMeasurement(measurement) || !IsMeasurementQuantity(quantity)) return false;
  ToInstDa* owner = nullptr;
  if (quantity->GetVal(names::kMeasurement, 1, 1, &owner, cValTypDa::Instance) !=
      DataCache::Err::Ok) {
    return false;
  }
  // Pointer identity decides, not the name: a different measurement with an equal name is not the
  // owner.
  return owner == measurement;
}

bool HasOneLocalColumnPerSubmatrix(ToInstDa* measurement, uint32_t n) {
  if (n == 0) return true;
  // A failed read leaves nulls, which count as submatrices without local columns.
  std::vector<ToInstDa*> submatrices(n, nullptr);
  (void)measurement->GetVal(names::kSubmatrices, 1, static_cast<int32_t>(n), submatrices.data(),
                            cValTypDa::Instance);
  for (ToInstDa* submatrix : submatrices) {
    // With n = 3 and column counts of 1, 1 and 2, the third submatrix makes the answer false; a
    // count of 0 does the same.
    if (submatrix == nullptr || submatrix->CountValues(names::kLocalColumns) != 1) return false;
  }
  return true;
}

}  // namespace hv::orv
