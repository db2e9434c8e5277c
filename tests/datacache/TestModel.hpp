/*
 * Builds a fixed model in a fresh structure and gives the tests short ways to create, link and
 * read instances. BuildTestModel first creates the entities, then their attributes and relations,
 * calls Finish, and only then looks up the attribute indices that TestModel carries. DataCacheTest
 * owns the structure and the lookup table, so each test starts with an empty store and the same
 * model. The helpers report a bad status as a test failure, which lets the tests state only the
 * results they are about.
 */
#pragma once

// A small model shaped like the built-in one, made with the model builder: the tests' fixture.

#include <gtest/gtest.h>

#include <memory>

#include "datacache/ModelBuilder.hpp"
#include "datacache/Structure.hpp"

namespace DataCache::test {

// Structures are given back through DeleteDastru instead of a plain delete, also when a test
// returns early.
struct StructureDeleter {
  void operator()(ToStructureDa* s) const { ToStructureDa::DeleteDastru(s); }
};
using StructurePtr = std::unique_ptr<ToStructureDa, StructureDeleter>;

/// The entities and the attribute indices the tests use.
struct TestModel {
  // These point at the entities the builder created in the structure. They are not owned here and
  // must not be used after the structure is gone.
  ToEntityDa* base;
  ToEntityDa* aoTest;
  ToEntityDa* test;
  ToEntityDa* measurement;
  ToEntityDa* channel;
  ToEntityDa* submatrix;
  ToEntityDa* localColumn;
  ToEntityDa* unit;
  ToEntityDa* sequence;
  ToEntityDa* subChannel;  ///< derived from channel
  ToEntityDa* allTypes;    ///< one list attribute of each storable type

