#pragma once

#include "tfx/StringBase.hpp"

namespace DataCache {
class ToConvertDa;
}

// Converting a channel's values to another unit of the same physical dimension. Each unit
// carries "factor" and "offset" towards the SI unit of its dimension (si = value * factor +
// offset) and names that dimension through "phys_dimension". The converter takes no lock: it is
// built and used inside one loader call, which its caller runs under the store lock.
namespace hv::orv {

class INode;
class IInstance;

namespace sparsematrix {

/// The linear map value * factor + offset that leaves the data cache's Float64 no-value as it
/// is, and the name of the unit of the values it produces. A plain value, owned by its maker.
class ValueConverter {
 public:
  /// The identity: nothing is converted and there is no unit name.
  ValueConverter() = default;
  /// The converter of the measurement quantity's values to `targetUnit`, active exactly when a
  /// target is given. A quantity without unit relation keeps its values and names the unit of
  /// its "unit_string"; one with a unit converts them to the target unit, which must belong to
  /// the same physical dimension (`Status::UnitsNotConvertible`). `converter`, not owned, is
  /// used for the no-value tests and may be null. A unit name that is the converter's no-value
  /// text becomes empty.
  ValueConverter(IInstance& quantity, IInstance* targetUnit,
                 const DataCache::ToConvertDa* converter);

  /// Maps one value in place.
  void Convert(double& value) const noexcept;
  const tfx::String& GetUnitName() const noexcept { return unitName_; }
  double GetFactor() const noexcept { return factor_; }
  double GetOffset() const noexcept { return offset_; }
  bool IsActive() const noexcept { return active_; }

 private:
  double offset_ = 0.0;
  double factor_ = 1.0;
  tfx::String unitName_;
  const DataCache::ToConvertDa* converter_ = nullptr;
  bool active_ = false;
};

/// The map from values in `from` to values in `to`: offset (o1 - o2) / f2 and factor f1 / f2.
/// `Status::UnitsNotConvertible` when the target's factor is 0.0; before that the outputs hold
/// 0.0 and 1.0.
void ComputeUnitFactorOffset(INode& from, INode& to, double& offset, double& factor);

}  // namespace sparsematrix
}  // namespace hv::orv
