/*
 * Builds a small test model into an empty structure with one call. A single ModelBuilder does the
 * work: supertypes are created before the entities derived from them, because each creation takes
 * a pointer to its super, then attributes and relations are added, and Finish closes the build.
 * Ownership runs from test to measurement and on to channel and submatrix, which both own
 * local_column.
 */
#pragma once

// The model of the store manager's tests: shaped like the built-in one, with a measurement
// subtype and a value-sequence entity for each type.

#include <string>

#include "datacache/ModelBuilder.hpp"
#include "datacache/Structure.hpp"

namespace vrk::test {

inline constexpr std::u16string_view kTestModelUri = u"urn:vrk-test:model";

struct SequenceEntity {
  const char16_t* name;
  DataCache::cValTypDa type;
};

// Each row becomes an entity under asam_base_entity with a list attribute "values" of the row's
// type, so a new row is all it takes to add another sequence.
inline constexpr SequenceEntity kSequenceEntities[] = {
    {u"byte_sequence", DataCache::cValTypDa::UInt8},
    {u"short_sequence", DataCache::cValTypDa::Int16},
    {u"long_sequence", DataCache::cValTypDa::Int32},
    {u"longlong_sequence", DataCache::cValTypDa::Int64},
    {u"float_sequence", DataCache::cValTypDa::Float32},
    {u"double_sequence", DataCache::cValTypDa::Float64},
    {u"string_sequence", DataCache::cValTypDa::Text},
    {u"time_sequence", DataCache::cValTypDa::Time},
};

/// Builds the model into `s`, whose model is empty.
inline void BuildCoreTestModel(ToStructureDa& s) {
  using DataCache::AttributeDefinition;
  using DataCache::BaseType;
  using DataCache::cValTypDa;
  using DataCache::IAttributeDa;
  using DataCache::RelationKind;
  DataCache::ModelBuilder b(s);
  const DataCache::String ns(kTestModelUri);
  // The returned pointers are used again after further entities are created, so the model relies
  // on entities staying at their address.
  auto entity = [&](const char16_t* name, ToEntityDa* super, BaseType type = BaseType::None) {
    return &b.CreateEntity({name, super, type, ns});
  };
  // The base name repeats the name, and maximum follows scalar: 1 for a single value, -1 for a
  // list.
  auto value = [&](ToEntityDa* e, const char16_t* name, cValTypDa type, bool scalar = true) {
    AttributeDefinition definition;
    definition.name = name;
    definition.baseName = name;
    definition.type = type;
    definition.scalar = scalar;
    definition.maximum = scalar ? 1 : -1;
    return &b.AddAttribute(*e, definition);
  };
  // A relation starts as an Instance attribute, and SetReference then gives it its target and
  // kind. It is returned so that pair can link the two directions.
  auto relation = [&](ToEntityDa* e, const char16_t* name, ToEntityDa* target, bool scalar,
                      RelationKind kind = RelationKind::Reference) {
    IAttributeDa* a = value(e, name, cValTypDa::Instance, scalar);
    b.SetReference(*a, *target, kind);
    return a;
  };
  auto pair = [&](IAttributeDa* a, IAttributeDa* inverse) { b.SetInverse(*a, *inverse); };

  ToEntityDa* base = entity(u"asam_base_entity", nullptr);
  AttributeDefinition id;
  id.name = u"id";
  id.baseName = u"id";
  id.type = cValTypDa::Int64;
  id.isId = true;
  b.AddAttribute(*base, id);
  value(base, u"name", cValTypDa::Text);
  ToEntityDa* environment = entity(u"aoenvironment", base, BaseType::Environment);
  value(environment, u"version", cValTypDa::Text);
  // The inner call creates the supertype that carries the base type; the derived entity keeps the
  // default, None.
  ToEntityDa* test = entity(u"test", entity(u"aotest", base, BaseType::Test));
  ToEntityDa* measurement =
      entity(u"measurement", entity(u"aomeasurement", base, BaseType::Measurement));
  ToEntityDa* channel =
      entity(u"channel", entity(u"aomeasurementquantity", base, BaseType::MeasurementQuantity));
  ToEntityDa* submatrix = entity(u"submatrix", entity(u"aosubmatrix", base, BaseType::SubMatrix));
  ToEntityDa* column =
      entity(u"local_column", entity(u"aolocalcolumn", base, BaseType::LocalColumn));
  ToEntityDa* special = entity(u"special_measurement", measurement);

  // C++ leaves open which argument is evaluated first. That does no harm here, since the two sides
  // belong to different entities and the attribute order within each stays the same.
  pair(relation(test, u"children", measurement, false, RelationKind::Owning),
       relation(measurement, u"test", test, true));
  value(measurement, u"description", cValTypDa::Text);
  pair(relation(measurement, u"measurement_quantities", channel, false, RelationKind::Owning),
       relation(channel, u"measurement", measurement, true));
  pair(relation(measurement, u"submatrices", submatrix, false, RelationKind::Owning),
       relation(submatrix, u"measurement", measurement, true));
  pair(relation(channel, u"local_columns", column, false, RelationKind::Owning),
       relation(column, u"measurement_quantity", channel, true));
  pair(relation(submatrix, u"local_columns", column, false, RelationKind::Owning),
       relation(column, u"submatrix", submatrix, true));
  // The target is the root entity, so an instance of any sequence entity fits. No inverse is set.
  relation(column, u"values", base, true, RelationKind::Owning);
  value(special, u"extra", cValTypDa::Int32);
  for (const SequenceEntity& sequence : kSequenceEntities) {
    value(entity(sequence.name, base), u"values", sequence.type, false);
  }
  b.Finish();
}

}  // namespace vrk::test