  // Attribute indices; base attributes have the same index in every entity.
  uint32_t id, name;
  // The indices are those of the entity in which BuildTestModel looks them up. The tests also use
  // the channel ones on subChannel instances.
  uint32_t testChildren;
  uint32_t mTest, mBegin, mQuantities, mSubmatrices;
  uint32_t chMeasurement, chLocalColumns, chUnit, chDatatype;
  uint32_t smMeasurement, smLocalColumns, smRows;
  uint32_t lcQuantity, lcSubmatrix, lcValues, lcRepresentation, lcFlags, lcParameters;
  uint32_t unitFactor;
  uint32_t seqValues;
  uint32_t subChannelExtra;
};

// One list attribute is made for each entry. A type added here is picked up by BuildTestModel and
// found by AllTypesIndex without further changes.
inline constexpr cValTypDa kAllTypes[] = {
    cValTypDa::UInt8,  cValTypDa::Int8,  cValTypDa::Int16,   cValTypDa::UInt16,  cValTypDa::Int32,
    cValTypDa::UInt32, cValTypDa::Int64, cValTypDa::UInt64,  cValTypDa::Float32, cValTypDa::Float64,
    cValTypDa::Time,   cValTypDa::Text,  cValTypDa::Instance};

/// Builds the model into `s`.
inline TestModel BuildTestModel(ToStructureDa& s) {
  ModelBuilder b(s);
  TestModel m{};
  const String ns = u"http://orv.example/DataModels/test";
  // A supertype is passed as a pointer, so it has to be created before the entities derived from
  // it.
  auto entity = [&](const char16_t* name, ToEntityDa* super, BaseType type = BaseType::None) {
    return &b.CreateEntity({name, super, type, ns});
  };
  // A scalar gets a maximum of 1. A list gets -1, and the tests write lists of differing lengths.
  auto value = [&](ToEntityDa* e, const char16_t* name, cValTypDa type, bool scalar = true) {
    AttributeDefinition definition;
    definition.name = name;
    definition.baseName = name;
    definition.type = type;
    definition.scalar = scalar;
    definition.maximum = scalar ? 1 : -1;
    return &b.AddAttribute(*e, definition);
  };
  // An attribute of type Instance needs a target entity as well, so the reference is set right
  // after the attribute is added. The default kind refers without owning; Owning makes the target
  // go with its owner.
  auto relation = [&](ToEntityDa* e, const char16_t* name, ToEntityDa* target, bool scalar,
                      RelationKind kind = RelationKind::Reference) {
    IAttributeDa* a = value(e, name, cValTypDa::Instance, scalar);
    b.SetReference(*a, *target, kind);
    return a;
  };

  m.base = entity(u"asam_base_entity", nullptr);
  // Written out by hand because `value` has no way to set isId.
  AttributeDefinition id;
  id.name = u"id";
  id.baseName = u"id";
  id.type = cValTypDa::Int64;
  id.isId = true;
  b.AddAttribute(*m.base, id);
  value(m.base, u"name", cValTypDa::Text);
  m.aoTest = entity(u"aotest", m.base, BaseType::Test);
  // This supertype and the four after it are needed only while the model is built, so they stay
  // local and are not in TestModel.
  ToEntityDa* aoMeasurement = entity(u"aomeasurement", m.base, BaseType::Measurement);
  ToEntityDa* aoQuantity = entity(u"aomeasurementquantity", m.base, BaseType::MeasurementQuantity);
  ToEntityDa* aoSubmatrix = entity(u"aosubmatrix", m.base, BaseType::SubMatrix);
  ToEntityDa* aoLocalColumn = entity(u"aolocalcolumn", m.base, BaseType::LocalColumn);
  ToEntityDa* aoUnit = entity(u"aounit", m.base, BaseType::Unit);
  m.test = entity(u"test", m.aoTest);
  m.measurement = entity(u"measurement", aoMeasurement);
  m.channel = entity(u"channel", aoQuantity);
  m.submatrix = entity(u"submatrix", aoSubmatrix);
  m.localColumn = entity(u"local_column", aoLocalColumn);
  m.unit = entity(u"unit", aoUnit);
  m.sequence = entity(u"double_sequence", m.base);
  // Derived from channel before channel has its own attributes. They still count as inherited,
  // because indices are not looked up until the model is finished.
  m.subChannel = entity(u"special_channel", m.channel);
  m.allTypes = entity(u"all_types", m.base);

  // A two-way relation takes three steps: the to-many end, the to-one end, then SetInverse to join
  // them. Only the to-many end is Owning, so deleting a test takes its measurements along, while
  // deleting a measurement leaves the test.
  IAttributeDa* children =
      relation(m.test, u"children", m.measurement, false, RelationKind::Owning);
  IAttributeDa* mTest = relation(m.measurement, u"test", m.test, true);
  b.SetInverse(*children, *mTest);
  value(m.measurement, u"measurement_begin", cValTypDa::Time);
  IAttributeDa* quantities =
      relation(m.measurement, u"measurement_quantities", m.channel, false, RelationKind::Owning);
  IAttributeDa* submatrices =
      relation(m.measurement, u"submatrices", m.submatrix, false, RelationKind::Owning);
  IAttributeDa* chMeasurement = relation(m.channel, u"measurement", m.measurement, true);
  b.SetInverse(*quantities, *chMeasurement);
  IAttributeDa* chColumns =
      relation(m.channel, u"local_columns", m.localColumn, false, RelationKind::Owning);
  relation(m.channel, u"unit", m.unit, true);  // no inverse
  AttributeDefinition datatype;
  datatype.name = u"datatype";
  datatype.type = cValTypDa::Text;
  // The numbers have gaps on purpose of the lookup: a value is found by its number, not by its
  // position in the list.
  datatype.enumeration = {{u"DT_SHORT", 2}, {u"DT_LONG", 3}, {u"DT_DOUBLE", 7}};
  b.AddAttribute(*m.channel, datatype);
  IAttributeDa* smMeasurement = relation(m.submatrix, u"measurement", m.measurement, true);
  b.SetInverse(*submatrices, *smMeasurement);
  // A local column thus has two owning relations that can hold it, one from its channel and one
  // from its submatrix.
  IAttributeDa* smColumns =
      relation(m.submatrix, u"local_columns", m.localColumn, false, RelationKind::Owning);
  value(m.submatrix, u"number_of_rows", cValTypDa::Int64);
  IAttributeDa* lcQuantity = relation(m.localColumn, u"measurement_quantity", m.channel, true);
  b.SetInverse(*chColumns, *lcQuantity);
  IAttributeDa* lcSubmatrix = relation(m.localColumn, u"submatrix", m.submatrix, true);
  b.SetInverse(*smColumns, *lcSubmatrix);
  relation(m.localColumn, u"values", m.sequence, true, RelationKind::Owning);  // no inverse
  AttributeDefinition representation;
  representation.name = u"sequence_representation";
  representation.type = cValTypDa::Text;
  // 2 and 3 are not in the list, which gives the tests a number that must be refused.
  representation.enumeration = {{u"explicit", 0}, {u"implicit_constant", 1}, {u"raw_linear", 4}};
  b.AddAttribute(*m.localColumn, representation);
  value(m.localColumn, u"flags", cValTypDa::Int16, false);
  value(m.localColumn, u"generation_parameters", cValTypDa::Float64, false);
  value(m.unit, u"factor", cValTypDa::Float64);
  value(m.sequence, u"values", cValTypDa::Float64, false);
  value(m.subChannel, u"extra", cValTypDa::Int32);
  for (cValTypDa type : kAllTypes) {
    // The name is t plus a letter counted from the type's number: a type numbered 2 would get tc.
    // Distinct numbers give distinct names.
    IAttributeDa* a = value(
        m.allTypes, (u"t" + std::u16string(1, char16_t(u'a' + int(type)))).c_str(), type, false);
    // The target is the base entity, so the list accepts instances of every entity in this model.
    if (type == cValTypDa::Instance) b.SetReference(*a, *m.base, RelationKind::Reference);
  }
  // Everything above has to be in place before this call, and the index lookups come after it.
  b.Finish();

  auto index = [](ToEntityDa* e, const char16_t* name) {
    const uint32_t i = e->GetAttributeIndex(name);
    // Index 0 means that there is no such attribute. EXPECT is used because ASSERT can't be used
    // in a function that returns a value. The name is cut down to char for the message, which is
    // enough for the ASCII names used here.
    EXPECT_NE(i, 0u) << "no attribute "
                     << std::string(name, name + std::u16string_view(name).size());
    return i;
  };
  // Both come from the base entity, so looking them up in one derived entity serves for all.
  m.id = index(m.test, u"id");
  m.name = index(m.test, u"name");
  m.testChildren = index(m.test, u"children");
  m.mTest = index(m.measurement, u"test");
  m.mBegin = index(m.measurement, u"measurement_begin");
  m.mQuantities = index(m.measurement, u"measurement_quantities");
  m.mSubmatrices = index(m.measurement, u"submatrices");
  m.chMeasurement = index(m.channel, u"measurement");
  m.chLocalColumns = index(m.channel, u"local_columns");
  m.chUnit = index(m.channel, u"unit");
  m.chDatatype = index(m.channel, u"datatype");
  m.smMeasurement = index(m.submatrix, u"measurement");
  m.smLocalColumns = index(m.submatrix, u"local_columns");
  m.smRows = index(m.submatrix, u"number_of_rows");
  m.lcQuantity = index(m.localColumn, u"measurement_quantity");
  m.lcSubmatrix = index(m.localColumn, u"submatrix");
  m.lcValues = index(m.localColumn, u"values");
  m.lcRepresentation = index(m.localColumn, u"sequence_representation");
  m.lcFlags = index(m.localColumn, u"flags");
  m.lcParameters = index(m.localColumn, u"generation_parameters");
  m.unitFactor = index(m.unit, u"factor");
  m.seqValues = index(m.sequence, u"values");
  m.subChannelExtra = index(m.subChannel, u"extra");
  return m;
}

/// The index of the all_types attribute of `type`.
inline uint32_t AllTypesIndex(const TestModel& m, cValTypDa type) {
  // Must build the name exactly as BuildTestModel does, or the lookup gives 0.
  return m.allTypes->GetAttributeIndex(std::u16string(u"t") + char16_t(u'a' + int(type)));
}

/// A structure with the test model, and helpers that fail the test on a bad status.
class DataCacheTest : public ::testing::Test {
 protected:
  // s_ is declared before m_ and so is initialised first. BuildTestModel depends on that, since it
  // writes into the structure.
  DataCacheTest() : s_(ToStructureDa::CreateDastru()), m_(BuildTestModel(*s_)) {}

