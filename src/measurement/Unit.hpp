#pragma once

#include <optional>
#include <string_view>

#include "tfx/StringBase.hpp"

namespace hv::orv {

class IInstance;

/// The quantity's "unit_string" while it holds a valid value (which may be empty); none otherwise.
std::optional<tfx::String> FindUnitString(IInstance& quantity);

/// The unit of a channel's measurement quantity: its "unit_string" when that holds a valid
/// value, else the name of the unit instance its relation "unit" refers to. Fails with
/// `Status::NoUnit` when there is neither. Run under the store lock that the caller holds.
tfx::String GetMeasurementQuantityUnit(IInstance& quantity);

/// Writes the unit to the quantity's "unit_string"; where that cannot be written, points the
/// relation "unit" at the store's unit instance of that name instead. Fails with
/// `Status::CannotSetUnit` when neither works. Run under the store lock that the caller holds.
void SetMeasurementQuantityUnit(IInstance& quantity, std::u16string_view unit);

}  // namespace hv::orv
