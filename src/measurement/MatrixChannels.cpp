/*
 * Holds the channel work that does not depend on how a matrix stores its values: finding
 * quantities by name, checking the entity for new channels and writing their first attributes.
 * Both the full listing and the search by name run through `VisitNamedQuantities`, so they skip
 * the same unreadable quantities and see the rest in the same order. Nothing is cached between
 * calls; each search reads the relation again.
 */
#include "measurement/MatrixChannels.hpp"

#include "datacache/Entity.hpp"
#include "datacache/Instance.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/MeasurementModel.hpp"
#include "model/Entity.hpp"
#include "model/Instance.hpp"
#include "model/OdsDatatype.hpp"
#include "orv/IEntity.hpp"
#include "orv/INode.hpp"
#include "orv/Status.hpp"
#include "orv/ValueType.hpp"
#include "platform/Collation.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv {
namespace {

using DataCache::cValTypDa;

/// Calls `visit(quantity, name)` for each measurement quantity whose name can be read, in the
/// order of the relation, until it answers true.
template <class Visit>
void VisitNamedQuantities(ToInstDa& measurement, Visit&& visit) {
  const uint32_t relation =
      measurement.GetMyEntity()->GetAttributeIndex(names::kMeasurementQuantities);
  const auto quantities = ReadReferences(measurement, relation);
  if (!quantities) return;
  // Consecutive quantities mostly share an entity: its index of "name" is looked up once.
  const DataCache::ToEntityDa* entity = nullptr;
  uint32_t nameIndex = 0;
  for (ToInstDa* quantity : *quantities) {
    if (quantity == nullptr) continue;
    // The first quantity differs from the null start value and so triggers a lookup. Quantities of
    // entities E, E, F, E take three lookups, as just the last entity is remembered.
    if (quantity->GetMyEntity() != entity) {
      entity = quantity->GetMyEntity();
      nameIndex = entity->GetAttributeIndex(names::kName);
    }
    tfx::String name;
    if (quantity->GetVal(nameIndex, 1, 1, &name, cValTypDa::Text) != DataCache::Err::Ok) continue;
    if (visit(quantity, name)) return;
  }
}

}  // namespace

std::vector<NamedQuantity> ReadNamedQuantities(ToInstDa& measurement) {
  std::vector<NamedQuantity> found;
  // Answering false keeps the visit going to the end of the relation, so quantities with equal
  // names are all listed.
  VisitNamedQuantities(measurement, [&](ToInstDa* quantity, const tfx::String& name) {
    found.push_back({quantity, name});
    return false;
  });
  return found;
}

ToInstDa* FindMeasurementQuantityByName(ToInstDa& measurement, std::u16string_view name) {
  ToInstDa* found = nullptr;
  VisitNamedQuantities(measurement, [&](ToInstDa* quantity, const tfx::String& quantityName) {
    if (!platform::EqualIgnoringCase(quantityName, name)) return false;
    found = quantity;
    // Stops the visit, which makes the first match in relation order win and spares reading the
    // remaining names.
    return true;
  });
  return found;
}

IInstance* GetChannelByName(CStore& store, CInstance& measurement, std::u16string_view name) {
  ToInstDa* quantity = FindMeasurementQuantityByName(*measurement.CheckInstanceAlive(), name);
  if (quantity == nullptr) ThrowError(u"channel not found", Status::NoData);
  // The reference that comes with the wrapper passes to the caller, who has to release or adopt
  // it.
  return store.WrapInstDa(quantity);
}

tInterfacePtr<IEntity> CheckChannelEntity(const CInstance& measurement, IEntity* entity) {
  // An empty pointer means that no particular entity is asked for; the matrices hand it on as null
  // when they create a quantity.
  if (entity == nullptr) return {};
  const CEntity* channelEntity = CEntity::From(entity);
  if (channelEntity == nullptr) {
    ThrowError(u"channelEntity is not a valid entity", Status::InvalidArgument);
  }
  // The measurement's own entity decides, so the same channel entity may be accepted for one
  // measurement and refused for another.
  if (measurement.CheckInstanceAlive()->GetMyEntity()->IsReferenceValid(
          names::kMeasurementQuantities, channelEntity->GetEntityDa()) == 0) {
    ThrowError(u"Entity is not a subtype of the referenced channel entity",
               Status::InvalidArgument);
  }
  return tInterfacePtr<IEntity>(entity);
}

void RefuseEmptyChannelName(std::u16string_view name) {
  if (name.empty())
    ThrowError(u"Cannot create channel with empty name", Status::InvalidChannelName);
}

// Quantity and local column get the same name here, at creation. The caller must have created both
// nodes and should be ready to delete them, since a write may throw halfway.
void DescribeNewChannel(INode& quantity, INode& localColumn, std::u16string_view name,
                        uint32_t type) {
  quantity.SetScalarString(names::kName, name);
  quantity.SetScalarString(u"datatype", OdsDatatypeFromValueType(type));
  localColumn.SetScalarString(names::kName, name);
  localColumn.SetScalarInt16(u"global_flag", static_cast<int16_t>(kFlagValid));
  localColumn.SetScalarInt16(u"independent", 0);
}

}  // namespace hv::orv
