/*
 * Reads and writes the unit of a measurement quantity, which can be held as a text in
 * "unit_string" or as a relation "unit" to a unit instance. Both directions try the text first and
 * turn to the relation only when the text is not available. Exceptions from the attempts on the
 * relation are replaced by one status for the whole operation.
 */
#include "measurement/Unit.hpp"

#include <string>

#include "orv/Exception.hpp"
#include "orv/IBulk.hpp"
#include "orv/IInstance.hpp"
#include "orv/INode.hpp"
#include "orv/IStore.hpp"
#include "orv/Query.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {

namespace {

[[noreturn]] void ThrowCannotSetUnit() {
  ThrowError(u"Cannot set unit for this measurement quantity", Status::CannotSetUnit);
}

/// Points the quantity's relation "unit" at the store's unit instance named `unit`.
void ReferToUnitInstance(IInstance& quantity, INode& node, std::u16string_view unit) {
  // The name goes into a quoted filter; a quote in it would end the text early.
  if (unit.find(u'\'') != std::u16string_view::npos) ThrowCannotSetUnit();
  try {
    // For the unit km the path becomes /#aounit(name='km').
    std::u16string path = u"/#aounit(name='";
    path.append(unit);
    path.append(u"')");
    // `GetStore` and `GetInstance` hand over references, so both are adopted and released on
    // return.
    const auto store = tInterfacePtr<IStore>::Adopt(quantity.GetStore());
    const auto storeNode = Query<INode>(store.Get());
    if (!storeNode) ThrowCannotSetUnit();
    const auto unitInstance = tInterfacePtr<IInstance>::Adopt(storeNode->GetInstance(path));
    if (!unitInstance) ThrowCannotSetUnit();
    node.SetInstance(u"unit", unitInstance.Get());
  } catch (const Exception&) {
    // Whatever `Exception` the lookup or the assignment raised, the caller sees
    // `Status::CannotSetUnit`.
    ThrowCannotSetUnit();
  }
}

}  // namespace

std::optional<tfx::String> FindUnitString(IInstance& quantity) {
  const auto bulk = tInterfacePtr<IBulk>::Adopt(quantity.FindBulk(u"unit_string"));
  if (!bulk) return std::nullopt;
  const auto scalar = Query<IBulkScalar>(bulk.Get());
  // A valid but empty text passes this test and is returned as an empty string, which differs from
  // `std::nullopt`.
  if (!scalar || scalar->GetScalarFlag(0) != kFlagValid) return std::nullopt;
  return tfx::String(scalar->GetScalarString(0));
}

tfx::String GetMeasurementQuantityUnit(IInstance& quantity) {
  const auto node = Query<INode>(&quantity);
  // A valid "unit_string" wins even when it is empty, so the relation is not looked at then.
  if (std::optional<tfx::String> text = FindUnitString(quantity)) return *text;
  try {
    if (node) return tfx::String(node->GetScalarString(u"unit.name"));
  } catch (const Exception&) {  // NOLINT(bugprone-empty-catch): reported as no unit below
  }
  ThrowError(u"Measurement quantity does not have a unit", Status::NoUnit);
}

void SetMeasurementQuantityUnit(IInstance& quantity, std::u16string_view unit) {
  const auto node = Query<INode>(&quantity);
  if (!node) ThrowCannotSetUnit();
  try {
    // Success ends here and leaves the relation "unit" untouched, which does no harm to reading
    // because the text is preferred there.
    node->SetScalarString(u"unit_string", unit);
    return;
  } catch (const Exception&) {  // NOLINT(bugprone-empty-catch): falls back to the reference
  }
  ReferToUnitInstance(quantity, *node, unit);
}

}  // namespace hv::orv