  ToInstDa* Make(ToEntityDa* entity) {
    ToInstDa* made = nullptr;
    // A failure is recorded but the test goes on, and made is then returned as the call left it.
    EXPECT_EQ(s_->CreateInstance(*entity, made), Err::Ok);
    return made;
  }
  /// The references of a relation, all of them.
  std::vector<ToInstDa*> Refs(ToInstDa* i, uint32_t index) {
    // The vector is sized from the current count. For an empty relation this becomes a read of 0
    // values, which must give Ok as well.
    std::vector<ToInstDa*> refs(static_cast<std::size_t>(i->CountValues(index)));
    EXPECT_EQ(
        i->GetVal(index, 1, static_cast<int32_t>(refs.size()), refs.data(), cValTypDa::Instance),
        Err::Ok);
    return refs;
  }
  // Writes the targets from position `first` on, counted from 1. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void Link(ToInstDa* from, uint32_t index, std::vector<ToInstDa*> targets, int32_t first = 1) {
    ASSERT_EQ(from->SetVal(index, first, static_cast<int32_t>(targets.size()), targets.data(),
                           cValTypDa::Instance),
              Err::Ok);
  }
  double Double(ToInstDa* i, uint32_t index, int32_t position = 1) {
    double v = 0;
    EXPECT_EQ(i->GetVal(index, position, 1, &v, cValTypDa::Float64), Err::Ok);
    return v;
  }

  StructurePtr s_;
  TestModel m_;
};

}  // namespace DataCache::test
