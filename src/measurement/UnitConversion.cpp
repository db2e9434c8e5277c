/*
 * Works out the linear map from a quantity's own unit to a target unit, and the name of the unit
 * that results. The constructor does all the reading from the model: it finds the unit relation,
 * compares the dimensions, and computes factor and offset. After that `Convert` is plain
 * arithmetic on the stored numbers and can run once per value. Where no unit relation exists, the
 * map stays the identity.
 */
#include "measurement/UnitConversion.hpp"

#include <string_view>

#include "measurement/Unit.hpp"
#include "orv/IEntity.hpp"
#include "orv/IInstance.hpp"
#include "orv/IModel.hpp"
#include "orv/INode.hpp"
#include "orv/IStore.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv::sparsematrix {

namespace {

constexpr std::u16string_view kUnit = u"unit";
constexpr std::u16string_view kPhysDimension = u"phys_dimension";
constexpr std::u16string_view kName = u"name";

/// The face of an instance as a node; `Status::InvalidArgument` for an object without one.
tInterfacePtr<INode> NodeOf(IInstance* instance) {
  tInterfacePtr<INode> node = Query<INode>(instance);
  if (!node) ThrowError(u"unit instance is not a node", Status::InvalidArgument);
  return node;
}

/// The instance that the relation refers to; null while it refers to none.
tInterfacePtr<IInstance> ReferredInstance(INode& node, std::u16string_view relation) {
  // The flag is asked first, so that an unset relation gives null and is not followed.
  if (node.GetScalarFlag(relation) != kFlagValid) return {};
  return tInterfacePtr<IInstance>::Adopt(node.GetInstance(relation));
}

bool HasUnitRelation(IInstance& quantity, INode& node) {
  const auto store = tInterfacePtr<IStore>::Adopt(quantity.GetStore());
  const auto model = tInterfacePtr<IModel>::Adopt(store->GetModel());
  const auto entity = tInterfacePtr<IEntity>::Adopt(model->GetEntityOfInstance(&quantity));
  // The entity is asked first, so the flag is read only for an attribute that exists.
  return entity->DoesAttributeExist(kUnit) && node.GetScalarFlag(kUnit) == kFlagValid;
}

}  // namespace

// `active_` depends on the target alone. A quantity without a unit relation is therefore active
// when a target is given, but keeps factor 1 and offset 0, so its values come out unchanged.
ValueConverter::ValueConverter(IInstance& quantity, IInstance* targetUnit,
                               const DataCache::ToConvertDa* converter)
    : converter_(converter), active_(targetUnit != nullptr) {
  const tInterfacePtr<INode> node = NodeOf(&quantity);
  if (HasUnitRelation(quantity, *node)) {
    const auto unit = tInterfacePtr<IInstance>::Adopt(node->GetInstance(kUnit));
    const tInterfacePtr<INode> unitNode = NodeOf(unit.Get());
    // One wrapper per instance: the same unit is the same pointer.
    if (targetUnit == nullptr || targetUnit == unit.Get()) {
      unitName_ = tfx::String(unitNode->GetScalarString(kName));
    } else {
      const tInterfacePtr<INode> targetNode = NodeOf(targetUnit);
      // Dimensions are compared by wrapper pointer, and both temporary references live until the
      // comparison is done. Two units that name no dimension both give null and count as equal.
      if (ReferredInstance(*unitNode, kPhysDimension).Get() !=
          ReferredInstance(*targetNode, kPhysDimension).Get()) {
        ThrowError(u"units do not belong to the same physical dimension",
                   Status::UnitsNotConvertible);
      }
      ComputeUnitFactorOffset(*unitNode, *targetNode, offset_, factor_);
      unitName_ = tfx::String(targetNode->GetScalarString(kName));
    }
  } else {
    unitName_ = FindUnitString(quantity).value_or(tfx::String());
  }
  // This runs after both branches, so it covers names from a unit instance as well as from
  // "unit_string".
  if (converter_ != nullptr && converter_->IsNoValue(unitName_)) unitName_ = tfx::String();
}

void ValueConverter::Convert(double& value) const noexcept {
  if (!active_) return;
  // The no-value must pass unscaled, or later tests would no longer recognise it.
  if (converter_ != nullptr && converter_->IsNoValue(value)) return;
  value = factor_ * value + offset_;
}

void ComputeUnitFactorOffset(INode& from, INode& to, double& offset, double& factor) {
  offset = 0.0;
  factor = 1.0;
  const double f1 = from.GetScalarFloat64(u"factor");
  const double o1 = from.GetScalarFloat64(u"offset");
  const double f2 = to.GetScalarFloat64(u"factor");
  const double o2 = to.GetScalarFloat64(u"offset");
  if (f2 == 0.0) ThrowError(u"factor is 0.0", Status::UnitsNotConvertible);
  offset = (o1 - o2) / f2;
  factor = f1 / f2;
}

}  // namespace hv::orv::sparsematrix
