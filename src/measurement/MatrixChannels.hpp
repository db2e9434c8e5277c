#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"

namespace DataCache {
class ToInstDa;
}

// What the matrices share about the channels of a measurement: the measurement quantities it
// holds through "measurement_quantities", their names, and the entity that new ones get. Callers
// hold the store lock.
namespace hv::orv {

class CInstance;
class CStore;
class IEntity;
class IInstance;
class INode;

namespace names {
/// On a measurement: its measurement quantities, the channels.
inline constexpr std::u16string_view kMeasurementQuantities = u"measurement_quantities";
}  // namespace names

/// One channel as the store holds it: its measurement quantity and the name it was read with.
struct NamedQuantity {
  DataCache::ToInstDa* quantity;
  tfx::String name;
};

/// The measurement quantities of the measurement with their names, in the order of the
/// relation; a quantity whose name cannot be read is left out, and a failed read of the relation
/// gives none.
std::vector<NamedQuantity> ReadNamedQuantities(DataCache::ToInstDa& measurement);

/// The first measurement quantity whose name equals `name` ignoring case; null for none.
DataCache::ToInstDa* FindMeasurementQuantityByName(DataCache::ToInstDa& measurement,
                                                   std::u16string_view name);

/// The measurement quantity of the measurement named `name` (ignoring case), with a new reference
/// for the caller; `Status::NoData` when there is none.
IInstance* GetChannelByName(CStore& store, CInstance& measurement, std::u16string_view name);

/// The entity that channels of the measurement are to get: null for null; `entity` with a
/// reference when it is an entity of this library that "measurement_quantities" may refer to,
/// else `Status::InvalidArgument`.
tInterfacePtr<IEntity> CheckChannelEntity(const CInstance& measurement, IEntity* entity);

/// `Status::InvalidChannelName` for an empty name of a channel to be made or renamed.
void RefuseEmptyChannelName(std::u16string_view name);

/// Writes what a new channel starts with, whatever its matrix: the quantity's name and the
/// datatype of value type `type`, and on its local column the same name, every value valid and
/// not independent. The sequence representation is left to the matrix, which writes it in its
/// own form.
void DescribeNewChannel(INode& quantity, INode& localColumn, std::u16string_view name,
                        uint32_t type);

}  // namespace hv::orv
